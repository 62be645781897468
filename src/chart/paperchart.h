#pragma once

#include <memory>
#include <optional>

#include "chart/chartview.h"

namespace veltrano {

struct ProcessingResult;
struct Samples;

// A chart fill pointing at a run's sample arrays and begin points; the limits left at zero.
ChartFill sampleFill(const Samples& samples);
// The same with the limits the run used.
ChartFill runFill(const ProcessingResult& result);
// The unit, the value ranges and the end of a run's recording, for showRecording().
RecordingFrame recordingFrame(const ProcessingResult& result);

// A chart no one sees, holding a finished run at full view, with the run's own limits as its
// threshold lines: the whole recording for a report on paper, whatever view the window shows.
// The run's pyramids are built here unless given. The run's sample arrays must outlive the
// chart.
std::unique_ptr<ChartView> fullViewChart(const ProcessingResult& result,
                                         std::optional<ChartPyramids> pyramids = std::nullopt);

} // namespace veltrano

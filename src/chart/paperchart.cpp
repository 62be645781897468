/*
 * Builds chart fills and a full-view chart from a finished processing run. sampleFill() copies
 * only pointers and counts, so the run's arrays must stay alive while the fill or chart uses them.
 * runFill() adds the run's limits. fullViewChart() shows the recording, or only starts and ends
 * processing when there is none, then sets all three axes to the chart's full view.
 */
#include "chart/paperchart.h"

#include "analysis/processing.h"
#include "chart/chartview.h"

namespace veltrano {

ChartFill sampleFill(const Samples& s) {
    ChartFill data;
    // Only raw pointers are taken; the arrays stay owned by the Samples.
    data.voltageTimes = s.voltageTimes.get();
    data.voltageValues = s.voltageValues.get();
    data.voltageSampleCount = s.voltageSampleCount;
    data.temperatureTimes = s.temperatureTimes.get();
    data.temperatureValues = s.temperatureValues.get();
    data.temperatureSampleCount = s.temperatureSampleCount;
    data.beginPointSeconds = s.beginPointSeconds;
    return data;
}

ChartFill runFill(const ProcessingResult& result) {
    ChartFill data = sampleFill(result.samples);
    for (std::size_t i = 0; i < kLimitFields.size(); ++i)
        data.limits[i] = double(result.limits.*filterField(kLimitFields[i]).value);
    return data;
}

RecordingFrame recordingFrame(const ProcessingResult& result) {
    const Statistics& s = result.stats;
    return {result.timeUnit,   s.voltage.min,     s.voltage.max,
            s.temperature.min, s.temperature.max, result.lastVoltageTime,
            result.settings.periodStart};
}

std::unique_ptr<ChartView> fullViewChart(const ProcessingResult& result,
                                         std::optional<ChartPyramids> pyramids) {
    auto chart = std::make_unique<ChartView>();
    // The window draws a run only once its recording was closed.
    if (hasRecording(result)) {
        showRecording(*chart, recordingFrame(result), runFill(result), std::move(pyramids));
    } else {
        // Without a recording the chart is only started and ended in the run's time unit, with no
        // data filled.
        chart->startProcessing(result.timeUnit);
        chart->endProcessing();
    }
    const FullView& f = chart->fullView();
    // The axes are set to the full view explicitly, whatever view the showing left behind.
    chart->rightAxis().setMinMax(f.temperatureMin, f.temperatureMax);
    chart->leftAxis().setMinMax(f.voltageMin, f.voltageMax);
    chart->bottomAxis().setMinMax(f.timeMin, f.timeMax);
    return chart;
}

} // namespace veltrano

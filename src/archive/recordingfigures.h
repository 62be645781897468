#pragma once

#include <cstdint>

#include <QString>

#include "analysis/bands.h"
#include "analysis/daily.h"
#include "analysis/processing.h"
#include "analysis/summary.h"

namespace veltrano::archive {

// Raised whenever processing changes what it computes: figures stored by another version are
// stale and are computed again.
inline constexpr int kProcessingVersion = 1;

// What the archive keeps of a recording's processing, to answer the fleet's questions without
// processing again: the summary line, the days and the bands, with what they were computed by.
struct RecordingFigures {
    int processingVersion = kProcessingVersion;
    QString settings; // the limit and filter texts, the units and the dates, as settingsText()
    SummaryLine summary;
    DayTable days;
    BandTable voltageBands;
    BandTable temperatureBands;
};

// The settings of a run in one line, to compare and to show.
QString settingsText(const ProcessingSettings& settings);

// The figures of a run that processed an image from the program's start state.
RecordingFigures figuresOf(const ProcessingResult& result, const DecoderState& state,
                           const ProcessingSettings& settings);

// Processes the bytes of an image file with `settings`, from the program's start state, as
// opening the file in a fresh window would.
RecordingFigures processFigures(const QByteArray& file, const ProcessingSettings& settings);

} // namespace veltrano::archive

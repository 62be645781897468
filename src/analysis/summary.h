#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include "analysis/processing.h"
#include "recording/memoryimage.h"

namespace veltrano {

// The buffers one image's processing needs, kept from image to image on one thread.
struct SummaryWorkspace {
    MemoryImage image;
    ProcessingResult result;
};

// What one image's summary line states: a status, and when the image holds a finished
// recording with voltages, the figures of its last summary (the one the report shows).
struct SummaryLine {
    QString status;
    bool ok = false;
    std::int64_t voltageSamples = 0;
    std::int64_t temperatureSamples = 0;
    std::int64_t events = 0;
    std::array<std::int64_t, 4> eventsByKind{}; // by EventKind
    double voltageMean = 0, voltageMax = 0, voltageMin = 0;
    double temperatureMean = 0, temperatureMax = 0, temperatureMin = 0; // with temperatures
    double voltageInterval = 0, temperatureInterval = 0; // seconds, at the image's end
    double recordingSeconds = 0;
    LimitSeconds voltage;
    LimitSeconds temperature;

    bool hasTemperatures() const { return temperatureSamples > 0; }
    friend bool operator==(const SummaryLine&, const SummaryLine&) = default;
};

// One image's line of the summary over many images.
struct SummaryRow {
    QByteArray csv; // the line with its "\n"
    bool ok = false;
};

// The byte-order mark and the header line of the summary.
QByteArray summaryHeader(const QLocale& locale);

// The line of a run that processed an image from the program's start state.
SummaryLine summaryLineOf(const ProcessingResult& result, const DecoderState& state);
// The same line as JSON: the header's names as keys, numbers as numbers, null where the CSV
// row has an empty field.
QJsonObject summaryObject(const QString& name, const SummaryLine& line);
// A failed image's line: only its status.
SummaryLine failedSummaryLine(const QString& status);
// The CSV line of `name` (an image's path, or the source of an archived recording).
QByteArray summaryRow(const QString& name, const SummaryLine& line, const QLocale& locale);

// Reads and processes one image from the program's start state (a fresh decoder state: no
// calibration or interval carries over from another image) and gives its line, with the
// figures of the last summary, the one the report shows. An image that cannot be read, holds
// no finished recording or no voltage up to its last summary gets its message as status and
// empty figures.
SummaryRow summarizeImage(const QString& path, const ProcessingSettings& settings,
                          SummaryWorkspace& workspace);
// The line alone.
SummaryLine summaryLineOfImage(const QString& path, const ProcessingSettings& settings,
                               SummaryWorkspace& workspace);

// Two recordings side by side, a row per column of the summary (the names, the status, then
// the figures): its name, A's and B's value, and the difference B less A where both have a
// number.
using ComparisonRow = std::array<QString, 4>;
std::vector<ComparisonRow> comparisonRows(const QString& nameA, const SummaryLine& a,
                                          const QString& nameB, const SummaryLine& b,
                                          const QLocale& locale);
// The same as CSV: `grootheid;A;B;verschil`, a row per column of the summary
// (the names, the status, then the figures), the difference B less A where both have a number.
QByteArray comparisonCsv(const QString& nameA, const SummaryLine& a, const QString& nameB,
                         const SummaryLine& b, const QLocale& locale);

} // namespace veltrano

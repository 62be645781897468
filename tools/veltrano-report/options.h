#pragma once

#include <optional>

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>

#include "analysis/exports.h"
#include "analysis/languages.h"
#include "analysis/processing.h"

namespace veltrano::report {

enum class Mode {
    Report,        // the report as text or JSON
    Export,        // one CSV export
    Summary,       // one CSV line per image
    DurationTable, // how long the logger records
    Pdf,           // the report's pages and the chart in a PDF file
    Import,        // image files into the archive
    List,          // the archive's recordings
    Get,           // one raw image out of the archive
    Reprocess,     // the archive's figures computed again
    CopyTo,        // the archive's recordings into another archive
    Compare,       // two images side by side
    Notes,         // a recording's notes
    AddNote,       // a note to a recording
    Help,
};

struct Options {
    Mode mode = Mode::Report;
    ProcessingSettings settings;
    QString format = QStringLiteral("text");
    Language language = Language::Dutch; // --language: the report's texts, not the tool's own
    CsvExport exportKind = CsvExport::Voltage;
    int jobs = 1;
    int tableUnit = 0; // index into kTableTimeUnits
    QString pdfPath;
    QStringList images;
    QString archive;          // --archive; empty: the user's own
    QString hash;             // --get
    QString outputPath;       // --output
    QString copyTarget;       // --copy-to
    QDateTime noteAt;         // --at
    QDateTime noteUntil;      // --until; invalid: a note at a moment
    QString noteText;         // --text
    bool fromArchive = false; // --summary over the archive's recordings
    QString helpText;
};

// Reads the command line (arguments without the program name) with the processing options'
// numbers in `locale`. Returns the options, or the message for the user.
struct ParsedOptions {
    std::optional<Options> options;
    QString error;
};
ParsedOptions parseOptions(const QStringList& arguments, const QLocale& locale);

// Whether the command line (without the program name) asks for --pdf, known before anything
// is parsed: only that mode needs a program object with widgets.
bool asksForPdf(const QStringList& arguments);

} // namespace veltrano::report

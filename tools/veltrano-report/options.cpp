/*
 * Turns the tool's command line into an Options value, or into one message for the user and no
 * options. parseOptions declares every option on a QCommandLineParser: the tool's own, one per
 * entry of kFilterOptions, and those of ArchiveOptions. After parsing it picks a single mode from
 * the mode flags and then checks, mode by mode, which options and how many image files belong to
 * it; the first check that fails returns with its message. Processing settings start from the
 * locale's defaults, take the given values and are validated by readLimits. asksForPdf looks at
 * the raw arguments before any program object exists, so that main can pick one with widgets.
 */
#include "options.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QThread>

#include "archiveoptions.h"
#include "optiontexts.h"
#include "recording/durationtable.h"
#include "recording/timeunits.h"

namespace veltrano::report {

ParsedOptions parseOptions(const QStringList& arguments, const QLocale& locale) {
    // The two word lists serve twice: joined with '|' for the help texts here, and as the lists
    // that pick() later looks values up in.
    const QStringList units = mainUnitWords();
    const QStringList filterUnits = filterUnitWords();
    const QString unitsText = units.join(QLatin1Char('|'));
    const QString filterUnitsText = filterUnits.join(QLatin1Char('|'));

    // Only the help texts use these defaults, to show each filter's default value in place of %1;
    // the settings themselves are built again further down.
    const ProcessingSettings start = ProcessingSettings::defaults(locale);
    // text(field) indexes this vector by the field's numeric value, so the i-th entry of
    // kFilterOptions must be the one whose field has value i. The references it hands out stay
    // valid because nothing is added to the vector after this loop.
    std::vector<QCommandLineOption> texts;
    for (const FilterOption& f : kFilterOptions)
        texts.emplace_back(QString::fromLatin1(f.name),
                           QCoreApplication::translate("veltrano::report::Options", f.help)
                               .arg(start.filterText(f.field)),
                           QCoreApplication::translate("veltrano::report::Options", "GETAL"));
    const auto text = [&texts](FilterField field) -> const QCommandLineOption& {
        return texts[std::size_t(field)];
    };

    QCommandLineParser parser;
    parser.setApplicationDescription(description());
    // With this mode "-pdf" counts the same as "--pdf", which is one of the spellings asksForPdf
    // also recognises.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(
        {QStringLiteral("h"), QStringLiteral("help")},
        QCoreApplication::translate("veltrano::report::Options", "Toont deze hulptekst."));
    const QCommandLineOption unit(
        QStringLiteral("unit"),
        QCoreApplication::translate(
            "veltrano::report::Options",
            "Tijdeenheid: %1 (minuten); bij --duration-table ook jaren (seconden).")
            .arg(unitsText),
        QCoreApplication::translate("veltrano::report::Options", "EENHEID"));
    const QCommandLineOption filterUnit(
        QStringLiteral("filter-unit"),
        QCoreApplication::translate("veltrano::report::Options",
                                    "Eenheid van het tijdfilter spanning: %1 (minuten).")
            .arg(filterUnitsText),
        QCoreApplication::translate("veltrano::report::Options", "EENHEID"));
    const QCommandLineOption tempFilterUnit(
        QStringLiteral("temp-filter-unit"),
        QCoreApplication::translate("veltrano::report::Options",
                                    "Eenheid van het tijdfilter temperatuur: %1 (minuten).")
            .arg(filterUnitsText),
        QCoreApplication::translate("veltrano::report::Options", "EENHEID"));
    const QCommandLineOption startAt(
        QStringLiteral("start"),
        QCoreApplication::translate(
            "veltrano::report::Options",
            "Datum aansluiting, ISO 8601 (2016-07-18T16:30:30); de tijden van de "
            "export tellen hiervandaan."),
        QCoreApplication::translate("veltrano::report::Options", "DATUMTIJD"));
    const QCommandLineOption endAt(
        QStringLiteral("end"),
        QCoreApplication::translate("veltrano::report::Options",
                                    "Datum loskoppeling, ISO 8601 (2016-07-18T08:50:25)."),
        QCoreApplication::translate("veltrano::report::Options", "DATUMTIJD"));
    const QCommandLineOption format(
        QStringLiteral("format"),
        QCoreApplication::translate(
            "veltrano::report::Options",
            "Vorm van het rapport en van --list: text|json (text; bij --list "
            "CSV)."),
        QCoreApplication::translate("veltrano::report::Options", "VORM"));
    const QCommandLineOption language(
        QStringLiteral("language"),
        QCoreApplication::translate("veltrano::report::Options",
                                    "Taal van de teksten van het rapport en van --pdf: nl|en "
                                    "(nl). Namen en waarden van velden in CSV en JSON blijven "
                                    "gelijk."),
        QCoreApplication::translate("veltrano::report::Options", "TAAL"));
    const QCommandLineOption exportKind(
        QStringLiteral("export"),
        QCoreApplication::translate(
            "veltrano::report::Options",
            "Schrijft een CSV-bestand: spanning|temperatuur|calamiteiten (een regel "
            "per meting of calamiteit), dagen (per kalenderdag) of verdeling (tijd "
            "per 0,1 V en per 1 °C)."),
        QCoreApplication::translate("veltrano::report::Options", "SOORT"));
    const QCommandLineOption summary(
        QStringLiteral("summary"),
        QCoreApplication::translate(
            "veltrano::report::Options",
            "Een CSV-regel per beeldbestand, in de gegeven volgorde; elk beeld wordt "
            "verwerkt zoals direct na de start van het programma."));
    const QCommandLineOption jobs(
        QStringLiteral("jobs"),
        QCoreApplication::translate(
            "veltrano::report::Options",
            "Bij --summary: zoveel beelden tegelijk (het aantal processorkernen)."),
        QStringLiteral("N"));
    const QCommandLineOption durationTable(
        QStringLiteral("duration-table"),
        QCoreApplication::translate("veltrano::report::Options",
                                    "Hoe lang de logger opneemt bij elk paar meetintervallen."));
    const QCommandLineOption pdf(
        QStringLiteral("pdf"),
        QCoreApplication::translate(
            "veltrano::report::Options",
            "Schrijft het rapport en daarna de grafiek van de hele opname als PDF "
            "naar BESTAND, zoals \"Rapport opslaan als PDF\" in het venster."),
        QCoreApplication::translate("veltrano::report::Options", "BESTAND"));
    const ArchiveOptions store;
    parser.addOptions({help,
                       unit,
                       text(FilterField::OverVoltage),
                       text(FilterField::UnderVoltage),
                       text(FilterField::OverTemperature),
                       text(FilterField::UnderTemperature),
                       text(FilterField::VoltageTimeFilter),
                       filterUnit,
                       text(FilterField::TemperatureTimeFilter),
                       tempFilterUnit,
                       startAt,
                       endAt,
                       format,
                       language,
                       exportKind,
                       summary,
                       jobs,
                       durationTable,
                       pdf,
                       store.archive,
                       store.import,
                       store.list,
                       store.get,
                       store.copyTo,
                       store.output,
                       store.reprocess,
                       store.compare,
                       store.notes,
                       store.addNote,
                       store.noteAt,
                       store.noteUntil,
                       store.noteText});
    parser.addPositionalArgument(
        QCoreApplication::translate("veltrano::report::Options", "BEELDBESTAND"),
        QCoreApplication::translate("veltrano::report::Options",
                                    "Het beeldbestand; bij --summary een of meer."),
        QCoreApplication::translate("veltrano::report::Options", "BEELDBESTAND..."));

    ParsedOptions out;
    // QCommandLineParser::parse treats the first element as the program name and skips it, so a
    // name goes in front of arguments that already lack one.
    if (!parser.parse(QStringList{QStringLiteral("veltrano-report")} + arguments)) {
        out.error = parser.errorText();
        return out;
    }
    Options o;
    // Help is checked before any other rule, so --help combined with conflicting or wrong options
    // still prints the help text and exits without an error.
    if (parser.isSet(help)) {
        o.mode = Mode::Help;
        // The usage line names the program, not the path it was started by.
        o.helpText = parser.helpText();
        // Without a program object there is no invoked name to look for. The replacement is made
        // only when that name appears before the first newline, in the usage line; for example a
        // start as "./build/veltrano-report" turns into "veltrano-report" there, while the rest of
        // the text is left untouched.
        if (QCoreApplication::instance()) {
            const QString invoked = QCoreApplication::arguments().value(0);
            const qsizetype at = o.helpText.indexOf(invoked);
            if (!invoked.isEmpty() && at >= 0 && at < o.helpText.indexOf(QLatin1Char('\n')))
                o.helpText.replace(at, invoked.size(), QStringLiteral("veltrano-report"));
        }
        out.options = o;
        return out;
    }

    // The order of this array must match the chain that follows and the list in the error message.
    // With at most one flag set, the chain picks that flag's mode, and Report when none is set.
    const bool modes[] = {
        parser.isSet(exportKind),  parser.isSet(summary),         parser.isSet(durationTable),
        parser.isSet(pdf),         parser.isSet(store.import),    parser.isSet(store.list),
        parser.isSet(store.get),   parser.isSet(store.reprocess), parser.isSet(store.copyTo),
        parser.isSet(store.notes), parser.isSet(store.addNote),   parser.isSet(store.compare)};
    if (std::count(std::begin(modes), std::end(modes), true) > 1) {
        out.error = QCoreApplication::translate("veltrano::report::Options",
                                                "--export, --summary, --duration-table, --pdf, "
                                                "--import, --list, --get, --reprocess, "
                                                "--copy-to, --notes, --add-note en --compare "
                                                "gaan niet samen");
        return out;
    }
    o.mode = modes[0]    ? Mode::Export
             : modes[1]  ? Mode::Summary
             : modes[2]  ? Mode::DurationTable
             : modes[3]  ? Mode::Pdf
             : modes[4]  ? Mode::Import
             : modes[5]  ? Mode::List
             : modes[6]  ? Mode::Get
             : modes[7]  ? Mode::Reprocess
             : modes[8]  ? Mode::CopyTo
             : modes[9]  ? Mode::Notes
             : modes[10] ? Mode::AddNote
             : modes[11] ? Mode::Compare
                         : Mode::Report;
    o.archive = parser.value(store.archive);
    // --notes, --add-note and --get each carry the hash of a recording; for any other mode the
    // value of the unset --get is taken, which is empty.
    o.hash = o.mode == Mode::Notes     ? parser.value(store.notes)
             : o.mode == Mode::AddNote ? parser.value(store.addNote)
                                       : parser.value(store.get);
    o.outputPath = parser.value(store.output);
    o.copyTarget = parser.value(store.copyTo);
    // Without --archive a summary without files stays a mistake, not a look at the archive.
    o.fromArchive = o.mode == Mode::Summary && parser.isSet(store.archive) &&
                    parser.positionalArguments().isEmpty();
    // Import is not among these modes: it reads image files into the archive, so it is the one
    // archive mode that takes files.
    const bool readsArchive = o.mode == Mode::List || o.mode == Mode::Get ||
                              o.mode == Mode::Reprocess || o.mode == Mode::CopyTo ||
                              o.mode == Mode::Notes || o.mode == Mode::AddNote || o.fromArchive;
    if (o.mode == Mode::Pdf) {
        o.pdfPath = parser.value(pdf);
        // A --pdf given an empty value, such as "--pdf=", is refused here rather than when the
        // file is written.
        if (o.pdfPath.isEmpty()) {
            out.error = badValue(o.pdfPath, QStringLiteral("pdf"));
            return out;
        }
    }
    o.images = parser.positionalArguments();

    // Each option belongs to some of the modes.
    const auto onlyWith = [&](const QCommandLineOption& option, std::initializer_list<Mode> with,
                              const QString& where) {
        if (!parser.isSet(option) || std::find(with.begin(), with.end(), o.mode) != with.end())
            return true;
        out.error =
            QCoreApplication::translate("veltrano::report::Options", "--%1 hoort alleen bij %2")
                .arg(option.names().constLast(), where);
        return false;
    };
    // The chain stops at the first option in the wrong mode, whose message is already in
    // out.error.
    if (!onlyWith(
            format, {Mode::Report, Mode::List},
            QCoreApplication::translate("veltrano::report::Options", "het rapport en --list")) ||
        !onlyWith(
            language, {Mode::Report, Mode::Pdf},
            QCoreApplication::translate("veltrano::report::Options", "het rapport en --pdf")) ||
        !onlyWith(
            jobs, {Mode::Summary, Mode::Reprocess},
            QCoreApplication::translate("veltrano::report::Options", "--summary en --reprocess")) ||
        !onlyWith(store.output, {Mode::Get}, QStringLiteral("--get")) ||
        !onlyWith(store.archive,
                  {Mode::Import, Mode::List, Mode::Get, Mode::Reprocess, Mode::CopyTo,
                   Mode::Summary, Mode::Notes, Mode::AddNote},
                  QCoreApplication::translate(
                      "veltrano::report::Options",
                      "--import, --list, --get, --reprocess, --copy-to, --summary, "
                      "--notes en --add-note")) ||
        !onlyWith(store.noteAt, {Mode::AddNote}, QStringLiteral("--add-note")) ||
        !onlyWith(store.noteUntil, {Mode::AddNote}, QStringLiteral("--add-note")) ||
        !onlyWith(store.noteText, {Mode::AddNote}, QStringLiteral("--add-note")))
        return out;
    // Without --language the report stays in the Dutch default that Options sets.
    if (parser.isSet(language)) {
        const auto chosen = languageFromCode(parser.value(language));
        if (!chosen) {
            out.error = badValue(parser.value(language), QStringLiteral("language"));
            return out;
        }
        o.language = *chosen;
    }
    // A missing --at reads as an empty string, which gives an invalid date and the same badValue
    // message as a malformed one. --until is optional; leaving it unset keeps noteUntil invalid.
    if (o.mode == Mode::AddNote) {
        o.noteAt = QDateTime::fromString(parser.value(store.noteAt), Qt::ISODate);
        o.noteText = parser.value(store.noteText);
        if (!o.noteAt.isValid()) {
            out.error = badValue(parser.value(store.noteAt), QStringLiteral("at"));
            return out;
        }
        if (parser.isSet(store.noteUntil)) {
            o.noteUntil = QDateTime::fromString(parser.value(store.noteUntil), Qt::ISODate);
            if (!o.noteUntil.isValid()) {
                out.error = badValue(parser.value(store.noteUntil), QStringLiteral("until"));
                return out;
            }
        }
        // A text made up only of spaces counts as missing.
        if (o.noteText.trimmed().isEmpty()) {
            out.error = QCoreApplication::translate("veltrano::report::Options",
                                                    "--add-note wil een --text");
            return out;
        }
    }
    // This is the other half of fromArchive: a summary with --archive and image files would be
    // ambiguous, so it is refused.
    if (parser.isSet(store.archive) && o.mode == Mode::Summary && !o.fromArchive) {
        out.error = QCoreApplication::translate(
            "veltrano::report::Options", "--summary met --archive leest geen beeldbestanden");
        return out;
    }
    if (o.mode == Mode::Get && o.outputPath.isEmpty()) {
        out.error = QCoreApplication::translate("veltrano::report::Options",
                                                "--get wil een --output BESTAND");
        return out;
    }
    if (readsArchive && !o.images.isEmpty()) {
        out.error = QCoreApplication::translate("veltrano::report::Options",
                                                "het archief wordt zonder beeldbestanden gelezen");
        return out;
    }
    // The duration table returns before the processing settings are read. Its --unit is looked up
    // with tableTimeUnitIndex rather than the main unit words, so that years are accepted as well.
    if (o.mode == Mode::DurationTable) {
        std::vector<const QCommandLineOption*> processingOptions{&filterUnit, &tempFilterUnit,
                                                                 &startAt, &endAt};
        for (const QCommandLineOption& option : texts)
            processingOptions.push_back(&option);
        // An empty mode list makes onlyWith refuse every processing option that is set, naming "de
        // verwerking van een beeld" in the message.
        for (const QCommandLineOption* option : processingOptions)
            if (!onlyWith(*option, {},
                          QCoreApplication::translate("veltrano::report::Options",
                                                      "de verwerking van een beeld")))
                return out;
        if (!o.images.isEmpty()) {
            out.error = QCoreApplication::translate("veltrano::report::Options",
                                                    "--duration-table leest geen beeldbestand");
            return out;
        }
        if (parser.isSet(unit)) {
            const auto index = tableTimeUnitIndex(parser.value(unit));
            if (!index) {
                out.error = badValue(parser.value(unit), QStringLiteral("unit"));
                return out;
            }
            o.tableUnit = *index;
        }
        out.options = o;
        return out;
    }

    // A summary over the archive passes this check through readsArchive; every other mode needs at
    // least one image file.
    if (o.images.isEmpty() && !readsArchive) {
        out.error =
            QCoreApplication::translate("veltrano::report::Options", "geen beeldbestand opgegeven");
        return out;
    }
    if (o.mode == Mode::Compare && o.images.size() != 2) {
        out.error = QCoreApplication::translate("veltrano::report::Options",
                                                "--compare wil twee beeldbestanden");
        return out;
    }
    // Compare is let through here because the check above already holds it to exactly two files.
    if (o.mode != Mode::Summary && o.mode != Mode::Import && o.mode != Mode::Compare &&
        o.images.size() > 1) {
        out.error = QCoreApplication::translate("veltrano::report::Options",
                                                "meer dan één beeldbestand opgegeven");
        return out;
    }

    ProcessingSettings& s = o.settings;
    // Resets the settings to the locale's defaults before the given options overwrite single
    // fields, so every field not given keeps its default.
    s = ProcessingSettings::defaults(locale);
    // The value must equal one of `words` exactly, and its position in the list becomes the stored
    // index. An unknown word yields an error that names the option by its last name.
    const auto pick = [&](const QCommandLineOption& option, const QStringList& words, int& target) {
        if (!parser.isSet(option))
            return true;
        const auto i = words.indexOf(parser.value(option));
        if (i < 0) {
            out.error = badValue(parser.value(option), option.names().constLast());
            return false;
        }
        target = int(i);
        return true;
    };
    if (!pick(unit, units, s.timeUnit) || !pick(filterUnit, filterUnits, s.voltageTimeFilterUnit) ||
        !pick(tempFilterUnit, filterUnits, s.temperatureTimeFilterUnit))
        return out;
    // The filter values are stored as the raw text the user gave; they are checked only by
    // readLimits at the end.
    for (const FilterOption& f : kFilterOptions)
        if (parser.isSet(text(f.field)))
            s.filterText(f.field) = parser.value(text(f.field));
    // Both dates are parsed as ISO 8601. A malformed value is reported under the option's own
    // name, "start" or "end".
    for (const auto& [option, target] :
         {std::pair{&startAt, &s.periodStart}, std::pair{&endAt, &s.periodEnd}}) {
        if (!parser.isSet(*option))
            continue;
        const QDateTime dt = QDateTime::fromString(parser.value(*option), Qt::ISODate);
        if (!dt.isValid()) {
            out.error = badValue(parser.value(*option), option->names().constLast());
            return out;
        }
        *target = dt;
    }
    // Only "text" and "json" pass; main relies on this and treats every value other than "text" as
    // JSON.
    if (parser.isSet(format)) {
        o.format = parser.value(format);
        if (o.format != QStringLiteral("text") && o.format != QStringLiteral("json")) {
            out.error = badValue(o.format, QStringLiteral("format"));
            return out;
        }
    }
    if (o.mode == Mode::Export) {
        const auto kind = csvExportFromWord(parser.value(exportKind));
        if (!kind) {
            out.error = badValue(parser.value(exportKind), QStringLiteral("export"));
            return out;
        }
        o.exportKind = *kind;
    }
    // The default is QThread::idealThreadCount. An explicit value must be a whole number of at
    // least 1, so "0", "-2", "2.5" and "abc" are all refused.
    if (o.mode == Mode::Summary || o.mode == Mode::Reprocess) {
        o.jobs = QThread::idealThreadCount();
        if (parser.isSet(jobs)) {
            bool ok = false;
            o.jobs = parser.value(jobs).toInt(&ok);
            if (!ok || o.jobs < 1) {
                out.error = badValue(parser.value(jobs), QStringLiteral("jobs"));
                return out;
            }
        }
    }
    Limits limits;
    // The computed limits are thrown away and only a possible error is kept, so malformed or
    // conflicting filter values are reported while the options are read, before any image is
    // loaded.
    if (auto error = readLimits(s, limits)) {
        out.error = error->message;
        return out;
    }
    out.options = o;
    return out;
}

// Runs before the parser exists, so it recognises the spellings on its own: "--pdf", "-pdf",
// "--pdf=x" and "-pdf=x" all match. A bare "pdf" does not, since it could be the value of another
// option or a file name.
bool asksForPdf(const QStringList& arguments) {
    // The spellings the parser takes: one or two dashes, the value apart or after '='.
    for (const QString& a : arguments) {
        // Everything after "--" is positional, so a "--pdf" there is a file name and not the
        // option.
        if (a == QLatin1String("--"))
            return false;
        const QString name = a.startsWith(QLatin1String("--")) ? a.mid(2)
                             : a.startsWith(QLatin1Char('-'))  ? a.mid(1)
                                                               : QString();
        if (name == QLatin1String("pdf") || name.startsWith(QLatin1String("pdf=")))
            return true;
    }
    return false;
}

} // namespace veltrano::report

// veltrano-report: processes image files the way the viewer does and prints the report, a CSV
// export, or a summary over many images, or writes the report and the chart as a PDF.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <memory>
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QStringList>

#include "analysis/exports.h"
#include "analysis/languages.h"
#include "analysis/processing.h"
#include "analysis/summary.h"
#include "archiverun.h"
#include "dutchtexts.h"
#include "options.h"
#include "paper/reportpdf.h"
#include "paper/runreport.h"
#include "recording/durationtable.h"
#include "summaryrun.h"

using namespace veltrano;
using namespace veltrano::report;

namespace {

// The program object for --pdf: one with widgets, on the offscreen platform unless
// QT_QPA_PLATFORM names another, so that no display is needed.
std::unique_ptr<QCoreApplication> makePdfApplication(int& argc, char** argv) {
    // Only an unset or empty variable is replaced, so a platform the user has named stays in
    // force. The platform must be chosen before QApplication is constructed, because the
    // construction loads it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QApplication>(argc, argv);
}

// Writes to standard error, prefixed with the tool's name, in the local 8-bit encoding.
void notice(const QString& message) {
    std::fprintf(stderr, "veltrano-report: %s\n", message.toLocal8Bit().constData());
}

// Returns `code` so that callers can write `return fail(...)` and hand it to main as the exit
// status.
int fail(const QString& message, int code) {
    notice(message);
    return code;
}

// Writes the text as UTF-8 whatever the locale. The exit status depends on the flush: 0 when it
// succeeds, otherwise 1 after a message.
int writeStdout(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout);
    return std::fflush(stdout) == 0
               ? 0
               : fail(QCoreApplication::translate("veltrano::report::Main",
                                                  "schrijven naar de standaarduitvoer is mislukt"),
                      1);
}

QString jsonString(const QString& s) {
    // The characters with a short escape of their own; other control characters by their code.
    static constexpr std::pair<char16_t, const char*> kEscapes[] = {
        {u'"', "\\\""}, {u'\\', "\\\\"}, {u'\t', "\\t"}, {u'\n', "\\n"}, {u'\r', "\\r"}};
    QString out = QStringLiteral("\"");
    for (QChar c : s) {
        const auto escape = std::find_if(std::begin(kEscapes), std::end(kEscapes),
                                         [c](const auto& e) { return e.first == c.unicode(); });
        if (escape != std::end(kEscapes))
            out += QLatin1String(escape->second);
        else if (c.unicode() < 0x20)
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out + QLatin1Char('"');
}

// Nearest double, shortest form that reads back the same; integral values keep ".0".
QString jsonNumber(long double value) {
    // std::to_chars without a format gives the shortest text that reads back as the same double,
    // which always fits in 64 bytes. Examples: 3 becomes "3" and then "3.0"; 0.25 stays "0.25";
    // 1e+20 keeps its exponent and gets no ".0".
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, double(value));
    QString s = QString::fromLatin1(buf, int(res.ptr - buf));
    if (!s.contains(QLatin1Char('.')) && !s.contains(QLatin1Char('e')))
        s += QStringLiteral(".0");
    return s;
}

} // namespace

int main(int argc, char* argv[]) {
    QStringList arguments;
    // The arguments are read from argv before any program object exists, because they decide which
    // kind of object to create.
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const std::unique_ptr<QCoreApplication> program =
        asksForPdf(arguments) ? makePdfApplication(argc, argv)
                              : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication& app = *program;
    // The tool's own texts (--help, messages) follow the desktop and are needed while parsing;
    // the report's texts follow --language, known only after it.
    const Language desktop = desktopLanguage();
    if (desktop == Language::Dutch)
        installDutchParserTexts(app);
    installTexts(app, desktop, QStringLiteral("veltrano-report"), true);
    // Making the system locale the default lets locale-aware formatting elsewhere use the same
    // locale as the one passed to parseOptions.
    const QLocale locale = QLocale::system();
    QLocale::setDefault(locale);

    // Drops the program name, because parseOptions expects the arguments without it. Usage errors
    // leave with exit code 2.
    const ParsedOptions parsed = parseOptions(app.arguments().mid(1), locale);
    if (!parsed.options)
        return fail(parsed.error + QLatin1Char('\n') +
                        QCoreApplication::translate("veltrano::report::Main",
                                                    "Zie veltrano-report --help."),
                    2);
    const Options& o = *parsed.options;
    // The Dutch report texts are the source strings, so only English needs a translation. If it is
    // missing the tool warns and carries on in Dutch rather than failing.
    if (o.language == Language::English &&
        !installTexts(app, Language::English, QStringLiteral("veltrano")))
        notice(QCoreApplication::translate("veltrano::report::Main",
                                           "de Engelse teksten van het rapport ontbreken; het "
                                           "rapport blijft Nederlands"));
    // Opening the descriptors with QFile's default handle flags does not close them when the QFile
    // objects are destroyed. Unbuffered writes reach the descriptor at once, in the order
    // runArchive makes them.
    const auto onArchive = [&o] {
        QFile out, messages;
        out.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered);
        messages.open(STDERR_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered);
        return runArchive(o, out, messages);
    };
    // Every mode that is handled in full returns inside the switch; Report, Export and Pdf leave
    // it to share the loading and processing of a single image below.
    switch (o.mode) {
    case Mode::Help:
        return writeStdout(o.helpText);
    case Mode::DurationTable:
        return writeStdout(durationTableText(o.tableUnit, locale));
    case Mode::Summary: {
        if (o.fromArchive)
            return onArchive();
        QFile out;
        out.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered);
        // A write error takes precedence. Otherwise the exit status is 1 as soon as a single image
        // failed, even when the other lines were written.
        const SummaryOutcome outcome = runSummary(o.images, o.settings, o.jobs, out);
        if (outcome.writeError)
            return fail(
                QCoreApplication::translate("veltrano::report::Main",
                                            "schrijven naar de standaarduitvoer is mislukt: %1")
                    .arg(*outcome.writeError),
                1);
        return outcome.failedImages == 0 ? 0 : 1;
    }
    case Mode::Compare: {
        // One workspace is reused for both images. parseOptions guarantees exactly two files here,
        // and the CSV is written even when an image fails; the exit status then reports it.
        SummaryWorkspace workspace;
        const SummaryLine a = summaryLineOfImage(o.images[0], o.settings, workspace);
        const SummaryLine b = summaryLineOfImage(o.images[1], o.settings, workspace);
        QFile out;
        out.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered);
        const QByteArray csv = comparisonCsv(o.images[0], a, o.images[1], b, locale);
        if (out.write(csv) != csv.size())
            return fail(
                QCoreApplication::translate("veltrano::report::Main",
                                            "schrijven naar de standaarduitvoer is mislukt: %1")
                    .arg(out.errorString()),
                1);
        return a.ok && b.ok ? 0 : 1;
    }
    case Mode::Import:
    case Mode::List:
    case Mode::Get:
    case Mode::Reprocess:
    case Mode::CopyTo:
    case Mode::Notes:
    case Mode::AddNote:
        return onArchive();
    case Mode::Report:
    case Mode::Export:
    case Mode::Pdf:
        break;
    }

    // A copy of the settings, so that the image source of this particular file can be set.
    // parseOptions allows only one file in these modes.
    ProcessingSettings settings = o.settings;
    settings.imageSource = imageSourceOfFile(o.images.first());
    MemoryImage image;
    // A file that cannot be loaded exits with 1; a processing error exits with 2, the same code as
    // a usage error.
    if (auto error = image.load(o.images.first()))
        return fail(*error, 1);

    DecoderState state;
    ProcessingResult result;
    if (auto error = processImage(image.data(), settings, state, result))
        return fail(error->message, 2);

    if (o.mode == Mode::Pdf) {
        if (auto error = writeRunReportPdf(result, o.pdfPath))
            return fail(*error, 1);
        return 0;
    }
    if (o.mode == Mode::Export) {
        QFile out;
        out.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered);
        if (auto error = writeCsv(o.exportKind, result, settings, out))
            return fail(*error, 1);
        return 0;
    }

    // parseOptions only accepts "text" or "json", so every value other than "text" is JSON here.
    QString out;
    if (o.format == QStringLiteral("text")) {
        out = result.report.plainText();
    } else {
        out = QStringLiteral("{\"report\": [");
        const auto& lines = result.report.lines();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i)
                out += QStringLiteral(", ");
            out += QStringLiteral("{\"text\": ") + jsonString(lines[i].text) +
                   QStringLiteral(", \"red\": ") +
                   (lines[i].red ? QStringLiteral("true") : QStringLiteral("false")) +
                   QLatin1Char('}');
        }
        out += QStringLiteral("], \"events\": [");
        // Events are numbered from 1 and read from slots 1 to `listed` of the arrays. The count is
        // capped at kCapacity - 1; with eventCount 5 the JSON lists events 1 to 5, and a larger
        // count is cut to that cap.
        const int listed = std::min(result.eventCount, EventList::kCapacity - 1);
        for (int n = 1; n <= listed; ++n) {
            if (n > 1)
                out += QStringLiteral(", ");
            out += QStringLiteral("{\"number\": %1, \"kind\": \"%2\", \"start\": %3, \"end\": %4}")
                       .arg(n)
                       .arg(QString::fromLatin1(eventKindWord(EventKind(result.eventList.kind[n]))))
                       .arg(jsonNumber(result.eventList.start[n]))
                       .arg(jsonNumber(result.eventList.end[n]));
        }
        out += QStringLiteral("], \"voltage_samples\": %1, \"temperature_samples\": %2, "
                              "\"messages\": [")
                   .arg(result.samples.voltageSampleCount)
                   .arg(result.samples.temperatureSampleCount);
        for (qsizetype i = 0; i < result.messages.size(); ++i)
            out += (i ? QStringLiteral(", ") : QString()) + jsonString(result.messages[i]);
        out += QStringLiteral("], \"completed\": ") +
               (result.completed ? QStringLiteral("true") : QStringLiteral("false")) +
               QStringLiteral("}\n");
    }
    // The text report is written unchanged, while the JSON object ends with its own newline.
    return writeStdout(out);
}

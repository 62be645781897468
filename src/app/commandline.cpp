/*
 * Wraps QCommandLineParser for the viewer. The constructor registers --help, --version and five
 * hidden options, and the translated description and positional argument are added on the first
 * parse(). parse() prints help, version or the error itself and returns whether the program goes
 * on: exitCode stays 0 after help or version and becomes 2 after a mistake. file() prefers --open
 * to the positional file, and openFromCommandLine() opens that file and processes it when asked.
 */
#include "commandline.h"

#include <cstdio>

#include <QCoreApplication>

#include "mainwindow.h"

namespace veltrano {

// open, screenshot and event each take one value; process and markers are plain switches.
CommandLine::CommandLine()
    : open_(QStringLiteral("open"), QString(), QStringLiteral("bestand")),
      process_(QStringLiteral("process")),
      screenshot_(QStringLiteral("screenshot"), QString(), QStringLiteral("png")),
      event_(QStringLiteral("event"), QString(), QStringLiteral("nummer")),
      markers_(QStringLiteral("markers")) {
    parser_.addHelpOption();
    parser_.addVersionOption();
    // For pictures of the window: open and process a file, go to an event, show the
    // measuring lines, save the window as a PNG file and end.
    for (QCommandLineOption* o : {&open_, &process_, &screenshot_, &event_, &markers_}) {
        o->setFlags(QCommandLineOption::HiddenFromHelp);
        parser_.addOption(*o);
    }
}

// The flag keeps a second parse() from adding the positional argument twice.
void CommandLine::describe() {
    if (described_)
        return;
    described_ = true;
    parser_.setApplicationDescription(QCoreApplication::translate(
        "veltrano::CommandLine",
        "Veltrano: haalt de metingen van een QLO batterijlogger op, opent en "
        "bewaart geheugenbeelden, en toont de calamiteiten en de grafiek."));
    parser_.addPositionalArgument(
        QCoreApplication::translate("veltrano::CommandLine", "bestand"),
        QCoreApplication::translate("veltrano::CommandLine",
                                    "Een opgeslagen geheugenbeeld om te openen."),
        QCoreApplication::translate("veltrano::CommandLine", "[bestand]"));
}

bool CommandLine::parse(const QStringList& arguments) {
    describe();
    // Each text is flushed at once, so it is written out before the caller ends the program.
    const auto print = [](FILE* to, const QString& text) {
        std::fputs(qPrintable(text), to);
        std::fflush(to);
    };
    if (!parser_.parse(arguments)) {
        print(stderr, parser_.errorText() + QLatin1Char('\n'));
        exitCode_ = 2;
        return false;
    }
    // Help and version leave exitCode_ at 0; only the two mistakes below set 2.
    if (parser_.isSet(QStringLiteral("help"))) {
        print(stdout, parser_.helpText());
        return false;
    }
    if (parser_.isSet(QStringLiteral("version"))) {
        print(stdout, QCoreApplication::applicationName() + QLatin1Char(' ') +
                          QCoreApplication::applicationVersion() + QLatin1Char('\n'));
        return false;
    }
    // "a.img b.img" fails here with exit code 2; a single file, or none, goes on.
    if (parser_.positionalArguments().size() > 1) {
        print(stderr, QCoreApplication::translate("veltrano::CommandLine",
                                                  "Geef hoogstens één bestand op.\n"));
        exitCode_ = 2;
        return false;
    }
    return true;
}

// With both "--open x.img" and a positional "y.img", x.img is the one opened.
QString CommandLine::file() const {
    if (parser_.isSet(open_))
        return parser_.value(open_);
    const QStringList files = parser_.positionalArguments();
    return files.isEmpty() ? QString() : files.first();
}

// Processing only starts when openImage() succeeds, so a file that fails to open is not processed.
void openFromCommandLine(MainWindow& window, const CommandLine& line) {
    if (!line.file().isEmpty() && window.openImage(line.file()) && line.process())
        window.process();
}

} // namespace veltrano

/*
 * Supplies Dutch texts for QCommandLineParser's messages and help headings through a translator
 * whose texts live in code. It is installed on the application, so the parser's own lookups find
 * them.
 */
#include "dutchtexts.h"

#include <cstring>

#include <QCoreApplication>
#include <QTranslator>

namespace veltrano::report {

namespace {
// The texts of the command-line parser, for systems without Qt's translations.
class ParserTexts final : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* /*disambiguation*/,
                      int /*n*/) const override {
        // A null string, for other contexts or unmatched texts, lets Qt try other translators or
        // keep the English source.
        if (std::strcmp(context, "QCommandLineParser") != 0)
            return {};
        static const struct {
            const char* source;
            const char* dutch;
        } texts[] = {
            {"Unknown option '%1'.", "Onbekende optie '%1'."},
            {"Unknown options: %1.", "Onbekende opties: %1."},
            {"Missing value after '%1'.", "Ontbrekende waarde na '%1'."},
            {"Unexpected value after '%1'.", "Onverwachte waarde na '%1'."},
            {"Usage: %1", "Gebruik: %1"},
            {"[options]", "[opties]"},
            {"Options:", "Opties:"},
            {"Arguments:", "Argumenten:"},
        };
        // Whole source texts must match exactly; plural count and disambiguation are ignored.
        for (const auto& t : texts)
            if (std::strcmp(source, t.source) == 0)
                return QString::fromUtf8(t.dutch);
        return {};
    }
};
} // namespace

void installDutchParserTexts(QCoreApplication& app) {
    // The app is the translator's parent and owns it, so it lives as long as the application.
    app.installTranslator(new ParserTexts(&app));
}

} // namespace veltrano::report

/*
 * Builds the batch tool's command-line texts: the unit words are the plural names of the unit
 * tables in table order, and the messages go through QCoreApplication::translate under one
 * context, so they appear in whichever language is installed when they are called.
 */
#include "optiontexts.h"

#include "recording/timeunits.h"

namespace veltrano::report {

// Yields one word per entry of kTimeUnits, converted from UTF-8, in the same order.
QStringList mainUnitWords() {
    QStringList words;
    for (const TimeUnit& u : kTimeUnits)
        words << QString::fromUtf8(u.plural);
    return words;
}
QStringList filterUnitWords() {
    QStringList words;
    for (const NamedUnit& u : kFilterUnits)
        words << QString::fromUtf8(u.plural);
    return words;
}

// The two-argument arg fills %1 and %2 in a single pass, so a percent sign inside the given value
// is never substituted again.
QString badValue(const QString& value, const QString& option) {
    return QCoreApplication::translate("veltrano::report::Options",
                                       "ongeldige waarde \"%1\" voor --%2")
        .arg(value, option);
}

// The usage lines belong to the same translatable string, so a translation must carry them over
// whole.
QString description() {
    return QCoreApplication::translate(
        "veltrano::report::Options",
        "Verwerkt een beeldbestand van de logger zoals \"Data verwerken\" in het venster en "
        "schrijft het rapport (tekst of JSON) of een CSV-export naar de standaarduitvoer.\n"
        "  veltrano-report [opties] BEELDBESTAND\n"
        "  veltrano-report [opties] --export "
        "spanning|temperatuur|calamiteiten|dagen|verdeling BEELDBESTAND\n"
        "  veltrano-report [opties] --summary [--jobs N] BEELDBESTAND...\n"
        "  veltrano-report [opties] --pdf BESTAND BEELDBESTAND\n"
        "  veltrano-report [--archive PLAATS] --import BEELDBESTAND...\n"
        "  veltrano-report [--archive PLAATS] --list | --summary | --reprocess [--jobs N]\n"
        "  veltrano-report [--archive PLAATS] --get SHA256 --output BESTAND\n"
        "  veltrano-report --duration-table [--unit EENHEID]\n"
        "Getallen worden gelezen zoals de taalinstelling (LC_ALL, LANG) ze schrijft.");
}

} // namespace veltrano::report

#pragma once

#include <QString>

namespace veltrano::windowtext {

inline const QString Processed = QStringLiteral("Data verwerkt");
inline const QString NoRecording = QStringLiteral(
    "Het geheugenbeeld bevat geen opname: er is geen begin van een meting gevonden "
    "(bijvoorbeeld een gewiste QLO of een leeg geheugenbeeld). Er is niets verwerkt.");
inline const QString RecordingNotClosed =
    QStringLiteral("De opname in het geheugenbeeld is niet afgesloten: er is geen einde van een "
                   "meting gevonden. Er is geen samenvatting gemaakt.");
inline const QString OpenDuringDownload =
    QStringLiteral("Er wordt nog data van de QLO opgehaald. Open het bestand als het ophalen "
                   "klaar is, of verbreek eerst de verbinding.");
inline const QString DiscardDownload =
    QStringLiteral("De opgehaalde data is nog niet opgeslagen en gaat verloren. Doorgaan zonder "
                   "op te slaan?");
inline const QString EraseUnsaved =
    QStringLiteral("De opgehaalde data is nog niet opgeslagen. Na het wissen staat die data "
                   "alleen nog in Veltrano. Doorgaan zonder op te slaan?");
inline const QString AboutPageMissing =
    QStringLiteral("De informatiepagina kan niet worden geopend.");
// The archive; %1 is the reason or the place.
inline const QString NoArchive = QStringLiteral("Deze Veltrano werkt zonder archief.");
inline const QString DownloadNotArchived =
    QStringLiteral("De download is niet in het archief bewaard: %1\nSla de data op met \"Data "
                   "opslaan\" om haar te bewaren.");
inline const QString KeptInLocalArchive =
    QStringLiteral("Het archief van het team is niet bereikbaar. De download is in het lokale "
                   "archief bewaard (%1); kopieer hem later met veltrano-report --copy-to.");
inline const QString NoImageToArchive =
    QStringLiteral("Er is geen geheugenbeeld om aan het archief toe te voegen: haal eerst data "
                   "op of open een bestand.");
inline const QString ImageArchived = QStringLiteral("Het geheugenbeeld is aan het archief "
                                                    "toegevoegd.");
inline const QString ImageWasArchived =
    QStringLiteral("Het geheugenbeeld stond al in het archief; het archief blijft zoals het is.");
inline const QString ImageNotArchived =
    QStringLiteral("Het geheugenbeeld is niet aan het archief toegevoegd: %1");
inline const QString FileNotArchived =
    QStringLiteral("\"%1\" is niet aan het archief toegevoegd: %2");

inline const QString NoteNotKept = QStringLiteral("De notitie is niet bewaard: %1");
inline const QString NotesUnreadable = QStringLiteral("De notities zijn niet te lezen: %1");
inline const QString NoteAt = QStringLiteral("Notitie bij %1");
inline const QString NoteOver = QStringLiteral("Notitie van %1 tot %2");
inline const QString ChangeNote = QStringLiteral("Notitie bewerken");
inline const QString RemoveNote = QStringLiteral("De notitie „%1” verwijderen?");

inline const QString ComparisonFailed =
    QStringLiteral("%1 is niet te vergelijken: %2");
inline const QString NothingToCompare =
    QStringLiteral("Verwerk eerst een opname; daarover komt de vergelijking.");

} // namespace veltrano::windowtext

/*
 * Supplies the main window's user-facing messages, each as an inline function that looks its text
 * up under one shared translation context every time it is called. The translator installed at the
 * moment of the call therefore decides the language, including a language chosen after start-up.
 * Texts with %1 or %2 are returned with their placeholders in place; the caller fills them with
 * arg(). Keeping the source texts in one header gives the translation tools a single place to find
 * them.
 */
#pragma once

#include <QCoreApplication>
#include <QString>

namespace veltrano::windowtext {

// Short status text for a finished processing run.
inline QString Processed() {
    return QCoreApplication::translate("veltrano::windowtext", "Data verwerkt");
}
// For an image in which no start of a measurement is found, so processing produced nothing.
inline QString NoRecording() {
    return QCoreApplication::translate(
        "veltrano::windowtext",
        "Het geheugenbeeld bevat geen opname: er is geen begin van een meting gevonden "
        "(bijvoorbeeld een gewiste QLO of een leeg geheugenbeeld). Er is niets verwerkt.");
}
// For a recording with a start but no end of measurement; no summary is made.
inline QString RecordingNotClosed() {
    return QCoreApplication::translate(
        "veltrano::windowtext",
        "De opname in het geheugenbeeld is niet afgesloten: er is geen einde van een "
        "meting gevonden. Er is geen samenvatting gemaakt.");
}
// Refuses opening a file while a download is still running, naming the two ways to proceed.
inline QString OpenDuringDownload() {
    return QCoreApplication::translate(
        "veltrano::windowtext",
        "Er wordt nog data van de QLO opgehaald. Open het bestand als het ophalen "
        "klaar is, of verbreek eerst de verbinding.");
}
// A yes/no question before unsaved downloaded data is replaced.
inline QString DiscardDownload() {
    return QCoreApplication::translate(
        "veltrano::windowtext",
        "De opgehaalde data is nog niet opgeslagen en gaat verloren. Doorgaan zonder "
        "op te slaan?");
}
// A yes/no question before erasing while the downloaded data exists only in the program.
inline QString EraseUnsaved() {
    return QCoreApplication::translate(
        "veltrano::windowtext",
        "De opgehaalde data is nog niet opgeslagen. Na het wissen staat die data "
        "alleen nog in Veltrano. Doorgaan zonder op te slaan?");
}
inline QString AboutPageMissing() {
    return QCoreApplication::translate("veltrano::windowtext",
                                       "De informatiepagina kan niet worden geopend.");
}
// The archive; %1 is the reason or the place.
inline QString NoArchive() {
    return QCoreApplication::translate("veltrano::windowtext",
                                       "Deze Veltrano werkt zonder archief.");
}
// %1 is replaced by the caller; the text also tells the user how to save the data by hand.
inline QString DownloadNotArchived() {
    return QCoreApplication::translate(
        "veltrano::windowtext",
        "De download is niet in het archief bewaard: %1\nSla de data op met \"Data "
        "opslaan\" om haar te bewaren.");
}
// %1 is replaced by the caller; the text says the download went to the local archive.
inline QString KeptInLocalArchive() {
    return QCoreApplication::translate(
        "veltrano::windowtext",
        "Het archief van het team is niet bereikbaar. De download is in het lokale "
        "archief bewaard (%1); kopieer hem later met veltrano-report --copy-to.");
}
inline QString NoImageToArchive() {
    return QCoreApplication::translate(
        "veltrano::windowtext",
        "Er is geen geheugenbeeld om aan het archief toe te voegen: haal eerst data "
        "op of open een bestand.");
}
// Reported when an image is added to the archive.
inline QString ImageArchived() {
    return QCoreApplication::translate("veltrano::windowtext",
                                       "Het geheugenbeeld is aan het archief "
                                       "toegevoegd.");
}
// Reported when the image was already in the archive and nothing changed.
inline QString ImageWasArchived() {
    return QCoreApplication::translate(
        "veltrano::windowtext",
        "Het geheugenbeeld stond al in het archief; het archief blijft zoals het is.");
}
inline QString ImageNotArchived() {
    return QCoreApplication::translate("veltrano::windowtext",
                                       "Het geheugenbeeld is niet aan het archief toegevoegd: %1");
}
// Two placeholders: %1 is put in quotes, and %2 follows the colon.
inline QString FileNotArchived() {
    return QCoreApplication::translate("veltrano::windowtext",
                                       "\"%1\" is niet aan het archief toegevoegd: %2");
}

inline QString NoteNotKept() {
    return QCoreApplication::translate("veltrano::windowtext", "De notitie is niet bewaard: %1");
}
inline QString NotesUnreadable() {
    return QCoreApplication::translate("veltrano::windowtext",
                                       "De notities zijn niet te lezen: %1");
}
// One placeholder, for a note tied to a single point.
inline QString NoteAt() {
    return QCoreApplication::translate("veltrano::windowtext", "Notitie bij %1");
}
// Two placeholders, for a note that spans a range from %1 to %2.
inline QString NoteOver() {
    return QCoreApplication::translate("veltrano::windowtext", "Notitie van %1 tot %2");
}
inline QString ChangeNote() {
    return QCoreApplication::translate("veltrano::windowtext", "Notitie bewerken");
}
// A question with the note's text in %1, between low and high quotation marks.
inline QString RemoveNote() {
    return QCoreApplication::translate("veltrano::windowtext", "De notitie „%1” verwijderen?");
}

// Two placeholders: %1 for what could not be compared and %2 for the reason.
inline QString ComparisonFailed() {
    return QCoreApplication::translate("veltrano::windowtext", "%1 is niet te vergelijken: %2");
}
// Shown when no processed recording is there to draw a comparison over.
inline QString NothingToCompare() {
    return QCoreApplication::translate("veltrano::windowtext",
                                       "Verwerk eerst een opname; daarover komt de vergelijking.");
}

} // namespace veltrano::windowtext

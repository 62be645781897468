/*
 * Builds each message of the link through QCoreApplication::translate under one context, so the
 * Dutch source texts are replaced when a translation is installed. Each function calls translate
 * anew, so it returns the text of the translators installed at that moment. Texts with %1 or %2
 * are completed by their callers with arg.
 */
#pragma once

#include <QCoreApplication>
#include <QLocale>
#include <QString>

#include "recording/memoryimage.h"

namespace veltrano::linktext {

inline QString NotConnected() {
    return QCoreApplication::translate("veltrano::linktext", "QLO niet verbonden");
}
inline QString Connected() {
    return QCoreApplication::translate("veltrano::linktext", "QLO verbonden");
}
inline QString DataReady() {
    return QCoreApplication::translate("veltrano::linktext", "Data klaar voor verwerken");
}
inline QString EraseQuestion() {
    return QCoreApplication::translate("veltrano::linktext",
                                       "Weet u zeker dat u het flash geheugen wilt wissen?");
}
inline QString EraseDone() {
    return QCoreApplication::translate("veltrano::linktext", "Wissen gelukt");
}
inline QString IntervalsQuestion() {
    return QCoreApplication::translate(
        "veltrano::linktext",
        "Het veranderen van de meetintervallen zal resulteren in dat de gelogde data verloren "
        "gaat. Sla de gelogde data op wilt u dit behouden. Doorgaan met de meetintervallen "
        "veranderen?");
}
// Shown after the user declines IntervalsQuestion.
inline QString IntervalsCancelled() {
    return QCoreApplication::translate("veltrano::linktext", "Cancel pressed");
}
inline QString IntervalsDone() {
    return QCoreApplication::translate("veltrano::linktext", "Meetintervallen instellen gelukt");
}
inline QString DownloadTooLong() {
    // The byte count is grouped as the message's own language writes it.
    const QLocale numbers(
        QCoreApplication::translate("veltrano::linktext", "nl_NL", "locale of the byte count"));
    // Here %1 is the image's capacity, kImageSize bytes, not the number received; it is filled in
    // immediately.
    return QCoreApplication::translate("veltrano::linktext",
                                       "De QLO stuurde meer data dan het geheugenbeeld kan "
                                       "bevatten. De bytes na de eerste %1 zijn niet opgeslagen.")
        .arg(numbers.toString(qulonglong(kImageSize)));
}
// %1 the number of bytes received.
inline QString DownloadBrokenOff() {
    // LinkController fills %1 with the received count, already grouped by QLocale.
    return QCoreApplication::translate(
        "veltrano::linktext",
        "Het ophalen van de data is afgebroken. Er zijn %1 bytes ontvangen; die "
        "blijven bewaard en kunnen worden verwerkt en opgeslagen.");
}
inline QString EraseBrokenOff() {
    return QCoreApplication::translate(
        "veltrano::linktext",
        "Het wissen is afgebroken: de QLO heeft niet gemeld dat het geheugen gewist is.");
}
inline QString IntervalsBrokenOff() {
    return QCoreApplication::translate(
        "veltrano::linktext",
        "Het instellen van de meetintervallen is afgebroken: de QLO heeft niet "
        "gemeld dat het gelukt is.");
}
inline QString EraseNoAnswer() {
    // The minute in this text matches LinkTimeouts' default answerWait of 60 000 ms.
    return QCoreApplication::translate(
        "veltrano::linktext",
        "Het wissen is afgebroken: de QLO heeft niet binnen een minuut gemeld dat "
        "het geheugen gewist is. Probeer het opnieuw.");
}
inline QString IntervalsNoAnswer() {
    return QCoreApplication::translate(
        "veltrano::linktext",
        "Het instellen van de meetintervallen is afgebroken: de QLO heeft niet "
        "binnen een minuut gemeld dat het gelukt is. Probeer het opnieuw.");
}
// %1 the port, %2 the reason.
inline QString PortOpenFailed() {
    // Filled in connectLogger with the device's port name and the link's errorString.
    return QCoreApplication::translate("veltrano::linktext", "Kan poort %1 niet openen: %2");
}

} // namespace veltrano::linktext

/*
 * Declares the batch tool's archive and compare options, each with a name, a help text and, for
 * options that take a value, a value name shown in the help. Help texts and most value names are
 * Dutch source texts looked up under the ArchiveOptions translation context, so an installed
 * translator for that context replaces them. The options import, list, reprocess and compare have
 * no value name and act as switches; the others expect a value. No arguments are parsed here; the
 * members only describe the options to a command-line parser.
 */
#include "archiveoptions.h"

#include <QCoreApplication>

#include "archive/archive.h"

namespace veltrano::report {

// The archive help is translated first and only then has the local archive's place filled in for
// %1, so a translation must keep that placeholder. The value names of get, notes and add-note are
// the plain text SHA256 and are never translated, unlike the other value names. Members are
// initialised in the order the header declares them, which this list follows. Being const, they
// can only be set here.
ArchiveOptions::ArchiveOptions()
    : archive(QStringLiteral("archive"),
              QCoreApplication::translate(
                  "veltrano::report::ArchiveOptions",
                  "Het archief: een bestand (SQLite) of een postgresql://-adres; zonder "
                  "deze optie het eigen archief (%1).")
                  .arg(archive::Archive::localPlace()),
              QCoreApplication::translate("veltrano::report::ArchiveOptions", "PLAATS")),
      import(QStringLiteral("import"),
             QCoreApplication::translate(
                 "veltrano::report::ArchiveOptions",
                 "Zet de beeldbestanden in het archief; een regel per bestand: "
                 "nieuw|bestond al;SHA256;BESTAND.")),
      list(QStringLiteral("list"),
           QCoreApplication::translate("veltrano::report::ArchiveOptions",
                                       "Een CSV-regel per opname in het archief.")),
      get(QStringLiteral("get"),
          QCoreApplication::translate("veltrano::report::ArchiveOptions",
                                      "Schrijft het beeld met deze SHA-256 uit het "
                                      "archief naar --output, byte voor byte."),
          QStringLiteral("SHA256")),
      output(QStringLiteral("output"),
             QCoreApplication::translate("veltrano::report::ArchiveOptions",
                                         "Het bestand voor --get."),
             QCoreApplication::translate("veltrano::report::ArchiveOptions", "BESTAND")),
      reprocess(QStringLiteral("reprocess"),
                QCoreApplication::translate(
                    "veltrano::report::ArchiveOptions",
                    "Berekent de cijfers van elke opname in het archief opnieuw.")),
      copyTo(QStringLiteral("copy-to"),
             QCoreApplication::translate(
                 "veltrano::report::ArchiveOptions",
                 "Zet elke opname met haar labels en cijfers in een ander archief; wat "
                 "daar al staat, blijft staan en krijgt de labels die het mist."),
             QCoreApplication::translate("veltrano::report::ArchiveOptions", "PLAATS")),
      compare(QStringLiteral("compare"),
              QCoreApplication::translate(
                  "veltrano::report::ArchiveOptions",
                  "Zet twee beeldbestanden naast elkaar, verwerkt met dezelfde instellingen: "
                  "een CSV-regel per grootheid, grootheid;A;B;verschil.")),
      notes(QStringLiteral("notes"),
            QCoreApplication::translate("veltrano::report::ArchiveOptions",
                                        "De notities bij de opname met deze SHA-256, als CSV: "
                                        "begin;eind;tekst;auteur;geschreven."),
            QStringLiteral("SHA256")),
      addNote(QStringLiteral("add-note"),
              QCoreApplication::translate(
                  "veltrano::report::ArchiveOptions",
                  "Schrijft een notitie bij de opname met deze SHA-256, met --at, --text en "
                  "voor een stuk van de opname --until."),
              QStringLiteral("SHA256")),
      noteAt(QStringLiteral("at"),
             QCoreApplication::translate(
                 "veltrano::report::ArchiveOptions",
                 "Bij --add-note: het moment, ISO 8601 (2016-07-19T03:15:00), op de klok "
                 "van de datum aansluiting."),
             QCoreApplication::translate("veltrano::report::ArchiveOptions", "DATUMTIJD")),
      noteUntil(QStringLiteral("until"),
                QCoreApplication::translate("veltrano::report::ArchiveOptions",
                                            "Bij --add-note: het einde van het stuk."),
                QCoreApplication::translate("veltrano::report::ArchiveOptions", "DATUMTIJD")),
      noteText(QStringLiteral("text"),
               QCoreApplication::translate("veltrano::report::ArchiveOptions",
                                           "Bij --add-note: de tekst."),
               QCoreApplication::translate("veltrano::report::ArchiveOptions", "TEKST")) {}

} // namespace veltrano::report

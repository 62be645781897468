#include "archiveoptions.h"

#include "archive/archive.h"

namespace veltrano::report {

ArchiveOptions::ArchiveOptions()
    : archive(QStringLiteral("archive"),
              QStringLiteral("Het archief: een bestand (SQLite) of een postgresql://-adres; zonder "
                             "deze optie het eigen archief (%1).")
                  .arg(archive::Archive::localPlace()),
              QStringLiteral("PLAATS")),
      import(QStringLiteral("import"),
             QStringLiteral("Zet de beeldbestanden in het archief; een regel per bestand: "
                            "nieuw|bestond al;SHA256;BESTAND.")),
      list(QStringLiteral("list"), QStringLiteral("Een CSV-regel per opname in het archief.")),
      get(QStringLiteral("get"),
          QStringLiteral("Schrijft het beeld met deze SHA-256 uit het "
                         "archief naar --output, byte voor byte."),
          QStringLiteral("SHA256")),
      output(QStringLiteral("output"), QStringLiteral("Het bestand voor --get."),
             QStringLiteral("BESTAND")),
      reprocess(QStringLiteral("reprocess"),
                QStringLiteral("Berekent de cijfers van elke opname in het archief opnieuw.")),
      copyTo(QStringLiteral("copy-to"),
             QStringLiteral("Zet elke opname met haar labels en cijfers in een ander archief; wat "
                            "daar al staat, blijft staan en krijgt de labels die het mist."),
             QStringLiteral("PLAATS")),
      compare(QStringLiteral("compare"),
              QStringLiteral(
                  "Zet twee beeldbestanden naast elkaar, verwerkt met dezelfde instellingen: "
                  "een CSV-regel per grootheid, grootheid;A;B;verschil.")),
      notes(QStringLiteral("notes"),
            QStringLiteral("De notities bij de opname met deze SHA-256, als CSV: "
                           "begin;eind;tekst;auteur;geschreven."),
            QStringLiteral("SHA256")),
      addNote(
          QStringLiteral("add-note"),
          QStringLiteral("Schrijft een notitie bij de opname met deze SHA-256, met --at, --text en "
                         "voor een stuk van de opname --until."),
          QStringLiteral("SHA256")),
      noteAt(
          QStringLiteral("at"),
          QStringLiteral("Bij --add-note: het moment, ISO 8601 (2016-07-19T03:15:00), op de klok "
                         "van de datum aansluiting."),
          QStringLiteral("DATUMTIJD")),
      noteUntil(QStringLiteral("until"), QStringLiteral("Bij --add-note: het einde van het stuk."),
                QStringLiteral("DATUMTIJD")),
      noteText(QStringLiteral("text"), QStringLiteral("Bij --add-note: de tekst."),
               QStringLiteral("TEKST")) {}

} // namespace veltrano::report

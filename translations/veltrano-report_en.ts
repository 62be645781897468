<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="nl_NL">
<context>
    <name>veltrano::report::ArchiveOptions</name>
    <message>
        <source>Het archief: een bestand (SQLite) of een postgresql://-adres; zonder deze optie het eigen archief (%1).</source>
        <translation>The archive: a file (SQLite) or a postgresql:// address; without this option your own archive (%1).</translation>
    </message>
    <message>
        <source>PLAATS</source>
        <translation>PLACE</translation>
    </message>
    <message>
        <source>Zet de beeldbestanden in het archief; een regel per bestand: nieuw|bestond al;SHA256;BESTAND.</source>
        <translation>Puts the image files into the archive; one line per file: nieuw|bestond al;SHA256;FILE.</translation>
    </message>
    <message>
        <source>Een CSV-regel per opname in het archief.</source>
        <translation>One CSV line per recording in the archive.</translation>
    </message>
    <message>
        <source>Schrijft het beeld met deze SHA-256 uit het archief naar --output, byte voor byte.</source>
        <translation>Writes the image with this SHA-256 from the archive to --output, byte for byte.</translation>
    </message>
    <message>
        <source>Het bestand voor --get.</source>
        <translation>The file for --get.</translation>
    </message>
    <message>
        <source>BESTAND</source>
        <translation>FILE</translation>
    </message>
    <message>
        <source>Berekent de cijfers van elke opname in het archief opnieuw.</source>
        <translation>Computes the figures of every recording in the archive again.</translation>
    </message>
    <message>
        <source>Zet elke opname met haar labels en cijfers in een ander archief; wat daar al staat, blijft staan en krijgt de labels die het mist.</source>
        <translation>Puts every recording with its labels and figures into another archive; what is already there stays and gets the labels it lacks.</translation>
    </message>
    <message>
        <source>Zet twee beeldbestanden naast elkaar, verwerkt met dezelfde instellingen: een CSV-regel per grootheid, grootheid;A;B;verschil.</source>
        <translation>Puts two image files side by side, processed with the same settings: one CSV line per quantity, grootheid;A;B;verschil.</translation>
    </message>
    <message>
        <source>De notities bij de opname met deze SHA-256, als CSV: begin;eind;tekst;auteur;geschreven.</source>
        <translation>The notes of the recording with this SHA-256, as CSV: begin;eind;tekst;auteur;geschreven.</translation>
    </message>
    <message>
        <source>Schrijft een notitie bij de opname met deze SHA-256, met --at, --text en voor een stuk van de opname --until.</source>
        <translation>Writes a note to the recording with this SHA-256, with --at, --text and, for a stretch of the recording, --until.</translation>
    </message>
    <message>
        <source>Bij --add-note: het moment, ISO 8601 (2016-07-19T03:15:00), op de klok van de datum aansluiting.</source>
        <translation>With --add-note: the moment, ISO 8601 (2016-07-19T03:15:00), on the clock of &quot;Connected on&quot;.</translation>
    </message>
    <message>
        <source>DATUMTIJD</source>
        <translation>DATETIME</translation>
    </message>
    <message>
        <source>Bij --add-note: het einde van het stuk.</source>
        <translation>With --add-note: the end of the stretch.</translation>
    </message>
    <message>
        <source>Bij --add-note: de tekst.</source>
        <translation>With --add-note: the text.</translation>
    </message>
    <message>
        <source>TEKST</source>
        <translation>TEXT</translation>
    </message>
</context>
<context>
    <name>veltrano::report::ArchiveRun</name>
    <message>
        <source>Kan bestand &quot;%1&quot; niet openen: %2</source>
        <translation>Cannot open file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is geen beeldbestand: het bevat %2 bytes, een geheugenbeeld is %3 bytes.</source>
        <translation>&quot;%1&quot; is not an image file: it holds %2 bytes, a memory image is %3 bytes.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is niet in het archief gezet: %2</source>
        <translation>&quot;%1&quot; was not put into the archive: %2</translation>
    </message>
    <message>
        <source>Kan &quot;%1&quot; niet schrijven: %2</source>
        <translation>Cannot write &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Opname %1 heeft geen datum aansluiting; een notitie heeft daar haar tijd van.</source>
        <translation>Recording %1 has no &quot;Connected on&quot; date; a note takes its time from it.</translation>
    </message>
</context>
<context>
    <name>veltrano::report::Main</name>
    <message>
        <source>schrijven naar de standaarduitvoer is mislukt</source>
        <translation>writing to standard output failed</translation>
    </message>
    <message>
        <source>Zie veltrano-report --help.</source>
        <translation>See veltrano-report --help.</translation>
    </message>
    <message>
        <source>de Engelse teksten van het rapport ontbreken; het rapport blijft Nederlands</source>
        <translation>the report&apos;s English texts are missing; the report stays in Dutch</translation>
    </message>
    <message>
        <source>schrijven naar de standaarduitvoer is mislukt: %1</source>
        <translation>writing to standard output failed: %1</translation>
    </message>
</context>
<context>
    <name>veltrano::report::Options</name>
    <message>
        <source>Grens voor overspanning in volt (%1).</source>
        <translation>Overvoltage limit in volts (%1).</translation>
    </message>
    <message>
        <source>Grens voor onderspanning in volt (%1).</source>
        <translation>Undervoltage limit in volts (%1).</translation>
    </message>
    <message>
        <source>Temperatuur bovengrens in °C (%1).</source>
        <translation>Upper temperature limit in °C (%1).</translation>
    </message>
    <message>
        <source>Temperatuur ondergrens in °C (%1).</source>
        <translation>Lower temperature limit in °C (%1).</translation>
    </message>
    <message>
        <source>Tijdfilter spanning (%1).</source>
        <translation>Voltage time filter (%1).</translation>
    </message>
    <message>
        <source>Tijdfilter temperatuur (%1).</source>
        <translation>Temperature time filter (%1).</translation>
    </message>
    <message>
        <source>ongeldige waarde &quot;%1&quot; voor --%2</source>
        <translation>invalid value &quot;%1&quot; for --%2</translation>
    </message>
    <message>
        <source>Verwerkt een beeldbestand van de logger zoals &quot;Data verwerken&quot; in het venster en schrijft het rapport (tekst of JSON) of een CSV-export naar de standaarduitvoer.
  veltrano-report [opties] BEELDBESTAND
  veltrano-report [opties] --export spanning|temperatuur|calamiteiten|dagen|verdeling BEELDBESTAND
  veltrano-report [opties] --summary [--jobs N] BEELDBESTAND...
  veltrano-report [opties] --pdf BESTAND BEELDBESTAND
  veltrano-report [--archive PLAATS] --import BEELDBESTAND...
  veltrano-report [--archive PLAATS] --list | --summary | --reprocess [--jobs N]
  veltrano-report [--archive PLAATS] --get SHA256 --output BESTAND
  veltrano-report --duration-table [--unit EENHEID]
Getallen worden gelezen zoals de taalinstelling (LC_ALL, LANG) ze schrijft.</source>
        <translation>Processes an image file of the logger as &quot;Process data&quot; in the window does and writes the report (text or JSON) or a CSV export to standard output.
  veltrano-report [options] IMAGE
  veltrano-report [options] --export spanning|temperatuur|calamiteiten|dagen|verdeling IMAGE
  veltrano-report [options] --summary [--jobs N] IMAGE...
  veltrano-report [options] --pdf FILE IMAGE
  veltrano-report [--archive PLACE] --import IMAGE...
  veltrano-report [--archive PLACE] --list | --summary | --reprocess [--jobs N]
  veltrano-report [--archive PLACE] --get SHA256 --output FILE
  veltrano-report --duration-table [--unit UNIT]
Numbers are read as the locale setting (LC_ALL, LANG) writes them.</translation>
    </message>
    <message>
        <source>GETAL</source>
        <translation>NUMBER</translation>
    </message>
    <message>
        <source>Toont deze hulptekst.</source>
        <translation>Shows this help text.</translation>
    </message>
    <message>
        <source>Tijdeenheid: %1 (minuten); bij --duration-table ook jaren (seconden).</source>
        <translation>Time unit: %1 (minuten); with --duration-table also jaren (seconden).</translation>
    </message>
    <message>
        <source>EENHEID</source>
        <translation>UNIT</translation>
    </message>
    <message>
        <source>Eenheid van het tijdfilter spanning: %1 (minuten).</source>
        <translation>Unit of the voltage time filter: %1 (minuten).</translation>
    </message>
    <message>
        <source>Eenheid van het tijdfilter temperatuur: %1 (minuten).</source>
        <translation>Unit of the temperature time filter: %1 (minuten).</translation>
    </message>
    <message>
        <source>Datum aansluiting, ISO 8601 (2016-07-18T16:30:30); de tijden van de export tellen hiervandaan.</source>
        <translation>Connected on, ISO 8601 (2016-07-18T16:30:30); the export&apos;s times count from it.</translation>
    </message>
    <message>
        <source>DATUMTIJD</source>
        <translation>DATETIME</translation>
    </message>
    <message>
        <source>Datum loskoppeling, ISO 8601 (2016-07-18T08:50:25).</source>
        <translation>Disconnected on, ISO 8601 (2016-07-18T08:50:25).</translation>
    </message>
    <message>
        <source>Vorm van het rapport en van --list: text|json (text; bij --list CSV).</source>
        <translation>Form of the report and of --list: text|json (text; with --list CSV).</translation>
    </message>
    <message>
        <source>VORM</source>
        <translation>FORM</translation>
    </message>
    <message>
        <source>Taal van de teksten van het rapport en van --pdf: nl|en (nl). Namen en waarden van velden in CSV en JSON blijven gelijk.</source>
        <translation>Language of the texts of the report and of --pdf: nl|en (nl). Field names and values in CSV and JSON stay the same.</translation>
    </message>
    <message>
        <source>TAAL</source>
        <translation>LANGUAGE</translation>
    </message>
    <message>
        <source>Schrijft een CSV-bestand: spanning|temperatuur|calamiteiten (een regel per meting of calamiteit), dagen (per kalenderdag) of verdeling (tijd per 0,1 V en per 1 °C).</source>
        <translation>Writes a CSV file: spanning|temperatuur|calamiteiten (one line per sample or event), dagen (per calendar day) or verdeling (time per 0.1 V and per 1 °C).</translation>
    </message>
    <message>
        <source>SOORT</source>
        <translation>KIND</translation>
    </message>
    <message>
        <source>Een CSV-regel per beeldbestand, in de gegeven volgorde; elk beeld wordt verwerkt zoals direct na de start van het programma.</source>
        <translation>One CSV line per image file, in the order given; each image is processed as right after the program starts.</translation>
    </message>
    <message>
        <source>Bij --summary: zoveel beelden tegelijk (het aantal processorkernen).</source>
        <translation>With --summary: this many images at a time (the number of processor cores).</translation>
    </message>
    <message>
        <source>Hoe lang de logger opneemt bij elk paar meetintervallen.</source>
        <translation>How long the logger records with each pair of measuring intervals.</translation>
    </message>
    <message>
        <source>Schrijft het rapport en daarna de grafiek van de hele opname als PDF naar BESTAND, zoals &quot;Rapport opslaan als PDF&quot; in het venster.</source>
        <translation>Writes the report and then the chart of the whole recording as a PDF to FILE, as &quot;Save report as PDF&quot; in the window does.</translation>
    </message>
    <message>
        <source>BESTAND</source>
        <translation>FILE</translation>
    </message>
    <message>
        <source>BEELDBESTAND</source>
        <translation>IMAGE</translation>
    </message>
    <message>
        <source>Het beeldbestand; bij --summary een of meer.</source>
        <translation>The image file; with --summary one or more.</translation>
    </message>
    <message>
        <source>BEELDBESTAND...</source>
        <translation>IMAGE...</translation>
    </message>
    <message>
        <source>--export, --summary, --duration-table, --pdf, --import, --list, --get, --reprocess, --copy-to, --notes, --add-note en --compare gaan niet samen</source>
        <translation>--export, --summary, --duration-table, --pdf, --import, --list, --get, --reprocess, --copy-to, --notes, --add-note and --compare do not go together</translation>
    </message>
    <message>
        <source>--%1 hoort alleen bij %2</source>
        <translation>--%1 goes only with %2</translation>
    </message>
    <message>
        <source>het rapport en --list</source>
        <translation>the report and --list</translation>
    </message>
    <message>
        <source>het rapport en --pdf</source>
        <translation>the report and --pdf</translation>
    </message>
    <message>
        <source>--summary en --reprocess</source>
        <translation>--summary and --reprocess</translation>
    </message>
    <message>
        <source>--import, --list, --get, --reprocess, --copy-to, --summary, --notes en --add-note</source>
        <translation>--import, --list, --get, --reprocess, --copy-to, --summary, --notes and --add-note</translation>
    </message>
    <message>
        <source>--add-note wil een --text</source>
        <translation>--add-note needs a --text</translation>
    </message>
    <message>
        <source>--summary met --archive leest geen beeldbestanden</source>
        <translation>--summary with --archive reads no image files</translation>
    </message>
    <message>
        <source>--get wil een --output BESTAND</source>
        <translation>--get needs an --output FILE</translation>
    </message>
    <message>
        <source>het archief wordt zonder beeldbestanden gelezen</source>
        <translation>the archive is read without image files</translation>
    </message>
    <message>
        <source>de verwerking van een beeld</source>
        <translation>the processing of an image</translation>
    </message>
    <message>
        <source>--duration-table leest geen beeldbestand</source>
        <translation>--duration-table reads no image file</translation>
    </message>
    <message>
        <source>geen beeldbestand opgegeven</source>
        <translation>no image file given</translation>
    </message>
    <message>
        <source>--compare wil twee beeldbestanden</source>
        <translation>--compare needs two image files</translation>
    </message>
    <message>
        <source>meer dan één beeldbestand opgegeven</source>
        <translation>more than one image file given</translation>
    </message>
</context>
</TS>

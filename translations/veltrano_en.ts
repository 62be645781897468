<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="nl_NL">
<context>
    <name>veltrano::AboutPage</name>
    <message>
        <source>nl</source>
        <extracomment>The about page&apos;s language: &quot;en&quot; opens its English copy, anything else the Dutch one.</extracomment>
        <translation>en</translation>
    </message>
</context>
<context>
    <name>veltrano::Archive</name>
    <message>
        <source>Het beeld is niet in te pakken.</source>
        <translation>The image cannot be packed.</translation>
    </message>
    <message>
        <source>Het archief heeft geen opname %1.</source>
        <translation>The archive has no recording %1.</translation>
    </message>
    <message>
        <source>Het beeld van opname %1 in het archief is beschadigd: het klopt niet meer met zijn SHA-256. Het wordt niet gebruikt.</source>
        <translation>The image of recording %1 in the archive is damaged: it no longer matches its SHA-256. It is not used.</translation>
    </message>
    <message>
        <source>Het archief &quot;%1&quot; is niet te openen: %2</source>
        <translation>The archive &quot;%1&quot; cannot be opened: %2</translation>
    </message>
    <message>
        <source>geen geldig adres.</source>
        <translation>not a valid address.</translation>
    </message>
    <message>
        <source>zet geen wachtwoord in het adres; gebruik ~/.pgpass, PGPASSFILE of een servicebestand.</source>
        <translation>do not put a password in the address; use ~/.pgpass, PGPASSFILE or a service file.</translation>
    </message>
    <message>
        <source>het PostgreSQL-stuurprogramma van Qt ontbreekt.</source>
        <translation>Qt&apos;s PostgreSQL driver is missing.</translation>
    </message>
    <message>
        <source>het bestand is geen archief.</source>
        <translation>the file is not an archive.</translation>
    </message>
    <message>
        <source>de map is niet te maken.</source>
        <translation>the folder cannot be created.</translation>
    </message>
    <message>
        <source>het SQLite-stuurprogramma van Qt ontbreekt.</source>
        <translation>Qt&apos;s SQLite driver is missing.</translation>
    </message>
    <message>
        <source>Opname %1 heeft geen cijfers.</source>
        <translation>Recording %1 has no figures.</translation>
    </message>
    <message>
        <source>Een notitie zonder tekst wordt niet bewaard.</source>
        <translation>A note without text is not saved.</translation>
    </message>
    <message>
        <source>Het einde van de notitie ligt voor haar begin.</source>
        <translation>The end of the note lies before its beginning.</translation>
    </message>
    <message>
        <source>Deze notitie is van een ander; alleen wie haar schreef, kan haar veranderen.</source>
        <translation>This note is someone else&apos;s; only the person who wrote it can change it.</translation>
    </message>
    <message>
        <source>Deze notitie is van een ander; alleen wie haar schreef, kan haar verwijderen.</source>
        <translation>This note is someone else&apos;s; only the person who wrote it can remove it.</translation>
    </message>
    <message>
        <source>de schemaversie is niet te lezen.</source>
        <translation>the schema version cannot be read.</translation>
    </message>
    <message>
        <source>het is gemaakt door een nieuwere versie van Veltrano (schemaversie %1, deze versie kent %2) en blijft zoals het is.</source>
        <translation>it was made by a newer version of Veltrano (schema version %1, this version knows %2) and stays as it is.</translation>
    </message>
    <message>
        <source>het bestand is een database, maar geen archief.</source>
        <translation>the file is a database, but not an archive.</translation>
    </message>
    <message>
        <source>uw rol in het archief staat dit niet toe; er is niets veranderd. Vraag de beheerder van het archief om een rol die het mag.</source>
        <translation>your role in the archive does not allow this; nothing was changed. Ask the archive&apos;s administrator for a role that may.</translation>
    </message>
    <message>
        <source>er is geen ruimte om het archief te schrijven (%1); het archief blijft zoals het was.</source>
        <translation>there is no room to write the archive (%1); the archive stays as it was.</translation>
    </message>
</context>
<context>
    <name>veltrano::ArchiveTableModel</name>
    <message>
        <source>Batterij</source>
        <translation>Battery</translation>
    </message>
    <message>
        <source>Locatie</source>
        <translation>Site</translation>
    </message>
    <message>
        <source>Datum aansluiting</source>
        <translation>Connected on</translation>
    </message>
    <message>
        <source>Duur</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Calamiteiten</source>
        <translation>Events</translation>
    </message>
    <message>
        <source>Min. spanning</source>
        <translation>Min. voltage</translation>
    </message>
    <message>
        <source>Max. spanning</source>
        <translation>Max. voltage</translation>
    </message>
    <message>
        <source>Gem. spanning</source>
        <translation>Avg. voltage</translation>
    </message>
    <message>
        <source>Uren onder onderspanning</source>
        <translation>Hours below undervoltage</translation>
    </message>
    <message>
        <source>Bron</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>Toegevoegd</source>
        <translation>Added</translation>
    </message>
    <message>
        <source>SHA-256</source>
        <translation>SHA-256</translation>
    </message>
    <message>
        <source>%1 d %2:%3</source>
        <translation>%1 d %2:%3</translation>
    </message>
    <message>
        <source>Het label is niet opgeslagen: %1</source>
        <translation>The label was not saved: %1</translation>
    </message>
</context>
<context>
    <name>veltrano::ArchiveWindow</name>
    <message>
        <source>Archief</source>
        <translation>Archive</translation>
    </message>
    <message>
        <source>Zoeken in batterij, locatie en bron</source>
        <translation>Search battery, site and source</translation>
    </message>
    <message>
        <source>Zoeken</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Aangesloten vanaf</source>
        <translation>Connected from</translation>
    </message>
    <message>
        <source>tot en met</source>
        <translation>up to and including</translation>
    </message>
    <message>
        <source>Aangesloten tot en met</source>
        <translation>Connected up to and including</translation>
    </message>
    <message>
        <source>Uren onder onderspanning ≥</source>
        <translation>Hours below undervoltage ≥</translation>
    </message>
    <message>
        <source>Uren onder onderspanning ten minste</source>
        <translation>Hours below undervoltage at least</translation>
    </message>
    <message>
        <source>Downloads bewaren in het archief</source>
        <translation>Keep downloads in the archive</translation>
    </message>
    <message>
        <source>Openen</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Geopend beeld toevoegen</source>
        <translation>Add open image</translation>
    </message>
    <message>
        <source>Bestand toevoegen…</source>
        <translation>Add file…</translation>
    </message>
    <message>
        <source>Verwijderen</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Vergelijken</source>
        <translation>Compare</translation>
    </message>
    <message>
        <source>Twee gekozen opnames over elkaar in de grafiek, of een gekozen opname over de getoonde</source>
        <translation>Two chosen recordings on top of each other in the chart, or one chosen recording over the one shown</translation>
    </message>
    <message>
        <source>Kies een of twee opnames om te vergelijken.</source>
        <translation>Choose one or two recordings to compare.</translation>
    </message>
    <message>
        <source>Verbinden met het archief %1…</source>
        <translation>Connecting to the archive %1…</translation>
    </message>
    <message>
        <source>Archief: %1</source>
        <translation>Archive: %1</translation>
    </message>
    <message>
        <source>
Let op: het archief staat op een netwerkschijf. SQLite raadt dat af; gebruik voor een team een PostgreSQL-server.</source>
        <translation>
Note: the archive is on a network drive. SQLite advises against this; for a team, use a PostgreSQL server.</translation>
    </message>
    <message>
        <source>De gekozen opname uit het archief verwijderen? Het beeld en zijn cijfers zijn daarna weg.</source>
        <translation>Delete the chosen recording from the archive? Its image and figures will be gone.</translation>
    </message>
    <message>
        <source>De %1 gekozen opnames uit het archief verwijderen? De beelden en hun cijfers zijn daarna weg.</source>
        <translation>Delete the %1 chosen recordings from the archive? Their images and figures will be gone.</translation>
    </message>
    <message>
        <source>De opname is niet verwijderd: %1</source>
        <translation>The recording was not deleted: %1</translation>
    </message>
</context>
<context>
    <name>veltrano::BandChart</name>
    <message>
        <source>Spanning (V)</source>
        <translation>Voltage (V)</translation>
    </message>
    <message>
        <source>Temperatuur (°C)</source>
        <translation>Temperature (°C)</translation>
    </message>
    <message>
        <source>Uren</source>
        <translation>Hours</translation>
    </message>
    <message>
        <source>Verdeling spanning</source>
        <translation>Voltage distribution</translation>
    </message>
    <message>
        <source>Verdeling temperatuur</source>
        <translation>Temperature distribution</translation>
    </message>
    <message>
        <source>%1: %2 uur (%3 %)</source>
        <translation>%1: %2 hours (%3 %)</translation>
    </message>
    <message>
        <source>Boven </source>
        <translation>Above </translation>
    </message>
    <message>
        <source>Tussen de grenzen</source>
        <translation>Between the limits</translation>
    </message>
    <message>
        <source>Onder </source>
        <translation>Below </translation>
    </message>
</context>
<context>
    <name>veltrano::ChartArea</name>
    <message>
        <source>Voortgang ophalen</source>
        <translation>Download progress</translation>
    </message>
    <message>
        <source>Voortgang wissen</source>
        <translation>Erase progress</translation>
    </message>
    <message>
        <source>Voortgang verwerken</source>
        <translation>Processing progress</translation>
    </message>
    <message>
        <source>Voortgang exporteren</source>
        <translation>Export progress</translation>
    </message>
    <message>
        <source>Annuleren</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Het exporteren afbreken; een bestaand bestand blijft zoals het was</source>
        <translation>Stop the export; an existing file stays as it was</translation>
    </message>
    <message>
        <source>Grafiek spanning en temperatuur</source>
        <translation>Chart of voltage and temperature</translation>
    </message>
    <message>
        <source>Spanning en temperatuur tegen de tijd, met de vier grenzen. Pijl links en rechts: vorige en volgende tijdeenheid; Home: eerste tijdeenheid; Escape: de hele opname.</source>
        <translation>Voltage and temperature against time, with the four limits. Left and right arrow: previous and next time unit; Home: first time unit; Escape: the whole recording.</translation>
    </message>
    <message>
        <source>Lijn %1 in de grafiek tonen</source>
        <translation>Show line %1 in the chart</translation>
    </message>
    <message>
        <source>Notitie toevoegen…</source>
        <translation>Add note…</translation>
    </message>
    <message>
        <source>Notitie over de meetlijnen…</source>
        <translation>Note over the measuring lines…</translation>
    </message>
</context>
<context>
    <name>veltrano::ChartPicture</name>
    <message>
        <source>Een afbeelding van de grafiek wordt opgeslagen als PNG, SVG of PDF: kies een naam die eindigt op .png, .svg of .pdf.</source>
        <translation>A picture of the chart is saved as PNG, SVG or PDF: choose a name that ends in .png, .svg or .pdf.</translation>
    </message>
    <message>
        <source>de afbeelding kan niet worden getekend</source>
        <translation>the picture cannot be drawn</translation>
    </message>
    <message>
        <source>Grafiek</source>
        <translation>Chart</translation>
    </message>
</context>
<context>
    <name>veltrano::ChartPlot</name>
    <message>
        <source>Spanning (V)</source>
        <translation>Voltage (V)</translation>
    </message>
    <message>
        <source>temperatuur (°C)</source>
        <translation>temperature (°C)</translation>
    </message>
</context>
<context>
    <name>veltrano::ChartView</name>
    <message>
        <source>Markers</source>
        <translation>Markers</translation>
    </message>
    <message>
        <source>Kloktijd</source>
        <translation>Clock time</translation>
    </message>
</context>
<context>
    <name>veltrano::CommandLine</name>
    <message>
        <source>Veltrano: haalt de metingen van een QLO batterijlogger op, opent en bewaart geheugenbeelden, en toont de calamiteiten en de grafiek.</source>
        <translation>Veltrano: downloads the measurements of a QLO battery logger, opens and saves memory images, and shows the events and the chart.</translation>
    </message>
    <message>
        <source>bestand</source>
        <translation>file</translation>
    </message>
    <message>
        <source>Een opgeslagen geheugenbeeld om te openen.</source>
        <translation>A saved memory image to open.</translation>
    </message>
    <message>
        <source>[bestand]</source>
        <translation>[file]</translation>
    </message>
    <message>
        <source>Geef hoogstens één bestand op.
</source>
        <translation>Give at most one file.
</translation>
    </message>
</context>
<context>
    <name>veltrano::ComparisonTab</name>
    <message>
        <source>Vergelijken met…</source>
        <translation>Compare with…</translation>
    </message>
    <message>
        <source>Uit het archief…</source>
        <translation>From the archive…</translation>
    </message>
    <message>
        <source>Vergelijking sluiten</source>
        <translation>Close comparison</translation>
    </message>
    <message>
        <source>Een geheugenbeeld over de getoonde opname leggen</source>
        <translation>Lay a memory image over the recording shown</translation>
    </message>
    <message>
        <source>Het archief openen: “Vergelijken” legt de gekozen opname over de getoonde</source>
        <translation>Open the archive: “Compare” lays the chosen recording over the one shown</translation>
    </message>
    <message>
        <source>vanaf de start</source>
        <translation>from the start</translation>
    </message>
    <message>
        <source>op kloktijd</source>
        <translation>by clock time</translation>
    </message>
    <message>
        <source>Uitlijning van de vergelijking</source>
        <translation>Alignment of the comparison</translation>
    </message>
    <message>
        <source>Uitlijning</source>
        <translation>Alignment</translation>
    </message>
    <message>
        <source>Grootheid</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Verschil</source>
        <translation>Difference</translation>
    </message>
    <message>
        <source>Vergelijking</source>
        <translation>Comparison</translation>
    </message>
    <message>
        <source>Gemiddelden per dag</source>
        <translation>Averages per day</translation>
    </message>
    <message>
        <source>dag</source>
        <translation>day</translation>
    </message>
    <message>
        <source>Spanning (V)</source>
        <translation>Voltage (V)</translation>
    </message>
    <message>
        <source>Temperatuur (°C)</source>
        <translation>Temperature (°C)</translation>
    </message>
    <message>
        <source>Spanning A</source>
        <translation>Voltage A</translation>
    </message>
    <message>
        <source>Spanning B</source>
        <translation>Voltage B</translation>
    </message>
    <message>
        <source>Temperatuur A</source>
        <translation>Temperature A</translation>
    </message>
    <message>
        <source>Temperatuur B</source>
        <translation>Temperature B</translation>
    </message>
    <message>
        <source>B: %1 wordt verwerkt…</source>
        <translation>B: processing %1…</translation>
    </message>
    <message>
        <source>periode</source>
        <translation>period</translation>
    </message>
    <message>
        <source>Geen vergelijking.</source>
        <translation>No comparison.</translation>
    </message>
</context>
<context>
    <name>veltrano::ConfigurationWindow</name>
    <message>
        <source>Spanning per rij, temperatuur per kolom</source>
        <translation>Voltage per row, temperature per column</translation>
    </message>
    <message>
        <source>Temperatuur %1</source>
        <translation>Temperature %1</translation>
    </message>
    <message>
        <source>Spanning %1</source>
        <translation>Voltage %1</translation>
    </message>
    <message>
        <source>Configureren</source>
        <translation>Configure</translation>
    </message>
    <message>
        <source> Temperatuur meetintervallen</source>
        <translation> Temperature measuring intervals</translation>
    </message>
    <message>
        <source> Spanning meetintervallen</source>
        <translation> Voltage measuring intervals</translation>
    </message>
    <message>
        <source>Opnameduur</source>
        <translation>Recording duration</translation>
    </message>
    <message>
        <source>Hoe lang de QLO opneemt met elk paar meetintervallen, in de gekozen tijdeenheid; de rijen zijn de spanning, de kolommen de temperatuur</source>
        <translation>How long the QLO records with each pair of measuring intervals, in the chosen time unit; the rows are the voltage, the columns the temperature</translation>
    </message>
    <message>
        <source>Temperatuur</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>Spanning</source>
        <translation>Voltage</translation>
    </message>
    <message>
        <source>Tijdeenheid</source>
        <translation>Time unit</translation>
    </message>
    <message>
        <source> Meetinterval spanning</source>
        <translation> Voltage measuring interval</translation>
    </message>
    <message>
        <source> Meetinterval temperatuur</source>
        <translation> Temperature measuring interval</translation>
    </message>
    <message>
        <source>Meetintervallen instellen</source>
        <translation>Set measuring intervals</translation>
    </message>
</context>
<context>
    <name>veltrano::CsvWriter</name>
    <message>
        <source>te weinig geheugen</source>
        <translation>out of memory</translation>
    </message>
</context>
<context>
    <name>veltrano::DayTable</name>
    <message>
        <source>datum</source>
        <translation>date</translation>
    </message>
    <message>
        <source>spanningsmetingen</source>
        <translation>voltage samples</translation>
    </message>
    <message>
        <source>min spanning</source>
        <translation>min voltage</translation>
    </message>
    <message>
        <source>tijd min spanning</source>
        <translation>time min voltage</translation>
    </message>
    <message>
        <source>max spanning</source>
        <translation>max voltage</translation>
    </message>
    <message>
        <source>tijd max spanning</source>
        <translation>time max voltage</translation>
    </message>
    <message>
        <source>gemiddelde spanning</source>
        <translation>average voltage</translation>
    </message>
    <message>
        <source>temperatuurmetingen</source>
        <translation>temperature samples</translation>
    </message>
    <message>
        <source>min temperatuur</source>
        <translation>min temperature</translation>
    </message>
    <message>
        <source>tijd min temperatuur</source>
        <translation>time min temperature</translation>
    </message>
    <message>
        <source>max temperatuur</source>
        <translation>max temperature</translation>
    </message>
    <message>
        <source>tijd max temperatuur</source>
        <translation>time max temperature</translation>
    </message>
    <message>
        <source>gemiddelde temperatuur</source>
        <translation>average temperature</translation>
    </message>
    <message>
        <source>calamiteiten</source>
        <translation>events</translation>
    </message>
</context>
<context>
    <name>veltrano::DesktopSeams</name>
    <message>
        <source>Tekst van de notitie:</source>
        <translation>Note text:</translation>
    </message>
    <message>
        <source>Tekst van de notitie</source>
        <translation>Note text</translation>
    </message>
</context>
<context>
    <name>veltrano::DoNotUnplugNotice</name>
    <message>
        <source>Configureren gestart. Koppel de QLO niet los</source>
        <translation>Configuration started. Do not unplug the QLO</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>veltrano::EventKind</name>
    <message>
        <source>overspanning</source>
        <translation>overvoltage</translation>
    </message>
    <message>
        <source>onderspanning</source>
        <translation>undervoltage</translation>
    </message>
    <message>
        <source>overtemperatuur</source>
        <translation>over-temperature</translation>
    </message>
    <message>
        <source>ondertemperatuur</source>
        <translation>under-temperature</translation>
    </message>
</context>
<context>
    <name>veltrano::EventTable</name>
    <message>
        <source>Alle soorten</source>
        <translation>All kinds</translation>
    </message>
    <message>
        <source>Soort</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Calamiteiten</source>
        <translation>Events</translation>
    </message>
    <message>
        <source>Soort calamiteit</source>
        <translation>Event kind</translation>
    </message>
</context>
<context>
    <name>veltrano::EventTableModel</name>
    <message>
        <source>Nummer</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Soort</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Hoeveelste</source>
        <translation>Ordinal</translation>
    </message>
    <message>
        <source>Begin</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Begin (%1)</source>
        <translation>Start (%1)</translation>
    </message>
    <message>
        <source>Duur</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>Gemiddelde</source>
        <translation>Average</translation>
    </message>
    <message>
        <source>Extreem</source>
        <translation>Extreme</translation>
    </message>
</context>
<context>
    <name>veltrano::ExportActions</name>
    <message>
        <source>CSV-bestand (*.csv)</source>
        <translation>CSV file (*.csv)</translation>
    </message>
    <message>
        <source>PDF-document (*.pdf)</source>
        <translation>PDF document (*.pdf)</translation>
    </message>
    <message>
        <source>PNG-afbeelding (*.png)</source>
        <translation>PNG image (*.png)</translation>
    </message>
    <message>
        <source>SVG-tekening (*.svg)</source>
        <translation>SVG drawing (*.svg)</translation>
    </message>
    <message>
        <source>De temperaturen komen in &quot;%1&quot;, dat al bestaat. Vervangen?</source>
        <translation>The temperatures go into &quot;%1&quot;, which already exists. Replace it?</translation>
    </message>
</context>
<context>
    <name>veltrano::ExportRun</name>
    <message>
        <source>te weinig geheugen</source>
        <translation>not enough memory</translation>
    </message>
</context>
<context>
    <name>veltrano::Exports</name>
    <message>
        <source>Schrijven is mislukt: %1</source>
        <translation>Writing failed: %1</translation>
    </message>
</context>
<context>
    <name>veltrano::FilterFields</name>
    <message>
        <source>Overspanning</source>
        <translation>Overvoltage</translation>
    </message>
    <message>
        <source>Onderspanning</source>
        <translation>Undervoltage</translation>
    </message>
    <message>
        <source>Temperatuur bovengrens</source>
        <translation>Temperature upper limit</translation>
    </message>
    <message>
        <source>Temperatuur ondergrens</source>
        <translation>Temperature lower limit</translation>
    </message>
    <message>
        <source>Tijdfilter spanning</source>
        <translation>Voltage time filter</translation>
    </message>
    <message>
        <source>Tijdfilter temperatuur</source>
        <translation>Temperature time filter</translation>
    </message>
</context>
<context>
    <name>veltrano::Intervals</name>
    <message>
        <source>minuten</source>
        <translation>minutes</translation>
    </message>
    <message>
        <source>Spanningmeetinterval</source>
        <translation>Voltage measuring interval</translation>
    </message>
    <message>
        <source>seconden</source>
        <translation>seconds</translation>
    </message>
    <message>
        <source>Temperatuurmeetinterval</source>
        <translation>Temperature measuring interval</translation>
    </message>
    <message>
        <source>Snelmeten</source>
        <translation>Fast measuring</translation>
    </message>
    <message>
        <source>seconde</source>
        <translation>second</translation>
    </message>
    <message>
        <source>minuut</source>
        <translation>minute</translation>
    </message>
    <message>
        <source>1,875/sec</source>
        <translation>1.875/sec</translation>
    </message>
    <message>
        <source>0,9375/sec</source>
        <translation>0.9375/sec</translation>
    </message>
    <message>
        <source>0.1875/sec</source>
        <translation>0.1875/sec</translation>
    </message>
    <message>
        <source>0,09375/sec</source>
        <translation>0.09375/sec</translation>
    </message>
    <message>
        <source>0,046875/sec</source>
        <translation>0.046875/sec</translation>
    </message>
    <message>
        <source>0,03125/sec</source>
        <translation>0.03125/sec</translation>
    </message>
</context>
<context>
    <name>veltrano::MeasuringStatistics</name>
    <message>
        <source>: geen metingen</source>
        <translation>: no samples</translation>
    </message>
    <message>
        <source> u</source>
        <translation> h</translation>
    </message>
    <message>
        <source> metingen, min </source>
        <translation> samples, min </translation>
    </message>
    <message>
        <source>, max </source>
        <translation>, max </translation>
    </message>
    <message>
        <source>, gem. </source>
        <translation>, avg. </translation>
    </message>
    <message>
        <source>, boven </source>
        <translation>, above </translation>
    </message>
    <message>
        <source>, onder </source>
        <translation>, below </translation>
    </message>
    <message>
        <source>Meetlijnen</source>
        <translation>Measuring lines</translation>
    </message>
    <message>
        <source>Tussen de twee meetlijnen: de tijd, en voor spanning en temperatuur het aantal metingen, de laagste, hoogste en gemiddelde waarde en de uren boven de bovengrens en onder de ondergrens</source>
        <translation>Between the two measuring lines: the time, and for voltage and temperature the number of samples, the lowest, highest and average value and the hours above the upper limit and below the lower limit</translation>
    </message>
    <message>
        <source>Spanning</source>
        <translation>Voltage</translation>
    </message>
    <message>
        <source>Temperatuur</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>Spanning (vergelijking)</source>
        <translation>Voltage (comparison)</translation>
    </message>
    <message>
        <source>Temperatuur (vergelijking)</source>
        <translation>Temperature (comparison)</translation>
    </message>
</context>
<context>
    <name>veltrano::MemoryImage</name>
    <message>
        <source>Kan bestand &quot;%1&quot; niet openen: het is een map.</source>
        <translation>Cannot open file &quot;%1&quot;: it is a folder.</translation>
    </message>
    <message>
        <source>Kan bestand &quot;%1&quot; niet openen: %2</source>
        <translation>Cannot open file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Leesfout in bestand &quot;%1&quot;: het bestand bevat %2 bytes, een geheugenbeeld is %3 bytes. Er is niets ingelezen.</source>
        <translation>Read error in file &quot;%1&quot;: the file holds %2 bytes, a memory image is %3 bytes. Nothing was read.</translation>
    </message>
</context>
<context>
    <name>veltrano::NavigationBox</name>
    <message>
        <source>Grafiek navigatie</source>
        <translation>Chart navigation</translation>
    </message>
    <message>
        <source>Uitzoomen</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>Ga naar</source>
        <translation>Go to</translation>
    </message>
    <message>
        <source>Vanaf</source>
        <translation>From</translation>
    </message>
    <message>
        <source>Tot</source>
        <translation>To</translation>
    </message>
    <message>
        <source>Ga naar Calamiteit</source>
        <translation>Go to event</translation>
    </message>
    <message>
        <source>Vorige</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>Volgende</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Calamiteit nummer</source>
        <translation>Event number</translation>
    </message>
    <message>
        <source>Eerste tijdeenheid in de grafiek</source>
        <translation>First time unit in the chart</translation>
    </message>
    <message>
        <source>Vorige tijdeenheid in de grafiek</source>
        <translation>Previous time unit in the chart</translation>
    </message>
    <message>
        <source>Volgende tijdeenheid in de grafiek</source>
        <translation>Next time unit in the chart</translation>
    </message>
    <message>
        <source>De hele opname in de grafiek</source>
        <translation>The whole recording in the chart</translation>
    </message>
    <message>
        <source>De grafiek van Vanaf tot Tot</source>
        <translation>The chart from From to To</translation>
    </message>
    <message>
        <source>De calamiteit met dit nummer in de grafiek</source>
        <translation>The event with this number in the chart</translation>
    </message>
    <message>
        <source>Vorige calamiteit in de grafiek</source>
        <translation>Previous event in the chart</translation>
    </message>
    <message>
        <source>Volgende calamiteit in de grafiek</source>
        <translation>Next event in the chart</translation>
    </message>
    <message>
        <source>Vul een datum en tijd in: dd-MM-jjjj uu:mm:ss</source>
        <translation>Enter a date and time: dd-MM-yyyy hh:mm:ss</translation>
    </message>
    <message>
        <source>Vul een getal in</source>
        <translation>Enter a number</translation>
    </message>
    <message>
        <source>Vanaf waarde moet kleiner zijn dan de tot waarde</source>
        <translation>The From value must be less than the To value</translation>
    </message>
    <message>
        <source>Voer een calamiteitnummer in. Zie calamiteiten overzicht</source>
        <translation>Enter an event number. See the event report</translation>
    </message>
    <message>
        <source>Geen calamiteit</source>
        <translation>No event</translation>
    </message>
    <message>
        <source>Start vanaf 0</source>
        <translation>Start from 0</translation>
    </message>
    <message>
        <source>Eerste seconde</source>
        <translation>First second</translation>
    </message>
    <message>
        <source>Vorige seconde</source>
        <translation>Previous second</translation>
    </message>
    <message>
        <source>Volgende seconde</source>
        <translation>Next second</translation>
    </message>
    <message>
        <source>Eerste minuut</source>
        <translation>First minute</translation>
    </message>
    <message>
        <source>Vorige minuut</source>
        <translation>Previous minute</translation>
    </message>
    <message>
        <source>Volgende minuut</source>
        <translation>Next minute</translation>
    </message>
    <message>
        <source>Eerste uur</source>
        <translation>First hour</translation>
    </message>
    <message>
        <source>Vorige uur</source>
        <translation>Previous hour</translation>
    </message>
    <message>
        <source>Volgende uur</source>
        <translation>Next hour</translation>
    </message>
    <message>
        <source>Eerste dag</source>
        <translation>First day</translation>
    </message>
    <message>
        <source>Vorige dag</source>
        <translation>Previous day</translation>
    </message>
    <message>
        <source>Volgende dag</source>
        <translation>Next day</translation>
    </message>
    <message>
        <source>Eerste week</source>
        <translation>First week</translation>
    </message>
    <message>
        <source>Vorige week</source>
        <translation>Previous week</translation>
    </message>
    <message>
        <source>Volgende week</source>
        <translation>Next week</translation>
    </message>
</context>
<context>
    <name>veltrano::NoteTableModel</name>
    <message>
        <source>Begin</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Eind</source>
        <translation>End</translation>
    </message>
    <message>
        <source>Tekst</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Auteur</source>
        <translation>Author</translation>
    </message>
    <message>
        <source>Geschreven</source>
        <translation>Written</translation>
    </message>
</context>
<context>
    <name>veltrano::NotesTab</name>
    <message>
        <source>Notitie toevoegen…</source>
        <translation>Add note…</translation>
    </message>
    <message>
        <source>Bewerken…</source>
        <translation>Edit…</translation>
    </message>
    <message>
        <source>Verwijderen</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Notities</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Een notitie over de meetlijnen, of bij het midden van de grafiek</source>
        <translation>A note over the measuring lines, or at the middle of the chart</translation>
    </message>
</context>
<context>
    <name>veltrano::NumberKeyFilter</name>
    <message>
        <source>Alleen toegestaan aan het begin van een nummer: -</source>
        <translation>Only allowed at the start of a number: -</translation>
    </message>
</context>
<context>
    <name>veltrano::OverviewStrip</name>
    <message>
        <source>Overzicht</source>
        <translation>Overview</translation>
    </message>
    <message>
        <source>De spanning van de hele opname met de calamiteiten; het kader is het deel dat de grafiek toont. Klikken of slepen verplaatst het, het wiel zoomt, links en rechts schuiven het.</source>
        <translation>The voltage of the whole recording with the events; the frame is the part the chart shows. Clicking or dragging moves it, the wheel zooms, left and right move it.</translation>
    </message>
</context>
<context>
    <name>veltrano::Processing</name>
    <message>
        <source>Vul bij &quot;%1&quot; een getal in.</source>
        <translation>Enter a number in &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; bij &quot;%2&quot; is geen geldig getal. Vul een getal in, bijvoorbeeld %3.</source>
        <translation>&quot;%1&quot; in &quot;%2&quot; is not a valid number. Enter a number, for example %3.</translation>
    </message>
    <message>
        <source>Onbekende eenheid van het tijdfilter.</source>
        <translation>Unknown unit of the time filter.</translation>
    </message>
    <message>
        <source>Geen metingen</source>
        <translation>No samples</translation>
    </message>
    <message>
        <source>Onbekende tijdeenheid.</source>
        <translation>Unknown time unit.</translation>
    </message>
</context>
<context>
    <name>veltrano::ProcessingRun</name>
    <message>
        <source>Verwerken is mislukt: %1</source>
        <translation>Processing failed: %1</translation>
    </message>
</context>
<context>
    <name>veltrano::RangeStatistics</name>
    <message>
        <source> d</source>
        <translation> d</translation>
    </message>
    <message>
        <source> u</source>
        <translation> h</translation>
    </message>
    <message>
        <source> m</source>
        <translation> m</translation>
    </message>
    <message>
        <source> s</source>
        <translation> s</translation>
    </message>
</context>
<context>
    <name>veltrano::Report</name>
    <message>
        <source> dagen </source>
        <translation> days </translation>
    </message>
    <message>
        <source> uren </source>
        <translation> hours </translation>
    </message>
    <message>
        <source> minuten </source>
        <translation> minutes </translation>
    </message>
    <message>
        <source> seconden </source>
        <translation> seconds </translation>
    </message>
    <message>
        <source> Volt</source>
        <translation> V</translation>
    </message>
    <message>
        <source>Hoeveelste overspanning	</source>
        <translation>Overvoltage number	</translation>
    </message>
    <message>
        <source>Moment van overspanning	</source>
        <translation>Time of overvoltage	</translation>
    </message>
    <message>
        <source>Duur van de overspanning	</source>
        <translation>Duration of the overvoltage	</translation>
    </message>
    <message>
        <source>Gemiddelde overspanning	</source>
        <translation>Average overvoltage	</translation>
    </message>
    <message>
        <source>Hoogste spanning	</source>
        <translation>Highest voltage	</translation>
    </message>
    <message>
        <source>Hoeveelste onderspanning	</source>
        <translation>Undervoltage number	</translation>
    </message>
    <message>
        <source>Moment van onderspanning	</source>
        <translation>Time of undervoltage	</translation>
    </message>
    <message>
        <source>Duur van de onderspanning	</source>
        <translation>Duration of the undervoltage	</translation>
    </message>
    <message>
        <source>Gemiddelde onderspanning	</source>
        <translation>Average undervoltage	</translation>
    </message>
    <message>
        <source>Laagste spanning	</source>
        <translation>Lowest voltage	</translation>
    </message>
    <message>
        <source>Hoeveelste overtemperatuur	</source>
        <translation>Over-temperature number	</translation>
    </message>
    <message>
        <source>Moment van overtemperatuur	</source>
        <translation>Time of over-temperature	</translation>
    </message>
    <message>
        <source>Duur van de overtemperatuur	</source>
        <translation>Duration of the over-temperature	</translation>
    </message>
    <message>
        <source>Gemiddelde overtemperatuur	</source>
        <translation>Average over-temperature	</translation>
    </message>
    <message>
        <source>Hoogste temperatuur	</source>
        <translation>Highest temperature	</translation>
    </message>
    <message>
        <source>Hoeveelste ondertemperatuur	</source>
        <translation>Under-temperature number	</translation>
    </message>
    <message>
        <source>Moment van ondertemperatuur	</source>
        <translation>Time of under-temperature	</translation>
    </message>
    <message>
        <source>Duur van ondertemperatuur	</source>
        <translation>Duration of the under-temperature	</translation>
    </message>
    <message>
        <source>gemiddelde ondertemperatuur	</source>
        <translation>Average under-temperature	</translation>
    </message>
    <message>
        <source>Laagste temperatuur	</source>
        <translation>Lowest temperature	</translation>
    </message>
    <message>
        <source>Gemiddelde temperatuur	</source>
        <translation>Average temperature	</translation>
    </message>
    <message>
        <source>Gemiddelde spanning	</source>
        <translation>Average voltage	</translation>
    </message>
    <message>
        <source>Calamiteit nummer	</source>
        <translation>Event number	</translation>
    </message>
    <message>
        <source>Aantal calamiteiten 	</source>
        <translation>Number of events 	</translation>
    </message>
    <message>
        <source>Periode gemeten vanaf %1 tot %2</source>
        <translation>Period measured from %1 to %2</translation>
    </message>
    <message>
        <source>Max spanning	</source>
        <translation>Max voltage	</translation>
    </message>
    <message>
        <source>Min spanning	</source>
        <translation>Min voltage	</translation>
    </message>
    <message>
        <source>geen metingen</source>
        <translation>no samples</translation>
    </message>
    <message>
        <source>Max temperatuur	</source>
        <translation>Max temperature	</translation>
    </message>
    <message>
        <source>Min temperatuur	</source>
        <translation>Min temperature	</translation>
    </message>
    <message>
        <source>%1 seconden</source>
        <translation>%1 seconds</translation>
    </message>
    <message>
        <source>%1 minuten</source>
        <translation>%1 minutes</translation>
    </message>
    <message>
        <source>%1 uren</source>
        <translation>%1 hours</translation>
    </message>
    <message>
        <source>%1 dagen</source>
        <translation>%1 days</translation>
    </message>
    <message>
        <source>%1 weken</source>
        <translation>%1 weeks</translation>
    </message>
</context>
<context>
    <name>veltrano::ReportPdf</name>
    <message>
        <source>Spanning per dag</source>
        <translation>Voltage per day</translation>
    </message>
    <message>
        <source>Temperatuur per dag</source>
        <translation>Temperature per day</translation>
    </message>
    <message>
        <source>Notities</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>pagina %1 van %2</source>
        <translation>page %1 of %2</translation>
    </message>
    <message>
        <source>Bron: </source>
        <translation>Source: </translation>
    </message>
    <message>
        <source>onbekend</source>
        <translation>unknown</translation>
    </message>
    <message>
        <source>Tijdeenheid </source>
        <translation>Time unit </translation>
    </message>
    <message>
        <source>Gemaakt op </source>
        <translation>Created on </translation>
    </message>
    <message>
        <source>rapport</source>
        <translation>report</translation>
    </message>
    <message>
        <source>het rapport kan niet worden getekend</source>
        <translation>the report cannot be drawn</translation>
    </message>
    <message>
        <source>Verdeling</source>
        <translation>Distribution</translation>
    </message>
</context>
<context>
    <name>veltrano::ResultColumn</name>
    <message>
        <source>Datum aansluiting</source>
        <translation>Connected on</translation>
    </message>
    <message>
        <source>Datum loskoppeling</source>
        <translation>Disconnected on</translation>
    </message>
    <message>
        <source>Calamiteiten overzicht</source>
        <translation>Event report</translation>
    </message>
    <message>
        <source>Per dag</source>
        <translation>Per day</translation>
    </message>
    <message>
        <source>Rapport</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>Calamiteiten</source>
        <translation>Events</translation>
    </message>
    <message>
        <source>Verdeling</source>
        <translation>Distribution</translation>
    </message>
    <message>
        <source>Notities</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Vergelijking</source>
        <translation>Comparison</translation>
    </message>
    <message>
        <source>Printen</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Grafiek</source>
        <translation>Chart</translation>
    </message>
    <message>
        <source>Over Veltrano</source>
        <translation>About Veltrano</translation>
    </message>
    <message>
        <source>De calamiteiten van de verwerkte opname en de samenvatting ervan</source>
        <translation>The events of the processed recording and their summary</translation>
    </message>
    <message>
        <source>Calamiteiten overzicht printen</source>
        <translation>Print the event report</translation>
    </message>
    <message>
        <source>Grafiek printen, na een afdrukvoorbeeld</source>
        <translation>Print the chart, after a print preview</translation>
    </message>
    <message>
        <source>Opent de pagina over Veltrano</source>
        <translation>Opens the page about Veltrano</translation>
    </message>
</context>
<context>
    <name>veltrano::RunReport</name>
    <message>
        <source>--pdf heeft een programma met vensters nodig</source>
        <translation>--pdf needs a program with windows</translation>
    </message>
</context>
<context>
    <name>veltrano::SafeSave</name>
    <message>
        <source>Kan bestand &quot;%1&quot; niet opslaan: %2</source>
        <translation>Cannot save file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>afgebroken</source>
        <translation>cancelled</translation>
    </message>
</context>
<context>
    <name>veltrano::SeriesLook</name>
    <message>
        <source>Spanning</source>
        <translation>Voltage</translation>
    </message>
    <message>
        <source>Temperatuur</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>Overspanning</source>
        <translation>Overvoltage</translation>
    </message>
    <message>
        <source>Onderspanning</source>
        <translation>Undervoltage</translation>
    </message>
    <message>
        <source>Overtemperatuur</source>
        <translation>Over-temperature</translation>
    </message>
    <message>
        <source>Ondertemperatuur</source>
        <translation>Under-temperature</translation>
    </message>
    <message>
        <source>Spanning (vergelijking)</source>
        <translation>Voltage (comparison)</translation>
    </message>
    <message>
        <source>Temperatuur (vergelijking)</source>
        <translation>Temperature (comparison)</translation>
    </message>
</context>
<context>
    <name>veltrano::Summary</name>
    <message>
        <source>Geen metingen</source>
        <translation>No samples</translation>
    </message>
    <message>
        <source>Geen afgesloten opname in het beeld</source>
        <translation>No closed recording in the image</translation>
    </message>
    <message>
        <source>bestand</source>
        <translation>file</translation>
    </message>
    <message>
        <source>status</source>
        <translation>status</translation>
    </message>
    <message>
        <source>spanningsmetingen</source>
        <translation>voltage samples</translation>
    </message>
    <message>
        <source>temperatuurmetingen</source>
        <translation>temperature samples</translation>
    </message>
    <message>
        <source>calamiteiten</source>
        <translation>events</translation>
    </message>
    <message>
        <source>overspanning</source>
        <translation>overvoltage</translation>
    </message>
    <message>
        <source>onderspanning</source>
        <translation>undervoltage</translation>
    </message>
    <message>
        <source>overtemperatuur</source>
        <translation>over-temperature</translation>
    </message>
    <message>
        <source>ondertemperatuur</source>
        <translation>under-temperature</translation>
    </message>
    <message>
        <source>gemiddelde spanning</source>
        <translation>average voltage</translation>
    </message>
    <message>
        <source>max spanning</source>
        <translation>max voltage</translation>
    </message>
    <message>
        <source>min spanning</source>
        <translation>min voltage</translation>
    </message>
    <message>
        <source>gemiddelde temperatuur</source>
        <translation>average temperature</translation>
    </message>
    <message>
        <source>max temperatuur</source>
        <translation>max temperature</translation>
    </message>
    <message>
        <source>min temperatuur</source>
        <translation>min temperature</translation>
    </message>
    <message>
        <source>spanningmeetinterval (s)</source>
        <translation>voltage measuring interval (s)</translation>
    </message>
    <message>
        <source>temperatuurmeetinterval (s)</source>
        <translation>temperature measuring interval (s)</translation>
    </message>
    <message>
        <source>duur (s)</source>
        <translation>duration (s)</translation>
    </message>
    <message>
        <source>uren boven overspanning</source>
        <translation>hours above overvoltage</translation>
    </message>
    <message>
        <source>uren tussen spanningsgrenzen</source>
        <translation>hours between voltage limits</translation>
    </message>
    <message>
        <source>uren onder onderspanning</source>
        <translation>hours below undervoltage</translation>
    </message>
    <message>
        <source>uren boven temperatuurbovengrens</source>
        <translation>hours above upper temperature limit</translation>
    </message>
    <message>
        <source>uren tussen temperatuurgrenzen</source>
        <translation>hours between temperature limits</translation>
    </message>
    <message>
        <source>uren onder temperatuurondergrens</source>
        <translation>hours below lower temperature limit</translation>
    </message>
</context>
<context>
    <name>veltrano::TimeUnits</name>
    <message>
        <source>seconde</source>
        <translation>second</translation>
    </message>
    <message>
        <source>seconden</source>
        <translation>seconds</translation>
    </message>
    <message>
        <source>minuut</source>
        <translation>minute</translation>
    </message>
    <message>
        <source>minuten</source>
        <translation>minutes</translation>
    </message>
    <message>
        <source>uur</source>
        <translation>hour</translation>
    </message>
    <message>
        <source>uren</source>
        <translation>hours</translation>
    </message>
    <message>
        <source>dag</source>
        <translation>day</translation>
    </message>
    <message>
        <source>dagen</source>
        <translation>days</translation>
    </message>
    <message>
        <source>week</source>
        <translation>week</translation>
    </message>
    <message>
        <source>weken</source>
        <translation>weeks</translation>
    </message>
    <message>
        <source>jaren</source>
        <translation>years</translation>
    </message>
</context>
<context>
    <name>veltrano::TopRow</name>
    <message>
        <source>Verbinden</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>Verbreken</source>
        <translation>Disconnect</translation>
    </message>
    <message>
        <source>Data ophalen</source>
        <translation>Download data</translation>
    </message>
    <message>
        <source>Data verwerken</source>
        <translation>Process data</translation>
    </message>
    <message>
        <source>Data openen</source>
        <translation>Open data</translation>
    </message>
    <message>
        <source>Geheugen wissen</source>
        <translation>Erase memory</translation>
    </message>
    <message>
        <source>Data opslaan</source>
        <translation>Save data</translation>
    </message>
    <message>
        <source>Configuratiescherm</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <source>Archief…</source>
        <translation>Archive…</translation>
    </message>
    <message>
        <source>Tijdfilter spanning eenheid</source>
        <translation>Voltage time filter unit</translation>
    </message>
    <message>
        <source>Tijdfilter temperatuur eenheid</source>
        <translation>Temperature time filter unit</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Taal</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>De taal van Veltrano; een andere taal geldt vanaf de volgende start.</source>
        <translation>The language of Veltrano; another language takes effect at the next start.</translation>
    </message>
    <message>
        <source>De taal verandert bij de volgende start van Veltrano.</source>
        <translation>The language changes the next time Veltrano starts.</translation>
    </message>
    <message>
        <source>Tijdeenheid</source>
        <translation>Time unit</translation>
    </message>
    <message>
        <source>Filter instellingen</source>
        <translation>Filter settings</translation>
    </message>
    <message>
        <source>Filters toepassen</source>
        <translation>Apply filters</translation>
    </message>
</context>
<context>
    <name>veltrano::UserSettings</name>
    <message>
        <source>Standaardwaarden herstellen</source>
        <translation>Restore defaults</translation>
    </message>
    <message>
        <source>Geen van de onthouden instellingen kon worden gebruikt; Veltrano begint met de standaardwaarden.
Instellingenbestand: %1</source>
        <translation>None of the remembered settings could be used; Veltrano starts with the default values.
Settings file: %1</translation>
    </message>
</context>
<context>
    <name>veltrano::exporttext</name>
    <message>
        <source>Grafiek opslaan als afbeelding…</source>
        <translation>Save chart as image…</translation>
    </message>
    <message>
        <source>Spanning exporteren (CSV)…</source>
        <translation>Export voltage (CSV)…</translation>
    </message>
    <message>
        <source>Temperatuur exporteren (CSV)…</source>
        <translation>Export temperature (CSV)…</translation>
    </message>
    <message>
        <source>Calamiteiten exporteren (CSV)…</source>
        <translation>Export events (CSV)…</translation>
    </message>
    <message>
        <source>Rapport opslaan als PDF…</source>
        <translation>Save report as PDF…</translation>
    </message>
    <message>
        <source>Per dag exporteren (CSV)…</source>
        <translation>Export per day (CSV)…</translation>
    </message>
    <message>
        <source>Verdeling exporteren (CSV)…</source>
        <translation>Export distribution (CSV)…</translation>
    </message>
    <message>
        <source>Bereik exporteren (CSV)…</source>
        <translation>Export range (CSV)…</translation>
    </message>
</context>
<context>
    <name>veltrano::linktext</name>
    <message>
        <source>QLO niet verbonden</source>
        <translation>QLO not connected</translation>
    </message>
    <message>
        <source>QLO verbonden</source>
        <translation>QLO connected</translation>
    </message>
    <message>
        <source>Data klaar voor verwerken</source>
        <translation>Data ready for processing</translation>
    </message>
    <message>
        <source>Weet u zeker dat u het flash geheugen wilt wissen?</source>
        <translation>Are you sure you want to erase the flash memory?</translation>
    </message>
    <message>
        <source>Wissen gelukt</source>
        <translation>Erase successful</translation>
    </message>
    <message>
        <source>Het veranderen van de meetintervallen zal resulteren in dat de gelogde data verloren gaat. Sla de gelogde data op wilt u dit behouden. Doorgaan met de meetintervallen veranderen?</source>
        <translation>Changing the measuring intervals will cause the logged data to be lost. Save the logged data if you want to keep it. Continue changing the measuring intervals?</translation>
    </message>
    <message>
        <source>Cancel pressed</source>
        <translation>Cancel pressed</translation>
    </message>
    <message>
        <source>Meetintervallen instellen gelukt</source>
        <translation>Measuring intervals set successfully</translation>
    </message>
    <message>
        <source>nl_NL</source>
        <comment>locale of the byte count</comment>
        <translation>en_GB</translation>
    </message>
    <message>
        <source>De QLO stuurde meer data dan het geheugenbeeld kan bevatten. De bytes na de eerste %1 zijn niet opgeslagen.</source>
        <translation>The QLO sent more data than the memory image can hold. The bytes after the first %1 have not been saved.</translation>
    </message>
    <message>
        <source>Het ophalen van de data is afgebroken. Er zijn %1 bytes ontvangen; die blijven bewaard en kunnen worden verwerkt en opgeslagen.</source>
        <translation>The download was broken off. %1 bytes were received; they are kept and can be processed and saved.</translation>
    </message>
    <message>
        <source>Het wissen is afgebroken: de QLO heeft niet gemeld dat het geheugen gewist is.</source>
        <translation>Erasing was broken off: the QLO did not report that the memory was erased.</translation>
    </message>
    <message>
        <source>Het instellen van de meetintervallen is afgebroken: de QLO heeft niet gemeld dat het gelukt is.</source>
        <translation>Setting the measuring intervals was broken off: the QLO did not report that it succeeded.</translation>
    </message>
    <message>
        <source>Het wissen is afgebroken: de QLO heeft niet binnen een minuut gemeld dat het geheugen gewist is. Probeer het opnieuw.</source>
        <translation>Erasing was broken off: the QLO did not report within a minute that the memory was erased. Please try again.</translation>
    </message>
    <message>
        <source>Het instellen van de meetintervallen is afgebroken: de QLO heeft niet binnen een minuut gemeld dat het gelukt is. Probeer het opnieuw.</source>
        <translation>Setting the measuring intervals was broken off: the QLO did not report within a minute that it succeeded. Please try again.</translation>
    </message>
    <message>
        <source>Kan poort %1 niet openen: %2</source>
        <translation>Cannot open port %1: %2</translation>
    </message>
</context>
<context>
    <name>veltrano::main</name>
    <message>
        <source>veltrano: kan het venster niet openen: er is geen beeldscherm (DISPLAY of WAYLAND_DISPLAY is niet gezet of niet bereikbaar).
</source>
        <translation>veltrano: cannot open the window: there is no display (DISPLAY or WAYLAND_DISPLAY is not set or not reachable).
</translation>
    </message>
</context>
<context>
    <name>veltrano::windowtext</name>
    <message>
        <source>Data verwerkt</source>
        <translation>Data processed</translation>
    </message>
    <message>
        <source>Het geheugenbeeld bevat geen opname: er is geen begin van een meting gevonden (bijvoorbeeld een gewiste QLO of een leeg geheugenbeeld). Er is niets verwerkt.</source>
        <translation>The memory image holds no recording: no start of a measurement was found (for example an erased QLO or an empty memory image). Nothing was processed.</translation>
    </message>
    <message>
        <source>De opname in het geheugenbeeld is niet afgesloten: er is geen einde van een meting gevonden. Er is geen samenvatting gemaakt.</source>
        <translation>The recording in the memory image is not closed: no end of a measurement was found. No summary was made.</translation>
    </message>
    <message>
        <source>Er wordt nog data van de QLO opgehaald. Open het bestand als het ophalen klaar is, of verbreek eerst de verbinding.</source>
        <translation>Data is still being downloaded from the QLO. Open the file when the download has finished, or disconnect first.</translation>
    </message>
    <message>
        <source>De opgehaalde data is nog niet opgeslagen en gaat verloren. Doorgaan zonder op te slaan?</source>
        <translation>The downloaded data has not been saved and will be lost. Continue without saving?</translation>
    </message>
    <message>
        <source>De opgehaalde data is nog niet opgeslagen. Na het wissen staat die data alleen nog in Veltrano. Doorgaan zonder op te slaan?</source>
        <translation>The downloaded data has not been saved. After erasing, that data exists only in Veltrano. Continue without saving?</translation>
    </message>
    <message>
        <source>De informatiepagina kan niet worden geopend.</source>
        <translation>The information page cannot be opened.</translation>
    </message>
    <message>
        <source>Deze Veltrano werkt zonder archief.</source>
        <translation>This Veltrano works without an archive.</translation>
    </message>
    <message>
        <source>De download is niet in het archief bewaard: %1
Sla de data op met &quot;Data opslaan&quot; om haar te bewaren.</source>
        <translation>The download was not kept in the archive: %1
Save the data with &quot;Save data&quot; to keep it.</translation>
    </message>
    <message>
        <source>Het archief van het team is niet bereikbaar. De download is in het lokale archief bewaard (%1); kopieer hem later met veltrano-report --copy-to.</source>
        <translation>The team&apos;s archive cannot be reached. The download was kept in the local archive (%1); copy it later with veltrano-report --copy-to.</translation>
    </message>
    <message>
        <source>Er is geen geheugenbeeld om aan het archief toe te voegen: haal eerst data op of open een bestand.</source>
        <translation>There is no memory image to add to the archive: download data or open a file first.</translation>
    </message>
    <message>
        <source>Het geheugenbeeld is aan het archief toegevoegd.</source>
        <translation>The memory image has been added to the archive.</translation>
    </message>
    <message>
        <source>Het geheugenbeeld stond al in het archief; het archief blijft zoals het is.</source>
        <translation>The memory image was already in the archive; the archive stays as it is.</translation>
    </message>
    <message>
        <source>Het geheugenbeeld is niet aan het archief toegevoegd: %1</source>
        <translation>The memory image was not added to the archive: %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is niet aan het archief toegevoegd: %2</source>
        <translation>&quot;%1&quot; was not added to the archive: %2</translation>
    </message>
    <message>
        <source>De notitie is niet bewaard: %1</source>
        <translation>The note was not saved: %1</translation>
    </message>
    <message>
        <source>De notities zijn niet te lezen: %1</source>
        <translation>The notes cannot be read: %1</translation>
    </message>
    <message>
        <source>Notitie bij %1</source>
        <translation>Note at %1</translation>
    </message>
    <message>
        <source>Notitie van %1 tot %2</source>
        <translation>Note from %1 to %2</translation>
    </message>
    <message>
        <source>Notitie bewerken</source>
        <translation>Edit note</translation>
    </message>
    <message>
        <source>De notitie „%1” verwijderen?</source>
        <translation>Remove the note “%1”?</translation>
    </message>
    <message>
        <source>%1 is niet te vergelijken: %2</source>
        <translation>%1 cannot be compared: %2</translation>
    </message>
    <message>
        <source>Verwerk eerst een opname; daarover komt de vergelijking.</source>
        <translation>Process a recording first; the comparison is drawn over it.</translation>
    </message>
</context>
</TS>

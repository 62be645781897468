/*
 * Tests the recording archive on one engine per run: a SQLite file, or a PostgreSQL database when
 * VELTRANO_TEST_POSTGRESQL holds its address. Helpers turn generated recordings into image files,
 * give them a provenance and matching processing settings, and flatten figures into text so that
 * what went in can be compared with what came out. Each data-driven test gets a single "place" row
 * from places(), and fresh() reads that row through QFETCH, so it may only be called from a test
 * whose _data function added that column. Cases that need a file skip on a server run, and server
 * cases skip without the variable. serial_ keeps every new file in a path of its own.
 */
#include <atomic>
#include <thread>

#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QUrlQuery>

#include "archive/archive.h"
#include "archive/imagepacking.h"
#include "processingfixture.h"
#include "recording/memoryimage.h"

using namespace veltrano;
using namespace veltrano::archive;
using namespace veltrano::testing;

namespace {

// The bytes of the image file of a generated image, as "Data opslaan" writes them.
QByteArray fileOf(const ImageBuilder& b) {
    MemoryImage image;
    const std::vector<std::uint8_t> bytes = b.image();
    // memcpy does no bounds check, so the generated image must not be larger than the memory image
    // it is copied into.
    std::memcpy(image.data(), bytes.data(), bytes.size());
    return image.fileBytes();
}

// A short recording whose voltages say which one it is.
QByteArray recordingFile(int which) {
    ImageBuilder b = minuteRecording();
    // The which * 0.1 step makes each first segment unique, so different numbers give different
    // bytes and hashes: recordingFile(2) starts with 30 minutes at 12.2 V, recordingFile(6) with
    // 12.6 V.
    b.voltage(12.0 + which * 0.1, 30).voltage(11.0, 120).voltage(12.5, 10).temperature(21);
    return fileOf(b.done());
}

// A recording of noise, which packs to a megabyte or more: adding it takes a while.
QByteArray noisyFile(quint32 seed) {
    ImageBuilder b = minuteRecording();
    for (int k = 0; k < 600000; ++k) {
        // A linear congruential step. The raw value takes the upper bits, (seed >> 16) % 600, so
        // it lies in 300..899. Each seed gives its own noise, and the same noise on every run.
        seed = seed * 1103515245u + 12345u;
        b.voltageRaw(int(300 + (seed >> 16) % 600));
    }
    return fileOf(b.done());
}

Provenance fileProvenance(const QString& name) {
    Provenance p;
    p.kind = SourceKind::File;
    p.name = name;
    // The time zone is given by name so the tests can check that the zone itself, and not only the
    // instant, survives storage.
    p.connectedOn = QDateTime(QDate(2016, 7, 18), QTime(23, 30), QTimeZone("Europe/Amsterdam"));
    p.disconnectedOn = p.connectedOn.addDays(3);
    p.addedBy = QStringLiteral("monteur");
    return p;
}

// Ties the processing period to the provenance's dates. Figures computed with these settings then
// match settingsText(settingsFor(e.provenance)) once the entry is read back.
ProcessingSettings settingsFor(const Provenance& p) {
    ProcessingSettings s = dutchSettings();
    s.periodStart = p.connectedOn;
    s.periodEnd = p.disconnectedOn;
    return s;
}

// Where the tests keep an archive: a SQLite file in a folder of their own, or with
// VELTRANO_TEST_POSTGRESQL set (the test's run under pg_virtualenv) a PostgreSQL database,
// emptied before each use.
struct Place {
    // Also used as the test row's name, "sqlite" or "postgresql".
    QString name;
    // Empty for SQLite: fresh() then makes a new file under dir_ instead of wiping a server.
    QString address;
};

QString serverAddress() {
    // Empty when the variable is unset. Every server-or-file choice in this file rests on that
    // emptiness.
    return qEnvironmentVariable("VELTRANO_TEST_POSTGRESQL");
}

void emptyServer(const QString& address) {
    // A connection of its own, "wipe". The inner block ends the query before the connection is
    // closed.
    QSqlDatabase db = addServerConnection(QUrl(address), QStringLiteral("wipe"));
    {
        QVERIFY(db.open());
        QSqlQuery q(db);
        // One statement drops every table of the schema, veltrano_schema included, so the next
        // Archive::open builds the schema anew on an empty database.
        QVERIFY(
            q.exec(QStringLiteral("DROP TABLE IF EXISTS notes, recording_bands, recording_days, "
                                  "figures, recordings, image_pieces, images, veltrano_schema")));
        db.close();
    }
    // QSqlDatabase::removeDatabase expects no handle to the connection to be left, so the last
    // copy is reset first.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("wipe"));
}

// Every figure as text, exact, to compare what went in with what came out.
QString figuresText(const RecordingFigures& f) {
    // The summary row is written in the C locale, so the text does not depend on the machine
    // running the test.
    QStringList t{QString::number(f.processingVersion), f.settings,
                  summaryRow(QStringLiteral("x"), f.summary, QLocale::c())};
    // Seventeen significant digits print a double exactly. Even a last-bit difference in a stored
    // figure therefore shows up as a text difference.
    const auto n = [](double v) { return QString::number(v, 'g', 17); };
    for (const DayRow& d : f.days) {
        t << d.date.toString(Qt::ISODate) << QString::number(d.events);
        // For voltage and then temperature: the count, the minimum and its time, the maximum and
        // its time, and the sum.
        for (const DayFigures* g : {&d.voltage, &d.temperature})
            t << QString::number(g->count) << n(g->min) << g->minTime.toString() << n(g->max)
              << g->maxTime.toString() << n(g->sum);
    }
    for (const BandTable* b : {&f.voltageBands, &f.temperatureBands}) {
        // Each band table's layout comes first (band width in hundredths, first band, seconds
        // above, between and below), then every band's samples and seconds.
        t << QString::number(b->hundredthsPerBand) << QString::number(b->firstBand)
          << n(b->secondsAbove) << n(b->secondsBetween) << n(b->secondsBelow);
        for (const Band& band : b->bands)
            t << QString::number(band.samples) << n(band.seconds);
    }
    return t.join(QLatin1Char('|'));
}

} // namespace

// Needed for QTest::addColumn<Place> and QFETCH(Place, ...) to accept the struct.
Q_DECLARE_METATYPE(Place)

class TestArchive : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Counts up across all tests, so each SQLite archive or copy gets a path of its own inside
    // dir_.
    int serial_ = 0;

    // An empty archive at the row's place.
    std::unique_ptr<Archive> fresh() {
        // Fails unless the current test's data has a "place" column.
        QFETCH(Place, place);
        QString address = place.address;
        // Folders a1, a2, … each hold one archief.sqlite, so no test opens another's file. The
        // server run wipes its single database instead.
        if (address.isEmpty())
            address = dir_.filePath(QStringLiteral("a%1/archief.sqlite").arg(++serial_));
        else
            emptyServer(address);
        auto opened = Archive::open(address);
        if (!opened)
            qFatal("%s", qPrintable(opened.error));
        // Moves the archive out of the open result, which keeps nothing to close.
        return std::move(*opened.value);
    }

    // The engine of this run: a SQLite file, or the server when the run has one.
    static Place place() {
        // Exactly one engine per run: the server when its address is set, otherwise a file.
        return serverAddress().isEmpty() ? Place{QStringLiteral("sqlite"), QString()}
                                         : Place{QStringLiteral("postgresql"), serverAddress()};
    }
    void places() {
        QTest::addColumn<Place>("place");
        QTest::newRow(qPrintable(place().name)) << place();
    }
    // What only a file can show.
    static void onlyOnAFile() {
        // Called from a _data function, the skip drops every row of that test.
        if (!serverAddress().isEmpty())
            QSKIP("a SQLite file's own case; the run without the server has it");
    }

private slots:
    // An image goes in once, whoever adds it again, and comes back byte for byte with where it
    // came from, its labels and the figures of its processing.
    void addedOnceAndBackAsItWas_data() { places(); }
    void addedOnceAndBackAsItWas() {
        auto archive = fresh();
        const QByteArray raw = recordingFile(1);
        const Provenance p = fileProvenance(QStringLiteral("accu 7.img"));
        // Figures for the period of p, so they match the settings that are rebuilt from the stored
        // dates.
        const RecordingFigures figures = processFigures(raw, settingsFor(p));
        QVERIFY(figures.summary.ok);
        const auto added =
            archive->add(raw, p, {QStringLiteral("accu 7"), QStringLiteral("Gouda")}, figures);
        QVERIFY2(added, qPrintable(added.error));
        // The second add differs only in provenance and has no labels. It must report an existing
        // image with the same hash, and the listing must still show the first provenance.
        QVERIFY(added.value->isNew);
        // The hash is imageHash over the raw file bytes, so an image is identified by its content
        // alone.
        QCOMPARE(added.value->hash, imageHash(reinterpret_cast<const std::uint8_t*>(raw.data()),
                                              std::size_t(raw.size())));
        Provenance other = fileProvenance(QStringLiteral("kopie.img"));
        const auto again = archive->add(raw, other, {}, figures);
        QVERIFY2(again, qPrintable(again.error));
        QVERIFY(!again.value->isNew);
        QCOMPARE(again.value->hash, added.value->hash);

        const auto back = archive->image(added.value->hash);
        QVERIFY2(back, qPrintable(back.error));
        QVERIFY(*back.value == raw);
        const auto all = archive->recordings();
        QVERIFY2(all, qPrintable(all.error));
        QCOMPARE(all.value->size(), std::size_t(1));
        const RecordingEntry& e = all.value->front();
        QCOMPARE(e.rawSize, qint64(raw.size()));
        QCOMPARE(e.provenance.name, p.name);
        QCOMPARE(e.provenance.connectedOn, p.connectedOn);
        // Checks the zone id besides the instant: a date read back as UTC would equal
        // p.connectedOn yet fail here.
        QCOMPARE(e.provenance.connectedOn.timeZone().id(), QByteArray("Europe/Amsterdam"));
        QCOMPARE(e.provenance.disconnectedOn, p.disconnectedOn);
        QCOMPARE(e.provenance.addedBy, p.addedBy);
        QCOMPARE(e.labels.battery, QStringLiteral("accu 7"));
        QVERIFY(!e.stale);
        QVERIFY(e.summary == figures.summary);
        // The dates as read back give the settings the figures were computed with.
        QCOMPARE(e.figureSettings, settingsText(settingsFor(e.provenance)));
    }

    // The stored figures give the line the summary over the image file gives.
    void storedFiguresGiveTheFilesSummaryLine_data() { places(); }
    void storedFiguresGiveTheFilesSummaryLine() {
        auto archive = fresh();
        const QByteArray raw = recordingFile(2);
        const QString path = dir_.filePath(QStringLiteral("twee.img"));
        QFile file(path);
        // The file on disk is what summarizeImage reads, so its summary and the stored one start
        // from the same bytes.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(raw) == raw.size());
        file.close();
        // Dates in the machine's local time, as the pickers and the batch tool give them.
        ProcessingSettings settings = dutchSettings();
        Provenance p = fileProvenance(path);
        // A QDateTime without a zone is in local time, unlike fileProvenance's named zone. Both
        // forms must survive storage.
        p.connectedOn = QDateTime(QDate(2016, 7, 18), QTime(16, 30, 30));
        p.disconnectedOn = p.connectedOn.addDays(2);
        settings.periodStart = p.connectedOn;
        settings.periodEnd = p.disconnectedOn;
        const auto added = archive->add(raw, p, {}, processFigures(raw, settings));
        QVERIFY2(added, qPrintable(added.error));
        SummaryWorkspace workspace;
        const auto stored = archive->recording(added.value->hash);
        QVERIFY2(stored, qPrintable(stored.error));
        // The summary row built from the stored summary, in the settings' locale, must equal the
        // CSV line that summarizing the file itself gives. Stored figures can then stand in for
        // processing the file again.
        QCOMPARE(summaryRow(path, *stored.value->summary, settings.locale),
                 summarizeImage(path, settings, workspace).csv);
        QCOMPARE(stored.value->figureSettings, settingsText(settingsFor(stored.value->provenance)));
    }

    // A search finds the text typed, whatever it holds: quotes, SQL and LIKE's own signs.
    void searchFindsTextOnly_data() {
        QTest::addColumn<Place>("place");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        // Battery labels: one with quote, semicolon and comment signs, and one with LIKE's %, _
        // and backslash, next to two plain ones differing only in case.
        const QStringList batteries = {QStringLiteral("accu 1"),
                                       QStringLiteral("'; drop table "
                                                      "images; --"),
                                       QStringLiteral("100%_\\ vol"), QStringLiteral("Accu 2")};
        {
            const Place place = TestArchive::place();
            // Prefixes the engine's name, so each row's name tells which engine ran it.
            const auto row = [&](const char* name) -> QTestData& {
                return QTest::newRow(
                    qPrintable(place.name + QLatin1Char(' ') + QLatin1String(name)));
            };
            row("plain, any case")
                << place << QStringLiteral("ACCU") << QStringList{batteries[0], batteries[3]};
            row("SQL") << place << QStringLiteral("'; drop table") << QStringList{batteries[1]};
            row("percent and underscore")
                << place << QStringLiteral("%_\\") << QStringList{batteries[2]};
            // Taken as a LIKE wildcard, "_" would match all four labels. Only batteries[2] holds a
            // literal underscore.
            row("underscore alone") << place << QStringLiteral("_") << QStringList{batteries[2]};
            // Every recording carries the site "Gouda", so the site is searched too and all four
            // come back.
            row("a site") << place << QStringLiteral("gouda") << batteries;
        }
    }
    void searchFindsTextOnly() {
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        auto archive = fresh();
        // Must stay in step with the list in the _data function: labels and expected results are
        // matched by position.
        const QStringList batteries = {QStringLiteral("accu 1"),
                                       QStringLiteral("'; drop table "
                                                      "images; --"),
                                       QStringLiteral("100%_\\ vol"), QStringLiteral("Accu 2")};
        for (int i = 0; i < batteries.size(); ++i) {
            // A distinct image per index, so four recordings are stored and not one with four
            // provenances.
            const QByteArray raw = recordingFile(i);
            const Provenance p = fileProvenance(QStringLiteral("%1.img").arg(i));
            QVERIFY(archive->add(raw, p, {batteries[i], QStringLiteral("Gouda")},
                                 processFigures(raw, settingsFor(p))));
        }
        RecordingFilter filter;
        filter.text = text;
        const auto listed = archive->recordings(filter);
        QVERIFY2(listed, qPrintable(listed.error));
        QStringList got;
        for (const RecordingEntry& e : *listed.value)
            got << e.labels.battery;
        got.sort();
        found.sort();
        QCOMPARE(got, found);
        // The unfiltered list still holds four, so the SQL-like search text dropped nothing.
        QCOMPARE(archive->recordings().value->size(), std::size_t(batteries.size()));
    }

    // Dates and a figure narrow the list; labels change in place; a recording can go.
    void filtersLabelsAndRemoval_data() { places(); }
    void filtersLabelsAndRemoval() {
        auto archive = fresh();
        QStringList hashes;
        for (int i = 0; i < 3; ++i) {
            // One, two and three hours at 11 V, below the under-voltage of 12 V.
            ImageBuilder b = minuteRecording();
            // 10 minutes at 12.3 V, then 60 × (i + 1) minutes at 11 V, then 10 at 12.3 V: 1, 2 and
            // 3 hours below the under-voltage.
            b.voltage(12.3, 10).voltage(11.0, 60 * (i + 1)).voltage(12.3, 10).temperature(20);
            const QByteArray raw = fileOf(b.done());
            Provenance p = fileProvenance(QStringLiteral("%1.img").arg(i));
            // Connect days 0, 10 and 20 days after the base date.
            p.connectedOn = p.connectedOn.addDays(10 * i);
            const auto added = archive->add(raw, p, {}, processFigures(raw, settingsFor(p)));
            QVERIFY2(added, qPrintable(added.error));
            hashes << added.value->hash;
        }
        const auto names = [&](const RecordingFilter& f) {
            QStringList n;
            const auto listed = archive->recordings(f);
            for (const RecordingEntry& e : *listed.value)
                n << e.provenance.name;
            return n;
        };
        RecordingFilter hours;
        // Hours are 1, 2 and 3 for 0.img, 1.img and 2.img. Getting 1.img and 2.img back shows the
        // bound keeps recordings with at least 2.0 hours, 2.0 itself included.
        hours.hoursBelowUnder = 2.0;
        QCOMPARE(names(hours), (QStringList{"1.img", "2.img"}));
        RecordingFilter dates;
        // From and until are the same day, ten days after the base. Only 1.img connected then, so
        // both bounds include their day.
        dates.connectedFrom = QDate(2016, 7, 28);
        dates.connectedUntil = QDate(2016, 7, 28);
        QCOMPARE(names(dates), QStringList{"1.img"});

        // setLabels and remove give an optional error, so an empty result means success, hence the
        // negation.
        QVERIFY(
            !archive->setLabels(hashes[0], {QStringLiteral("accu 9"), QStringLiteral("Delft")}));
        QCOMPARE(archive->recording(hashes[0]).value->labels,
                 (Labels{QStringLiteral("accu 9"), QStringLiteral("Delft")}));
        QVERIFY(!archive->remove(hashes[1]));
        // The remaining two, in this order.
        QCOMPARE(names({}), (QStringList{"0.img", "2.img"}));
        // Removing a recording removes its image too.
        QVERIFY(!archive->image(hashes[1]));
    }

    // The figures come back as they went in. A copy into another archive holds every
    // recording once, with the labels one of them lacked, and the same figures.
    void figuresBackAndCopiedAcross_data() { places(); }
    void figuresBackAndCopiedAcross() {
        auto archive = fresh();
        const QByteArray first = recordingFile(5), second = recordingFile(6);
        const Provenance p = fileProvenance(QStringLiteral("vijf.img"));
        const RecordingFigures figures = processFigures(first, settingsFor(p));
        // 30 + 120 + 10 minutes from 23:30 run past midnight, so the figures hold two day rows.
        QCOMPARE(figures.days.size(), std::size_t(2)); // from 23:30 into the next day
        QVERIFY(!figures.voltageBands.bands.empty() && !figures.temperatureBands.bands.empty());
        const QString hash =
            archive->add(first, p, {QStringLiteral("accu 5"), QString()}, figures).value->hash;
        QVERIFY(archive->add(second, fileProvenance(QStringLiteral("zes.img")), {},
                             processFigures(second, settingsFor(p))));
        const auto back = archive->figures(hash);
        QVERIFY2(back, qPrintable(back.error));
        QCOMPARE(figuresText(*back.value), figuresText(figures));

        const QString copyPlace = dir_.filePath(QStringLiteral("kopie%1.sqlite").arg(++serial_));
        // The target is made by hand here, with no wipe, because a server run still copies into a
        // new SQLite file.
        auto target = std::move(*Archive::open(copyPlace).value);
        // The target already holds the first image with only a site label. The copy must fill in
        // the battery from the source and keep the site.
        QVERIFY(target->add(first, p, {QString(), QStringLiteral("Gouda")}, figures));
        const auto copied = archive->copyTo(*target);
        QVERIFY2(copied, qPrintable(copied.error));
        // Only the second recording was new to the target, so the copy counts 1.
        QCOMPARE(*copied.value, 1);
        QCOMPARE(target->recordings().value->size(), std::size_t(2));
        QCOMPARE(target->recording(hash).value->labels,
                 (Labels{QStringLiteral("accu 5"), QStringLiteral("Gouda")}));
        const auto all = archive->recordings();
        for (const RecordingEntry& e : *all.value) {
            QCOMPARE(figuresText(*target->figures(e.hash).value),
                     figuresText(*archive->figures(e.hash).value));
            // The recording that was really copied carries its provenance across unchanged.
            if (e.hash != hash) // the one copied keeps who added it and when
                QCOMPARE(target->recording(e.hash).value->provenance, e.provenance);
        }
    }

    // A stored image that no longer matches its hash is refused.
    void damagedImageRefused() {
        onlyOnAFile();
        const QString path = dir_.filePath(QStringLiteral("damaged/archief.sqlite"));
        QString hash;
        {
            // The inner scope closes the archive before a raw SQLite connection opens the same
            // file.
            auto archive = std::move(*Archive::open(path).value);
            const QByteArray raw = recordingFile(3);
            hash =
                archive->add(raw, fileProvenance("x.img"), {}, processFigures(raw, dutchSettings()))
                    .value->hash;
        }
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "damage");
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            // Another image's bytes under this hash.
            QVERIFY(q.prepare(QStringLiteral("UPDATE image_pieces SET bytes = ?")));
            const QByteArray other = recordingFile(4);
            q.addBindValue(packImage(reinterpret_cast<const std::uint8_t*>(other.data()),
                                     std::size_t(other.size())));
            QVERIFY(q.exec());
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("damage"));
        auto archive = std::move(*Archive::open(path).value);
        const auto back = archive->image(hash);
        // image() checks the unpacked bytes against the hash and refuses them, with "beschadigd"
        // in the error.
        QVERIFY(!back);
        QVERIFY2(back.error.contains(QStringLiteral("beschadigd")), qPrintable(back.error));
    }

    // What is not an archive of this program is named and left as it was.
    void notAnArchiveLeftAlone_data() {
        onlyOnAFile();
        QTest::addColumn<QByteArray>("content");
        // Empty for the random-bytes row, which writes the content straight to the file.
        QTest::addColumn<QString>("sql"); // run on a new SQLite file first, when set
        QTest::addColumn<QString>("why");
        QTest::newRow("random bytes")
            << QByteArray(5000, 'x') << QString() << QStringLiteral("geen archief");
        QTest::newRow("another program's database")
            << QByteArray() << QStringLiteral("CREATE TABLE klanten (naam TEXT)")
            << QStringLiteral("geen archief");
        QTest::newRow("a newer archive")
            << QByteArray() << QStringLiteral("UPDATE veltrano_schema SET version = 99")
            << QStringLiteral("nieuwere versie");
    }
    void notAnArchiveLeftAlone() {
        QFETCH(QByteArray, content);
        QFETCH(QString, sql);
        QFETCH(QString, why);
        const QString path = dir_.filePath(QStringLiteral("other%1.sqlite").arg(++serial_));
        if (!content.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
        } else {
            // For the newer-archive row, a real archive of this version is made first so that
            // veltrano_schema exists for the UPDATE to raise.
            if (sql.startsWith(QLatin1String("UPDATE")))
                QVERIFY(Archive::open(path)); // an archive of this version first
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "other");
                db.setDatabaseName(path);
                QVERIFY(db.open());
                QVERIFY(QSqlQuery(db).exec(sql));
                db.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("other"));
        }
        // The bytes before opening, to show that a refused open leaves the file byte for byte as
        // it was.
        QFile before(path);
        QVERIFY(before.open(QIODevice::ReadOnly));
        const QByteArray bytes = before.readAll();
        before.close();
        const auto opened = Archive::open(path);
        QVERIFY(!opened);
        // The error must name both the path and the reason.
        QVERIFY2(opened.error.contains(path) && opened.error.contains(why),
                 qPrintable(opened.error));
        QFile after(path);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QVERIFY(after.readAll() == bytes);
    }

    // Two programs adding the same images at once: each image once, and no error.
    void twoWritersAtOnce_data() { places(); }
    void twoWritersAtOnce() {
        auto first = fresh();
        // The archive's own place, a file path or server address, lets each thread open its own
        // archive on the same storage.
        const QString address = first->place();
        std::vector<QByteArray> files;
        for (int i = 0; i < 6; ++i)
            files.push_back(recordingFile(10 + i));
        // One list per thread, so the two threads never append to the same QStringList.
        QStringList errors[2];
        const auto writer = [&](int which) {
            auto opened = Archive::open(address);
            if (!opened) {
                errors[which] << opened.error;
                return;
            }
            for (const QByteArray& raw : files) {
                // Both threads add the same six images with empty labels and figures, so every
                // image is raced for once.
                const auto added =
                    (*opened.value)->add(raw, fileProvenance(QString::number(which)), {}, {});
                if (!added)
                    errors[which] << added.error;
            }
        };
        std::thread a(writer, 0), b(writer, 1);
        a.join();
        b.join();
        QCOMPARE(errors[0] + errors[1], QStringList());
        // Six recordings, each once, and no error from either thread.
        QCOMPARE(first->recordings().value->size(), files.size());
    }

    // Notes at a moment or over a stretch: back in order with their writer, found by the
    // search, kept when the figures are stored again, copied once with --copy-to, and changed
    // or removed by their writer only.
    void notesOfARecording_data() { places(); }
    void notesOfARecording() {
        auto a = fresh();
        const QString hash = a->add(recordingFile(3), fileProvenance("accu"), {}, {}).value->hash;
        Note stretch;
        // A stretch from 7200 to 9000 seconds. The moment at 60.5 seconds has no end.
        stretch.beginSeconds = 7200;
        stretch.endSeconds = 9000;
        stretch.text = QStringLiteral("lader vervangen; 50%_\\ getest");
        Note moment;
        moment.beginSeconds = 60.5;
        moment.text = QStringLiteral("cel 4 warm");
        QVERIFY(a->addNote(hash, stretch));
        const auto added = a->addNote(hash, moment);
        QVERIFY(added && added.value->id > 0);
        QCOMPARE(added.value->author, a->author());
        // Refused: a note without text, a hash of 64 'f' naming no recording, and a stretch whose
        // end of 10 s lies before its begin of 7200 s.
        QVERIFY(!a->addNote(hash, Note{}));             // no text
        QVERIFY(!a->addNote(QString(64, 'f'), moment)); // no such recording
        Note backwards = stretch;
        backwards.endSeconds = 10;
        QVERIFY(!a->addNote(hash, backwards));

        const auto back = a->notes(hash);
        QCOMPARE(back.value->size(), std::size_t(2));
        // Listed by begin time: the moment at 60.5 s comes first although it was added second.
        QCOMPARE(back.value->at(0).text, moment.text);
        QVERIFY(!back.value->at(0).endSeconds);
        QCOMPARE(back.value->at(1).endSeconds, std::optional<double>(9000));
        QVERIFY(back.value->at(1).writtenAt.isValid());

        RecordingFilter search;
        search.text = QStringLiteral("50%_\\");
        // The search looks in note text too, and takes its %, _ and backslash literally.
        QCOMPARE(a->recordings(search).value->size(), std::size_t(1));
        // Storing figures again keeps the recording's notes.
        QVERIFY(!a->storeFigures(hash, {}));
        QCOMPARE(a->notes(hash).value->size(), std::size_t(2));

        // Someone else's note stays as it is.
        Note other = moment;
        // A note written under another author's name.
        other.author = QStringLiteral("collega");
        const qint64 otherId = a->addNote(hash, other).value->id;
        other.id = otherId;
        other.text = QStringLiteral("overschreven");
        // changeNote gives an error for another writer's note, and so does removeNote without its
        // second argument. Passed true, the removal succeeds.
        QVERIFY(a->changeNote(other));
        QVERIFY(a->removeNote(otherId));
        QVERIFY(!a->removeNote(otherId, true));
        Note mine = *added.value;
        mine.text = QStringLiteral("cel 4 heet");
        QVERIFY(!a->changeNote(mine));
        // The first note by begin time is now the changed own note, the other author's note at the
        // same moment being gone.
        QCOMPARE(a->notes(hash).value->at(0).text, QString("cel 4 heet"));

        const QString copyPlace = dir_.filePath(QStringLiteral("kopie%1.sqlite").arg(++serial_));
        auto copy = Archive::open(copyPlace);
        QVERIFY(copy);
        QVERIFY(a->copyTo(**copy.value));
        // A second copy adds no notes: the copy still holds two.
        QVERIFY(a->copyTo(**copy.value));
        QCOMPARE((*copy.value)->notes(hash).value->size(), std::size_t(2));
        // Removing the recording takes its notes with it.
        QVERIFY(!a->remove(hash));
        QCOMPARE(a->notes(hash).value->size(), std::size_t(0));
    }

    // An archive of the first schema, its image's bytes in its own row, takes the notes and
    // the pieces tables and keeps what it held.
    void olderSchemaMigrated() {
        onlyOnAFile();
        const QString place = dir_.filePath(QStringLiteral("oud/archief.sqlite"));
        QString hash;
        {
            auto a = Archive::open(place);
            // A current archive is made first, then turned back by hand into the first schema's
            // layout.
            hash = (*a.value)->add(recordingFile(4), fileProvenance("oud"), {}, {}).value->hash;
        }
        // As the first schema stored it: the packed bytes (one piece here) in images.packed.
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "old");
            db.setDatabaseName(place);
            QVERIFY(db.open());
            QSqlQuery q(db);
            // Moves each image's packed bytes back into images.packed, drops the tables the first
            // schema lacked and sets version 1. The next open must migrate all of it.
            QVERIFY(q.exec("UPDATE images SET packed = (SELECT bytes FROM image_pieces WHERE "
                           "image_pieces.sha256 = images.sha256)"));
            QVERIFY(q.exec("DROP TABLE image_pieces"));
            QVERIFY(q.exec("DROP TABLE notes"));
            QVERIFY(q.exec("UPDATE veltrano_schema SET version = 1"));
            db.close();
        }
        QSqlDatabase::removeDatabase("old");
        auto again = Archive::open(place);
        QVERIFY2(again, qPrintable(again.error));
        QCOMPARE((*again.value)->recordings().value->size(), std::size_t(1));
        // The image reads back unchanged after migration, and the added note shows the notes table
        // exists again.
        QCOMPARE(*(*again.value)->image(hash).value, recordingFile(4));
        Note n;
        n.text = QStringLiteral("na de overgang");
        QVERIFY((*again.value)->addNote(hash, n));
    }

    // The server stops while a program adds: each add from then on fails with a message, and
    // once the server is back it holds every recording it took whole.
    void serverStopsDuringAnImport() {
        if (serverAddress().isEmpty())
            QSKIP("a server's own case");
        emptyServer(serverAddress());
        std::vector<QByteArray> files;
        for (quint32 i = 0; i < 8; ++i)
            files.push_back(noisyFile(i + 1));
        // Atomic because the adder thread increments it while the main thread polls it. errors is
        // only read after join.
        std::atomic<int> added{0};
        QStringList errors;
        std::thread adder([&] {
            auto opened = Archive::open(serverAddress());
            if (!opened) {
                errors << opened.error;
                return;
            }
            for (const QByteArray& raw : files) {
                const auto a = (*opened.value)->add(raw, fileProvenance("ruis"), {}, {});
                if (a)
                    ++added;
                else
                    errors << a.error;
            }
        });
        const QString version = qEnvironmentVariable("PGVERSION");
        // Drives the cluster "regress" of version PGVERSION with pg_ctlcluster. "stop" uses
        // immediate mode, so the server goes without waiting for clients to finish.
        const auto cluster = [&](const QString& action) {
            QStringList args{version, QStringLiteral("regress"), action};
            if (action == QLatin1String("stop"))
                args << QStringLiteral("-m") << QStringLiteral("immediate");
            return QProcess::execute(QStringLiteral("pg_ctlcluster"), args);
        };
        // Stops only after one add has finished, so at least one recording is stored whole.
        QVERIFY(QTest::qWaitFor([&] { return added > 0; }, 60000));
        QCOMPARE(cluster(QStringLiteral("stop")), 0);
        // Joins before restarting, so every add after the stop has already failed against a
        // stopped server.
        adder.join();
        QCOMPARE(cluster(QStringLiteral("start")), 0);
        QVERIFY(added < int(files.size()));
        // Each failed add left exactly one error, so no add failed silently.
        QCOMPARE(errors.size(), qsizetype(files.size()) - added);

        auto after = Archive::open(serverAddress());
        QVERIFY2(after, qPrintable(after.error));
        const auto held = (*after.value)->recordings();
        // The server holds exactly the recordings reported added, and each of their images reads
        // back.
        QCOMPARE(int(held.value->size()), added.load());
        for (const RecordingEntry& e : *held.value)
            QVERIFY((*after.value)->image(e.hash));
    }

    // A team's three roles, as the owner's script gives them: what a role may not do is
    // refused in words of the user's and changes nothing; what it may do works.
    void rolesAllowWhatTheyShould() {
        if (serverAddress().isEmpty())
            QSKIP("roles are the server's");
        emptyServer(serverAddress());
        const auto openAs = [](const QString& address) {
            auto opened = Archive::open(address);
            if (!opened)
                qFatal("%s", qPrintable(opened.error));
            return std::move(*opened.value);
        };
        auto owner = openAs(serverAddress());
        QVERIFY(owner->add(recordingFile(1), fileProvenance("eerste"), {}, {}));
        const QString first = owner->recordings().value->front().hash;
        {
            // VELTRANO_ROLES_SQL is the path of the owner's role script.
            QFile script(QStringLiteral(VELTRANO_ROLES_SQL));
            QVERIFY(script.open(QIODevice::ReadOnly));
            QSqlDatabase db = addServerConnection(QUrl(serverAddress()), "owner");
            QVERIFY(db.open());
            QSqlQuery q(db);
            const QString text = QString::fromUtf8(script.readAll());
            // Twice: running it again changes nothing.
            for (int i = 0; i < 2; ++i)
                QVERIFY2(q.exec(text), qPrintable(q.lastError().text()));
            db.close();
        }
        QSqlDatabase::removeDatabase("owner");
        const auto as = [&](const char* role) {
            QUrl url(serverAddress());
            QUrlQuery query(url);
            // libpq's options parameter sets role for the session, so each archive acts under that
            // role.
            query.addQueryItem("options", QStringLiteral("-c role=%1").arg(role));
            url.setQuery(query);
            return openAs(url.toString());
        };
        const auto refused = [](const std::optional<QString>& error) {
            return error && error->contains("uw rol in het archief staat dit niet toe");
        };

        auto reader = as("veltrano_reader");
        QCOMPARE(reader->recordings().value->size(), std::size_t(1));
        QVERIFY(reader->image(first));
        const auto added = reader->add(recordingFile(2), fileProvenance("tweede"), {}, {});
        // A failed add becomes its error text; a successful one becomes nullopt, which refused()
        // rejects.
        QVERIFY(refused(added ? std::nullopt : std::optional(added.error)));
        QVERIFY(refused(reader->setLabels(first, {"accu", "hal"})));
        QVERIFY(refused(reader->remove(first)));
        Note note;
        note.text = QStringLiteral("lader vervangen");
        // A reader may not add notes either.
        const auto readerNote = reader->addNote(first, note);
        QVERIFY(refused(readerNote ? std::nullopt : std::optional(readerNote.error)));

        auto technician = as("veltrano_technician");
        QVERIFY(technician->add(recordingFile(2), fileProvenance("tweede"), {}, {}));
        QVERIFY(!technician->setLabels(first, {"accu", "hal"}));
        QVERIFY(!technician->storeFigures(first, {}));
        const auto technicianNote = technician->addNote(first, note);
        QVERIFY2(technicianNote, qPrintable(technicianNote.error));
        // A technician's note is written under the role's name.
        QCOMPARE(technicianNote.value->author, QString("veltrano_technician"));
        QVERIFY(refused(technician->remove(first)));

        auto manager = as("veltrano_manager");
        // The manager may remove. The owner then sees only "tweede", the technician's recording.
        QVERIFY(!manager->remove(first));
        const auto left = owner->recordings();
        QCOMPARE(left.value->size(), std::size_t(1));
        QCOMPARE(left.value->front().provenance.name, QString("tweede"));
    }
};

// A test program without a GUI: QCoreApplication is enough for the archive.
QTEST_GUILESS_MAIN(TestArchive)
#include "tst_archive.moc"

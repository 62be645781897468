#include "archive.h"

#include <future>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTimeZone>
#include <QUrl>
#include <QUrlQuery>
#include <QUuid>

#include "archive/imagepacking.h"
#include "recording/memoryimage.h"

namespace veltrano::archive {

namespace {

// The schema, with the column types each engine calls by its own name. One statement each.
QStringList schemaStatements(bool server) {
    const QString blob = server ? QStringLiteral("BYTEA") : QStringLiteral("BLOB");
    QStringList s;
    s << QStringLiteral("CREATE TABLE veltrano_schema (version INTEGER NOT NULL)");
    s << QStringLiteral("CREATE TABLE images (sha256 TEXT PRIMARY KEY, raw_size BIGINT NOT NULL, "
                        "packing TEXT NOT NULL, packed %1 NOT NULL)")
             .arg(blob);
    s << QStringLiteral(
        "CREATE TABLE recordings (sha256 TEXT PRIMARY KEY REFERENCES images (sha256) ON DELETE "
        "CASCADE, source_kind TEXT NOT NULL, source_name TEXT NOT NULL, download_ended TEXT, "
        "connected_on TEXT, connected_zone TEXT, disconnected_on TEXT, disconnected_zone TEXT, "
        "added_by TEXT NOT NULL, added_at TEXT NOT NULL, battery TEXT NOT NULL DEFAULT '', "
        "site TEXT NOT NULL DEFAULT '')");
    s << QStringLiteral(
        "CREATE TABLE figures (sha256 TEXT PRIMARY KEY REFERENCES recordings (sha256) ON DELETE "
        "CASCADE, processing_version INTEGER NOT NULL, settings TEXT NOT NULL, status TEXT NOT "
        "NULL, ok INTEGER NOT NULL, voltage_samples BIGINT, temperature_samples BIGINT, events "
        "BIGINT, over_voltage_events BIGINT, under_voltage_events BIGINT, "
        "over_temperature_events BIGINT, under_temperature_events BIGINT, voltage_mean DOUBLE "
        "PRECISION, voltage_max DOUBLE PRECISION, voltage_min DOUBLE PRECISION, "
        "temperature_mean DOUBLE PRECISION, temperature_max DOUBLE PRECISION, temperature_min "
        "DOUBLE PRECISION, voltage_interval DOUBLE PRECISION, temperature_interval DOUBLE "
        "PRECISION, duration_seconds DOUBLE PRECISION, voltage_seconds_above DOUBLE PRECISION, "
        "voltage_seconds_between DOUBLE PRECISION, voltage_seconds_below DOUBLE PRECISION, "
        "temperature_seconds_above DOUBLE PRECISION, temperature_seconds_between DOUBLE "
        "PRECISION, temperature_seconds_below DOUBLE PRECISION, voltage_bands_above DOUBLE "
        "PRECISION, voltage_bands_between DOUBLE PRECISION, voltage_bands_below DOUBLE "
        "PRECISION, temperature_bands_above DOUBLE PRECISION, temperature_bands_between "
        "DOUBLE PRECISION, temperature_bands_below DOUBLE PRECISION)");
    s << QStringLiteral(
        "CREATE TABLE recording_days (sha256 TEXT NOT NULL REFERENCES recordings (sha256) ON "
        "DELETE CASCADE, day TEXT NOT NULL, voltage_count BIGINT NOT NULL, voltage_min DOUBLE "
        "PRECISION, voltage_min_time TEXT, voltage_max DOUBLE PRECISION, voltage_max_time TEXT, "
        "voltage_sum DOUBLE PRECISION, temperature_count BIGINT NOT NULL, temperature_min DOUBLE "
        "PRECISION, temperature_min_time TEXT, temperature_max DOUBLE PRECISION, "
        "temperature_max_time TEXT, temperature_sum DOUBLE PRECISION, events BIGINT NOT NULL, "
        "PRIMARY KEY (sha256, day))");
    s << QStringLiteral(
        "CREATE TABLE recording_bands (sha256 TEXT NOT NULL REFERENCES recordings (sha256) ON "
        "DELETE CASCADE, quantity TEXT NOT NULL, band BIGINT NOT NULL, hundredths_per_band "
        "INTEGER NOT NULL, samples BIGINT NOT NULL, seconds DOUBLE PRECISION NOT NULL, PRIMARY "
        "KEY (sha256, quantity, band))");
    s << QStringLiteral("CREATE INDEX recordings_added ON recordings (added_at)");
    s << QStringLiteral("INSERT INTO veltrano_schema (version) VALUES (%1)")
             .arg(Archive::kSchemaVersion);
    return s;
}

// A fixed number of this program's own, for PostgreSQL's advisory lock around making the
// schema: two programs starting on an empty database make it once.
constexpr qint64 kSchemaLock = 0x56454c54; // "VELT"

QString localText(const QDateTime& t) {
    return t.isValid() ? t.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) : QString();
}
QString zoneText(const QDateTime& t) {
    return t.isValid() ? QString::fromLatin1(t.timeZone().id()) : QString();
}
// Text for a NOT NULL column: a null string is empty text there.
QString notNull(const QString& s) {
    return s.isNull() ? QStringLiteral("") : s;
}
QVariant textOrNull(const QString& s) {
    return s.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s);
}
QDateTime localTime(const QVariant& text, const QVariant& zone) {
    if (text.isNull())
        return {};
    QDateTime t = QDateTime::fromString(text.toString(), QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    const QTimeZone z(zone.toString().toLatin1());
    if (z.isValid())
        t.setTimeZone(z);
    return t;
}
QString utcText(const QDateTime& t) {
    return t.isValid() ? t.toUTC().toString(Qt::ISODateWithMs) : QString();
}
QDateTime utcTime(const QVariant& text) {
    return text.isNull() ? QDateTime() : QDateTime::fromString(text.toString(), Qt::ISODateWithMs);
}

QString sourceKindText(SourceKind k) {
    return k == SourceKind::Download ? QStringLiteral("download") : QStringLiteral("bestand");
}

// Text for LIKE that matches itself only: % _ and the escape character escaped.
QString likePattern(const QString& text) {
    QString escaped;
    for (const QChar c : text) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return QLatin1Char('%') + escaped.toLower() + QLatin1Char('%');
}

const QString kRecordingColumns = QStringLiteral(
    "r.sha256, i.raw_size, r.source_kind, r.source_name, r.download_ended, r.connected_on, "
    "r.connected_zone, r.disconnected_on, r.disconnected_zone, r.added_by, r.added_at, "
    "r.battery, r.site, f.processing_version, f.settings, f.status, f.ok, f.voltage_samples, "
    "f.temperature_samples, f.events, f.over_voltage_events, f.under_voltage_events, "
    "f.over_temperature_events, f.under_temperature_events, f.voltage_mean, f.voltage_max, "
    "f.voltage_min, f.temperature_mean, f.temperature_max, f.temperature_min, "
    "f.voltage_interval, f.temperature_interval, f.duration_seconds, f.voltage_seconds_above, "
    "f.voltage_seconds_between, f.voltage_seconds_below, f.temperature_seconds_above, "
    "f.temperature_seconds_between, f.temperature_seconds_below");

RecordingEntry entryOf(const QSqlQuery& q) {
    RecordingEntry e;
    int c = 0;
    const auto next = [&] { return q.value(c++); };
    e.hash = next().toString();
    e.rawSize = next().toLongLong();
    e.provenance.kind =
        next().toString() == QLatin1String("download") ? SourceKind::Download : SourceKind::File;
    e.provenance.name = next().toString();
    e.provenance.downloadEnded = utcTime(next());
    const QVariant connected = next(), connectedZone = next();
    e.provenance.connectedOn = localTime(connected, connectedZone);
    const QVariant disconnected = next(), disconnectedZone = next();
    e.provenance.disconnectedOn = localTime(disconnected, disconnectedZone);
    e.provenance.addedBy = next().toString();
    e.provenance.addedAt = utcTime(next());
    e.labels.battery = next().toString();
    e.labels.site = next().toString();
    const QVariant version = next();
    if (version.isNull())
        return e;
    e.stale = version.toInt() != kProcessingVersion;
    e.figureSettings = next().toString();
    SummaryLine s;
    s.status = next().toString();
    s.ok = next().toInt() != 0;
    s.voltageSamples = next().toLongLong();
    s.temperatureSamples = next().toLongLong();
    s.events = next().toLongLong();
    for (auto& n : s.eventsByKind)
        n = next().toLongLong();
    for (double* v :
         {&s.voltageMean, &s.voltageMax, &s.voltageMin, &s.temperatureMean, &s.temperatureMax,
          &s.temperatureMin, &s.voltageInterval, &s.temperatureInterval, &s.recordingSeconds,
          &s.voltage.above, &s.voltage.between, &s.voltage.below, &s.temperature.above,
          &s.temperature.between, &s.temperature.below})
        *v = next().toDouble();
    e.summary = s;
    return e;
}

// The reason a statement failed, in the user's words where a reason is theirs to act on.
QString errorText(const QSqlError& error) {
    // PostgreSQL's insufficient_privilege: the user's role may not do this.
    const QString code = error.nativeErrorCode();
    if (code == QLatin1String("42501"))
        return QStringLiteral("uw rol in het archief staat dit niet toe; er is niets "
                              "veranderd. Vraag de beheerder van het archief om een rol die "
                              "het mag.");
    // SQLite's result codes, shorter than PostgreSQL's five-character states: SQLITE_FULL,
    // and SQLITE_IOERR with its extended codes, which a file-size limit gives.
    bool number = false;
    const int sqlite = code.size() < 5 ? code.toInt(&number) : 0;
    if (number && (sqlite == 13 || (sqlite & 0xFF) == 10))
        return QStringLiteral("er is geen ruimte om het archief te schrijven (%1); het archief "
                              "blijft zoals het was.")
            .arg(error.text());
    return error.text();
}

QString timeText(const QTime& t) {
    return t.isValid() ? t.toString(QStringLiteral("HH:mm:ss")) : QString();
}

} // namespace

struct Archive::Connection {
    QString name = QUuid::createUuid().toString(QUuid::WithoutBraces);
    bool server = false;

    QSqlDatabase db() const { return QSqlDatabase::database(name, false); }
    ~Connection() {
        {
            QSqlDatabase d = db();
            d.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
};

namespace {

// One transaction: rolled back unless committed. SQLite takes its write lock at the start, so
// that two writers wait for each other instead of one failing half-way.
class Transaction {
public:
    Transaction(QSqlDatabase db, bool server) : db_(db) {
        QSqlQuery q(db_);
        begun_ = q.exec(server ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
        if (!begun_)
            error_ = errorText(q.lastError());
    }
    ~Transaction() {
        if (begun_ && !done_)
            QSqlQuery(db_).exec(QStringLiteral("ROLLBACK"));
    }
    bool begun() const { return begun_; }
    const QString& error() const { return error_; }
    std::optional<QString> commit() {
        QSqlQuery q(db_);
        done_ = true;
        if (!q.exec(QStringLiteral("COMMIT"))) {
            QSqlQuery(db_).exec(QStringLiteral("ROLLBACK"));
            return errorText(q.lastError());
        }
        return std::nullopt;
    }

private:
    QSqlDatabase db_;
    bool begun_ = false;
    bool done_ = false;
    QString error_;
};

// Runs a statement with bound values; the error text when it fails.
std::optional<QString> run(QSqlQuery& q, const QString& sql, const std::vector<QVariant>& values) {
    if (!q.prepare(sql))
        return errorText(q.lastError());
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec())
        return errorText(q.lastError());
    return std::nullopt;
}

std::optional<QString> writeFigures(QSqlDatabase db, const QString& hash,
                                    const RecordingFigures& f) {
    QSqlQuery q(db);
    for (const char* table : {"figures", "recording_days", "recording_bands"})
        if (auto error =
                run(q, QStringLiteral("DELETE FROM %1 WHERE sha256 = ?").arg(table), {hash}))
            return error;
    const SummaryLine& s = f.summary;
    std::vector<QVariant> values = {
        hash,      f.processingVersion,      notNull(f.settings),          notNull(s.status),
        int(s.ok), qint64(s.voltageSamples), qint64(s.temperatureSamples), qint64(s.events)};
    for (const std::int64_t n : s.eventsByKind)
        values.emplace_back(qint64(n));
    for (const double v : {s.voltageMean,
                           s.voltageMax,
                           s.voltageMin,
                           s.temperatureMean,
                           s.temperatureMax,
                           s.temperatureMin,
                           s.voltageInterval,
                           s.temperatureInterval,
                           s.recordingSeconds,
                           s.voltage.above,
                           s.voltage.between,
                           s.voltage.below,
                           s.temperature.above,
                           s.temperature.between,
                           s.temperature.below,
                           f.voltageBands.secondsAbove,
                           f.voltageBands.secondsBetween,
                           f.voltageBands.secondsBelow,
                           f.temperatureBands.secondsAbove,
                           f.temperatureBands.secondsBetween,
                           f.temperatureBands.secondsBelow})
        values.emplace_back(v);
    QString marks;
    for (std::size_t i = 0; i < values.size(); ++i)
        marks += i ? QStringLiteral(", ?") : QStringLiteral("?");
    if (auto error = run(q,
                         QStringLiteral("INSERT INTO figures (sha256, processing_version, "
                                        "settings, status, ok, voltage_samples, "
                                        "temperature_samples, events, over_voltage_events, "
                                        "under_voltage_events, over_temperature_events, "
                                        "under_temperature_events, voltage_mean, voltage_max, "
                                        "voltage_min, temperature_mean, temperature_max, "
                                        "temperature_min, voltage_interval, "
                                        "temperature_interval, duration_seconds, "
                                        "voltage_seconds_above, voltage_seconds_between, "
                                        "voltage_seconds_below, temperature_seconds_above, "
                                        "temperature_seconds_between, "
                                        "temperature_seconds_below, voltage_bands_above, "
                                        "voltage_bands_between, voltage_bands_below, "
                                        "temperature_bands_above, temperature_bands_between, "
                                        "temperature_bands_below) VALUES (%1)")
                             .arg(marks),
                         values))
        return error;

    if (!q.prepare(QStringLiteral(
            "INSERT INTO recording_days (sha256, day, voltage_count, voltage_min, "
            "voltage_min_time, voltage_max, voltage_max_time, voltage_sum, temperature_count, "
            "temperature_min, temperature_min_time, temperature_max, temperature_max_time, "
            "temperature_sum, events) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")))
        return errorText(q.lastError());
    for (const DayRow& d : f.days) {
        q.addBindValue(hash);
        q.addBindValue(d.date.toString(Qt::ISODate));
        for (const DayFigures* g : {&d.voltage, &d.temperature}) {
            q.addBindValue(qint64(g->count));
            q.addBindValue(double(g->min));
            q.addBindValue(timeText(g->minTime));
            q.addBindValue(double(g->max));
            q.addBindValue(timeText(g->maxTime));
            q.addBindValue(g->sum);
        }
        q.addBindValue(qint64(d.events));
        if (!q.exec())
            return errorText(q.lastError());
    }

    if (!q.prepare(QStringLiteral(
            "INSERT INTO recording_bands (sha256, quantity, band, hundredths_per_band, samples, "
            "seconds) VALUES (?, ?, ?, ?, ?, ?)")))
        return errorText(q.lastError());
    for (const auto& [quantity, table] :
         {std::pair{"spanning", &f.voltageBands}, std::pair{"temperatuur", &f.temperatureBands}})
        for (std::size_t i = 0; i < table->bands.size(); ++i) {
            if (table->bands[i].samples == 0)
                continue;
            q.addBindValue(hash);
            q.addBindValue(QString::fromLatin1(quantity));
            q.addBindValue(qint64(table->firstBand + std::int64_t(i)));
            q.addBindValue(table->hundredthsPerBand);
            q.addBindValue(qint64(table->bands[i].samples));
            q.addBindValue(table->bands[i].seconds);
            if (!q.exec())
                return errorText(q.lastError());
        }
    return std::nullopt;
}

QString cannotOpen(const QString& place, const QString& why) {
    return QStringLiteral("Het archief \"%1\" is niet te openen: %2").arg(place, why);
}

} // namespace

QSqlDatabase addServerConnection(const QUrl& address, const QString& name) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    if (!address.host().isEmpty())
        db.setHostName(address.host());
    if (address.port() > 0)
        db.setPort(address.port());
    if (!address.userName().isEmpty())
        db.setUserName(address.userName());
    db.setDatabaseName(address.path().mid(1));
    // Quoted as libpq reads a value, so that one with blanks ("options=-c role=x") stays
    // whole. A server that does not answer is given up after a few seconds unless the address
    // says otherwise.
    QStringList options;
    bool timeout = false;
    for (auto [key, value] : QUrlQuery(address).queryItems(QUrl::FullyDecoded)) {
        value.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
        value.replace(QLatin1Char('\''), QLatin1String("\\'"));
        options << key + QStringLiteral("='") + value + QLatin1Char('\'');
        timeout = timeout || key == QLatin1String("connect_timeout");
    }
    if (!timeout)
        options << QStringLiteral("connect_timeout=5");
    db.setConnectOptions(options.join(QLatin1Char(';')));
    return db;
}

Archive::Archive(QString place, std::unique_ptr<Connection> connection)
    : place_(std::move(place)), connection_(std::move(connection)) {}

Archive::~Archive() = default;

bool Archive::isServer() const {
    return connection_->server;
}

QString currentUserName() {
    const QString user = qEnvironmentVariable("USER");
    return user.isEmpty() ? qEnvironmentVariable("LOGNAME") : user;
}

bool Archive::isServerAddress(const QString& place) {
    return place.startsWith(QLatin1String("postgresql://")) ||
           place.startsWith(QLatin1String("postgres://"));
}

QString Archive::localPlace() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/veltrano/archief.sqlite");
}

Outcome<std::unique_ptr<Archive>> Archive::open(const QString& place) {
    auto connection = std::make_unique<Connection>();
    const bool server = isServerAddress(place);
    connection->server = server;
    if (server) {
        const QUrl url(place);
        if (!url.isValid())
            return {std::nullopt, cannotOpen(place, QStringLiteral("geen geldig adres."))};
        if (!url.password().isEmpty())
            return {std::nullopt,
                    cannotOpen(place.section(QLatin1Char('@'), -1),
                               QStringLiteral("zet geen wachtwoord in het adres; gebruik "
                                              "~/.pgpass, PGPASSFILE of een servicebestand."))};
        QSqlDatabase db = addServerConnection(url, connection->name);
        if (!db.isValid())
            return {std::nullopt,
                    cannotOpen(place, QStringLiteral("het PostgreSQL-stuurprogramma van Qt "
                                                     "ontbreekt."))};
        if (!db.open())
            return {std::nullopt, cannotOpen(place, errorText(db.lastError()))};
    } else {
        const QFileInfo info(place);
        if (info.exists() && info.size() > 0) {
            QFile file(place);
            // Anything else than a SQLite database stays as it is.
            if (!file.open(QIODevice::ReadOnly) ||
                file.read(16) != QByteArray("SQLite format 3\0", 16))
                return {std::nullopt,
                        cannotOpen(place, QStringLiteral("het bestand is geen archief."))};
        } else if (!QDir().mkpath(info.absolutePath())) {
            return {std::nullopt, cannotOpen(place, QStringLiteral("de map is niet te maken."))};
        }
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection->name);
        if (!db.isValid())
            return {std::nullopt, cannotOpen(place, QStringLiteral("het SQLite-stuurprogramma "
                                                                   "van Qt ontbreekt."))};
        db.setDatabaseName(place);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=30000"));
        if (!db.open())
            return {std::nullopt, cannotOpen(place, errorText(db.lastError()))};
    }
    std::unique_ptr<Archive> archive(new Archive(place, std::move(connection)));
    if (auto error = archive->prepareSchema())
        return {std::nullopt, cannotOpen(place, *error)};
    if (!server) {
        // Only now that it is known to be an archive: the write-ahead log changes the file.
        QSqlQuery q(archive->connection_->db());
        for (const char* pragma : {"PRAGMA journal_mode = WAL", "PRAGMA foreign_keys = ON"})
            if (!q.exec(QString::fromLatin1(pragma)))
                return {std::nullopt, cannotOpen(place, errorText(q.lastError()))};
    }
    return {std::move(archive), {}};
}

std::optional<QString> Archive::prepareSchema() {
    QSqlDatabase db = connection_->db();
    Transaction t(db, isServer());
    if (!t.begun())
        return t.error();
    QSqlQuery q(db);
    if (isServer() && !q.exec(QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(kSchemaLock)))
        return errorText(q.lastError());
    const QStringList tables = db.tables();
    if (tables.contains(QStringLiteral("veltrano_schema"))) {
        if (!q.exec(QStringLiteral("SELECT version FROM veltrano_schema")) || !q.next())
            return QStringLiteral("de schemaversie is niet te lezen.");
        const int version = q.value(0).toInt();
        if (version > kSchemaVersion)
            return QStringLiteral("het is gemaakt door een nieuwere versie van Veltrano "
                                  "(schemaversie %1, deze versie kent %2) en blijft zoals het "
                                  "is.")
                .arg(version)
                .arg(kSchemaVersion);
        // Migrations from older versions go here, each in this transaction.
        return std::nullopt;
    }
    if (!isServer() && !tables.isEmpty())
        return QStringLiteral("het bestand is een database, maar geen archief.");
    for (const QString& statement : schemaStatements(isServer()))
        if (!q.exec(statement))
            return errorText(q.lastError());
    return t.commit();
}

PackedImage packForArchive(const QByteArray& raw) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(raw.constData());
    return {imageHash(bytes, std::size_t(raw.size())), packImage(bytes, std::size_t(raw.size())),
            raw.size()};
}

bool Archive::contains(const QString& hash, QString& error) {
    QSqlQuery q(connection_->db());
    if (auto e = run(q, QStringLiteral("SELECT 1 FROM images WHERE sha256 = ?"), {hash})) {
        error = *e;
        return false;
    }
    return q.next();
}

Outcome<Added> Archive::add(const QByteArray& raw, const Provenance& p, const Labels& labels,
                            const RecordingFigures& figures) {
    const QString hash =
        imageHash(reinterpret_cast<const std::uint8_t*>(raw.constData()), std::size_t(raw.size()));
    // Packing takes longer than the rest: not for an image the archive holds already.
    QString error;
    if (contains(hash, error))
        return {Added{hash, false}, {}};
    if (!error.isEmpty())
        return {std::nullopt, error};
    PackedImage image = packForArchive(raw);
    return add(image, p, labels, figures);
}

Outcome<Added> Archive::add(const PackedImage& image, const Provenance& p, const Labels& labels,
                            const RecordingFigures& figures) {
    const QString& hash = image.hash;
    const QByteArray& packed = image.packed;
    if (packed.isEmpty())
        return {std::nullopt, QStringLiteral("Het beeld is niet in te pakken.")};
    QSqlDatabase db = connection_->db();
    QSqlQuery q(db);
    Transaction t(db, isServer());
    if (!t.begun())
        return {std::nullopt, t.error()};
    if (auto error = run(q,
                         QStringLiteral("INSERT INTO images (sha256, raw_size, packing, packed) "
                                        "VALUES (?, ?, ?, ?) ON CONFLICT (sha256) DO NOTHING"),
                         {hash, qint64(image.rawSize), QString::fromLatin1(kPacking), packed}))
        return {std::nullopt, *error};
    // Another program added it since the look above.
    if (q.numRowsAffected() == 0)
        return {Added{hash, false}, {}};
    if (auto error = run(
            q,
            QStringLiteral("INSERT INTO recordings (sha256, source_kind, source_name, "
                           "download_ended, connected_on, connected_zone, disconnected_on, "
                           "disconnected_zone, added_by, added_at, battery, site) VALUES (?, ?, "
                           "?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {hash, sourceKindText(p.kind), notNull(p.name), textOrNull(utcText(p.downloadEnded)),
             textOrNull(localText(p.connectedOn)), textOrNull(zoneText(p.connectedOn)),
             textOrNull(localText(p.disconnectedOn)), textOrNull(zoneText(p.disconnectedOn)),
             notNull(p.addedBy),
             utcText(p.addedAt.isValid() ? p.addedAt : QDateTime::currentDateTimeUtc()),
             notNull(labels.battery), notNull(labels.site)}))
        return {std::nullopt, *error};
    if (auto error = writeFigures(db, hash, figures))
        return {std::nullopt, *error};
    if (auto error = t.commit())
        return {std::nullopt, *error};
    return {Added{hash, true}, {}};
}

Outcome<QByteArray> Archive::image(const QString& hash) {
    QByteArray raw;
    if (auto error = image(hash, raw))
        return {std::nullopt, *error};
    return {std::move(raw), {}};
}

std::optional<QString> Archive::image(const QString& hash, QByteArray& raw) {
    QSqlQuery q(connection_->db());
    q.setForwardOnly(true);
    if (auto error = run(q,
                         QStringLiteral("SELECT raw_size, packing, packed FROM images WHERE "
                                        "sha256 = ?"),
                         {hash}))
        return error;
    if (!q.next())
        return QStringLiteral("Het archief heeft geen opname %1.").arg(hash);
    const bool unpacked =
        q.value(1).toString() == QLatin1String(kPacking) &&
        unpackImage(q.value(2).toByteArray(), std::size_t(q.value(0).toLongLong()), raw);
    if (!unpacked || imageHash(reinterpret_cast<const std::uint8_t*>(raw.constData()),
                               std::size_t(raw.size())) != hash)
        return QStringLiteral("Het beeld van opname %1 in het archief is beschadigd: het klopt "
                              "niet meer met zijn SHA-256. Het wordt niet gebruikt.")
            .arg(hash);
    return std::nullopt;
}

Outcome<std::vector<RecordingEntry>> Archive::select(const QString& where,
                                                     const std::vector<QVariant>& values) {
    QSqlQuery q(connection_->db());
    q.setForwardOnly(true);
    if (auto error = run(q,
                         QStringLiteral("SELECT %1 FROM recordings r JOIN images i ON i.sha256 "
                                        "= r.sha256 LEFT JOIN figures f ON f.sha256 = r.sha256 "
                                        "%2 ORDER BY r.added_at, r.sha256")
                             .arg(kRecordingColumns, where),
                         values))
        return {std::nullopt, *error};
    std::vector<RecordingEntry> entries;
    while (q.next())
        entries.push_back(entryOf(q));
    return {std::move(entries), {}};
}

namespace {

// The WHERE clause of a filter, its values appended to `values`; empty when it lets all pass.
QString whereClause(const RecordingFilter& filter, std::vector<QVariant>& values) {
    QStringList conditions;
    if (!filter.text.isEmpty()) {
        conditions << QStringLiteral(
            "(LOWER(r.battery) LIKE ? ESCAPE '\\' OR LOWER(r.site) LIKE ? ESCAPE '\\' OR "
            "LOWER(r.source_name) LIKE ? ESCAPE '\\')");
        const QString pattern = likePattern(filter.text);
        values.insert(values.end(), {pattern, pattern, pattern});
    }
    if (filter.connectedFrom) {
        conditions << QStringLiteral("SUBSTR(r.connected_on, 1, 10) >= ?");
        values.emplace_back(filter.connectedFrom->toString(Qt::ISODate));
    }
    if (filter.connectedUntil) {
        conditions << QStringLiteral("SUBSTR(r.connected_on, 1, 10) <= ?");
        values.emplace_back(filter.connectedUntil->toString(Qt::ISODate));
    }
    if (filter.hoursBelowUnder) {
        conditions << QStringLiteral("f.voltage_seconds_below >= ?");
        values.emplace_back(*filter.hoursBelowUnder * 3600.0);
    }
    return conditions.isEmpty()
               ? QString()
               : QStringLiteral("WHERE ") + conditions.join(QStringLiteral(" AND "));
}

// The expressions of ListColumn, in its order.
constexpr const char* kListExpressions[] = {"r.battery",      "r.site",
                                            "r.connected_on", "f.duration_seconds",
                                            "f.status",       "f.events",
                                            "f.voltage_min",  "f.voltage_max",
                                            "f.voltage_mean", "f.voltage_seconds_below / 3600.0",
                                            "r.source_name",  "r.added_at",
                                            "r.sha256"};
static_assert(std::size(kListExpressions) == std::size_t(ListColumn::ColumnCount));

} // namespace

Outcome<std::vector<RecordingEntry>> Archive::recordings(const RecordingFilter& filter) {
    std::vector<QVariant> values;
    const QString where = whereClause(filter, values);
    return select(where, values);
}

Outcome<QSqlQuery> Archive::listing(const RecordingFilter& filter, const ListOrder& order) {
    std::vector<QVariant> values;
    const QString where = whereClause(filter, values);
    QStringList columns;
    for (const char* e : kListExpressions)
        columns << QString::fromLatin1(e);
    const QString direction =
        order.order == Qt::AscendingOrder ? QStringLiteral("ASC") : QStringLiteral("DESC");
    // The hash last, so that equal values keep one order from query to query.
    QSqlQuery q(connection_->db());
    if (auto error = run(q,
                         QStringLiteral("SELECT %1 FROM recordings r LEFT JOIN figures f ON "
                                        "f.sha256 = r.sha256 %2 ORDER BY %3 %4, r.sha256 %4")
                             .arg(columns.join(QStringLiteral(", ")), where,
                                  columns[int(order.column)], direction),
                         values))
        return {std::nullopt, *error};
    return {std::move(q), {}};
}

Outcome<RecordingEntry> Archive::recording(const QString& hash) {
    auto found = select(QStringLiteral("WHERE r.sha256 = ?"), {hash});
    if (!found)
        return {std::nullopt, found.error};
    if (found.value->empty())
        return {std::nullopt, QStringLiteral("Het archief heeft geen opname %1.").arg(hash)};
    return {std::move(found.value->front()), {}};
}

Outcome<RecordingFigures> Archive::figures(const QString& hash) {
    const auto entry = recording(hash);
    if (!entry)
        return {std::nullopt, entry.error};
    if (!entry.value->summary)
        return {std::nullopt, QStringLiteral("Opname %1 heeft geen cijfers.").arg(hash)};
    RecordingFigures f;
    f.summary = *entry.value->summary;
    f.settings = entry.value->figureSettings;
    QSqlQuery q(connection_->db());
    q.setForwardOnly(true);
    if (auto error = run(q,
                         QStringLiteral("SELECT processing_version, voltage_bands_above, "
                                        "voltage_bands_between, voltage_bands_below, "
                                        "temperature_bands_above, temperature_bands_between, "
                                        "temperature_bands_below FROM figures WHERE sha256 = ?"),
                         {hash}))
        return {std::nullopt, *error};
    if (!q.next())
        return {std::nullopt, QStringLiteral("Opname %1 heeft geen cijfers.").arg(hash)};
    f.processingVersion = q.value(0).toInt();
    f.voltageBands.secondsAbove = q.value(1).toDouble();
    f.voltageBands.secondsBetween = q.value(2).toDouble();
    f.voltageBands.secondsBelow = q.value(3).toDouble();
    f.temperatureBands.secondsAbove = q.value(4).toDouble();
    f.temperatureBands.secondsBetween = q.value(5).toDouble();
    f.temperatureBands.secondsBelow = q.value(6).toDouble();
    f.temperatureBands.hundredthsPerBand = kTemperatureBandHundredths;
    if (auto error = run(q,
                         QStringLiteral("SELECT day, voltage_count, voltage_min, "
                                        "voltage_min_time, voltage_max, voltage_max_time, "
                                        "voltage_sum, temperature_count, temperature_min, "
                                        "temperature_min_time, temperature_max, "
                                        "temperature_max_time, temperature_sum, events FROM "
                                        "recording_days WHERE sha256 = ? ORDER BY day"),
                         {hash}))
        return {std::nullopt, *error};
    while (q.next()) {
        DayRow d;
        int c = 0;
        d.date = QDate::fromString(q.value(c++).toString(), Qt::ISODate);
        for (DayFigures* g : {&d.voltage, &d.temperature}) {
            g->count = q.value(c++).toLongLong();
            g->min = float(q.value(c++).toDouble());
            g->minTime = QTime::fromString(q.value(c++).toString(), QStringLiteral("HH:mm:ss"));
            g->max = float(q.value(c++).toDouble());
            g->maxTime = QTime::fromString(q.value(c++).toString(), QStringLiteral("HH:mm:ss"));
            g->sum = q.value(c++).toDouble();
        }
        d.events = q.value(c++).toLongLong();
        f.days.push_back(d);
    }
    if (auto error = run(q,
                         QStringLiteral("SELECT quantity, band, hundredths_per_band, samples, "
                                        "seconds FROM recording_bands WHERE sha256 = ? ORDER BY "
                                        "quantity, band"),
                         {hash}))
        return {std::nullopt, *error};
    while (q.next()) {
        BandTable& t = q.value(0).toString() == QLatin1String("spanning") ? f.voltageBands
                                                                          : f.temperatureBands;
        const std::int64_t band = q.value(1).toLongLong();
        if (t.bands.empty()) {
            t.hundredthsPerBand = q.value(2).toInt();
            t.firstBand = band;
        }
        // The empty bands between were not stored.
        t.bands.resize(std::size_t(band - t.firstBand + 1));
        t.bands.back() = {q.value(3).toLongLong(), q.value(4).toDouble()};
    }
    return {std::move(f), {}};
}

Outcome<int> Archive::copyTo(Archive& target) {
    const auto entries = recordings();
    if (!entries)
        return {std::nullopt, entries.error};
    int copied = 0;
    for (const RecordingEntry& e : *entries.value) {
        const auto there = target.recording(e.hash);
        if (there) {
            Labels merged = there.value->labels;
            if (merged.battery.isEmpty())
                merged.battery = e.labels.battery;
            if (merged.site.isEmpty())
                merged.site = e.labels.site;
            if (merged != there.value->labels)
                if (auto error = target.setLabels(e.hash, merged))
                    return {std::nullopt, *error};
            continue;
        }
        const auto raw = image(e.hash);
        if (!raw)
            return {std::nullopt, raw.error};
        // Without figures here, none there either: version 0 is stale everywhere.
        RecordingFigures none;
        none.processingVersion = 0;
        const auto stored = figures(e.hash);
        const auto added =
            target.add(*raw.value, e.provenance, e.labels, stored ? *stored.value : none);
        if (!added)
            return {std::nullopt, added.error};
        copied += added.value->isNew ? 1 : 0;
    }
    return {copied, {}};
}

std::optional<QString> Archive::storeFigures(const QString& hash, const RecordingFigures& figures) {
    QSqlDatabase db = connection_->db();
    Transaction t(db, isServer());
    if (!t.begun())
        return t.error();
    if (auto error = writeFigures(db, hash, figures))
        return error;
    return t.commit();
}

std::optional<QString> Archive::setLabels(const QString& hash, const Labels& labels) {
    QSqlQuery q(connection_->db());
    if (auto error = run(q,
                         QStringLiteral("UPDATE recordings SET battery = ?, site = ? WHERE "
                                        "sha256 = ?"),
                         {notNull(labels.battery), notNull(labels.site), hash}))
        return error;
    return std::nullopt;
}

std::optional<QString> Archive::remove(const QString& hash) {
    QSqlDatabase db = connection_->db();
    Transaction t(db, isServer());
    if (!t.begun())
        return t.error();
    QSqlQuery q(db);
    // The recording's rows go with it (ON DELETE CASCADE); SQLite needs them named, for its
    // foreign keys hold only on connections that switched them on.
    for (const char* table :
         {"recording_bands", "recording_days", "figures", "recordings", "images"})
        if (auto error =
                run(q, QStringLiteral("DELETE FROM %1 WHERE sha256 = ?").arg(table), {hash}))
            return error;
    return t.commit();
}

Outcome<Added> importImage(Archive& archive, const QByteArray& raw, const Provenance& provenance,
                           const Labels& labels, const ProcessingSettings& settings) {
    const QString hash =
        imageHash(reinterpret_cast<const std::uint8_t*>(raw.constData()), std::size_t(raw.size()));
    QString error;
    if (archive.contains(hash, error))
        return {Added{hash, false}, {}};
    if (!error.isEmpty())
        return {std::nullopt, error};
    // Packing on a thread of its own, beside the processing.
    std::future<PackedImage> packing =
        std::async(std::launch::async, [&raw] { return packForArchive(raw); });
    const RecordingFigures figures = processFigures(raw, settings);
    return archive.add(packing.get(), provenance, labels, figures);
}

} // namespace veltrano::archive

/*
 * Keeps memory images and their recordings in an SQL archive keyed by each image's SHA-256 hash,
 * and reads them back. Adding packs an image and, in one transaction, stores its pack in numbered
 * pieces, then the recording's provenance and labels, then its figures. Reading joins the pieces,
 * unpacks them and checks the result against the hash. Searches build one WHERE clause from a
 * RecordingFilter with bound values. copyTo() moves the recordings, labels and notes of one
 * archive into another.
 */
#include "archive.h"

#include <future>

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>

#include "archive/imagepacking.h"
#include "archive/sqlsupport.h"
#include "recording/memoryimage.h"

namespace veltrano::archive {

namespace {

// entryOf() reads this text back; any text other than "download" is taken as a file.
QString sourceKindText(SourceKind k) {
    return k == SourceKind::Download ? QStringLiteral("download") : QStringLiteral("bestand");
}

// Text for LIKE that matches itself only: % _ and the escape character escaped.
QString likePattern(const QString& text) {
    // Example: "5%_a" becomes "%5\%\_a%". The text is lower-cased to match the LOWER() the query
    // applies to the columns, so the search ignores case.
    QString escaped;
    for (const QChar c : text) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return QLatin1Char('%') + escaped.toLower() + QLatin1Char('%');
}

// Their order must match the reads in entryOf() one by one. Every f. column comes from a LEFT JOIN
// and is null for a recording without figures.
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
    // Each call reads the next column and advances c, so the reads below must follow
    // kRecordingColumns exactly.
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
    // A null processing version means that no figures row was joined; the entry is returned
    // without a summary.
    if (version.isNull())
        return e;
    // Figures made by another processing version are marked stale, though they are still read.
    e.stale = version.toInt() != kProcessingVersion;
    e.figureSettings = next().toString();
    SummaryLine s;
    s.status = next().toString();
    s.ok = next().toInt() != 0;
    s.voltageSamples = next().toLongLong();
    s.temperatureSamples = next().toLongLong();
    s.events = next().toLongLong();
    // Reads one column per element of eventsByKind, so its length and the column list must agree.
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

} // namespace

PackedImage packForArchive(const QByteArray& raw) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(raw.constData());
    // Holds the hash of the raw bytes, the packed bytes and the raw size.
    return {imageHash(bytes, std::size_t(raw.size())), packImage(bytes, std::size_t(raw.size())),
            raw.size()};
}

// Returns false both when the image is absent and when the query fails; only a non-empty error
// tells the two apart.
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
    // A known hash returns with isNew false, and the image is neither packed nor stored.
    if (contains(hash, error))
        return {Added{hash, false}, {}};
    if (!error.isEmpty())
        return {std::nullopt, error};
    PackedImage image = packForArchive(raw);
    return add(image, p, labels, figures);
}

Outcome<Added> Archive::add(const PackedImage& image, const Provenance& p, const Labels& labels,
                            const RecordingFigures& figures) {
    // Wraps the figures in a function that add() calls only after the image and recording rows are
    // written.
    return add(image, p, labels, [&figures] { return figures; });
}

Outcome<Added> Archive::add(const PackedImage& image, const Provenance& p, const Labels& labels,
                            const std::function<RecordingFigures()>& figuresWhenStored) {
    const QString& hash = image.hash;
    const QByteArray& packed = image.packed;
    // An image that could not be packed is refused before a transaction starts.
    if (packed.isEmpty())
        return {std::nullopt, QCoreApplication::translate("veltrano::Archive",
                                                          "Het beeld is niet in te pakken.")};
    QSqlDatabase db = connection_->db();
    QSqlQuery q(db);
    Transaction t(db, isServer());
    if (!t.begun())
        return {std::nullopt, t.error()};
    // The packed column gets an empty byte array; image() takes that as the sign to read the
    // pieces. ON CONFLICT lets a concurrent add of the same image end here without an error.
    if (auto error = run(q,
                         QStringLiteral("INSERT INTO images (sha256, raw_size, packing, packed) "
                                        "VALUES (?, ?, ?, ?) ON CONFLICT (sha256) DO NOTHING"),
                         {hash, qint64(image.rawSize), QString::fromLatin1(kPacking),
                          QByteArray("")}))
        return {std::nullopt, *error};
    // Another program added it since the look above.
    if (q.numRowsAffected() == 0)
        return {Added{hash, false}, {}};
    // Prepared once and bound again for each piece.
    if (!q.prepare(QStringLiteral("INSERT INTO image_pieces (sha256, piece, bytes) VALUES (?, ?, "
                                  "?)")))
        return {std::nullopt, errorText(q.lastError())};
    // Example: a pack two and a half kPieceBytes long gives pieces 0, 1 and 2. mid() cuts the last
    // piece to the half that is left.
    for (qsizetype at = 0, piece = 0; at < packed.size(); at += kPieceBytes, ++piece) {
        q.bindValue(0, hash);
        q.bindValue(1, qint64(piece));
        q.bindValue(2, packed.mid(at, kPieceBytes));
        if (!q.exec())
            return {std::nullopt, errorText(q.lastError())};
    }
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
    // The figures are asked for only here, inside the transaction. An error in any step returns
    // before commit().
    if (auto error = writeFigures(db, hash, figuresWhenStored()))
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

// On success raw holds the unpacked image, and the result is empty.
std::optional<QString> Archive::image(const QString& hash, QByteArray& raw) {
    QSqlQuery q(connection_->db());
    q.setForwardOnly(true);
    if (auto error = run(q,
                         QStringLiteral("SELECT raw_size, packing, packed FROM images WHERE "
                                        "sha256 = ?"),
                         {hash}))
        return error;
    if (!q.next())
        return QCoreApplication::translate("veltrano::Archive", "Het archief heeft geen opname %1.")
            .arg(hash);
    const qint64 rawSize = q.value(0).toLongLong();
    const bool known = q.value(1).toString() == QLatin1String(kPacking);
    // An image of an older version holds its bytes itself; a newer one in its pieces.
    QByteArray packed = q.value(2).toByteArray();
    // Releases the first result before the same query object runs the pieces query.
    q.finish();
    if (packed.isEmpty()) {
        if (auto error = run(q,
                             QStringLiteral("SELECT bytes FROM image_pieces WHERE sha256 = ? "
                                            "ORDER BY piece"),
                             {hash}))
            return error;
        while (q.next())
            packed += q.value(0).toByteArray();
    }
    // An unknown packing, missing pieces and damaged bytes all give a result other than the hash,
    // and so all end in the same damaged message.
    const std::optional<QString> unpacked =
        known ? unpackAndHash(packed, std::size_t(rawSize), raw) : std::nullopt;
    if (unpacked != hash)
        return QCoreApplication::translate(
                   "veltrano::Archive",
                   "Het beeld van opname %1 in het archief is beschadigd: het klopt "
                   "niet meer met zijn SHA-256. Het wordt niet gebruikt.")
            .arg(hash);
    return std::nullopt;
}

Outcome<std::vector<RecordingEntry>> Archive::select(const QString& where,
                                                     const std::vector<QVariant>& values) {
    QSqlQuery q(connection_->db());
    q.setForwardOnly(true);
    // where is put into the SQL as text, and only values are bound. Ordering by the hash after the
    // added time gives equal times a fixed order.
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
    // The text search puts four equal patterns in values, one for each placeholder of its
    // condition.
    QStringList conditions;
    if (!filter.text.isEmpty()) {
        conditions << QStringLiteral(
            "(LOWER(r.battery) LIKE ? ESCAPE '\\' OR LOWER(r.site) LIKE ? ESCAPE '\\' OR "
            "LOWER(r.source_name) LIKE ? ESCAPE '\\' OR EXISTS (SELECT 1 FROM notes n WHERE "
            "n.sha256 = r.sha256 AND LOWER(n.text) LIKE ? ESCAPE '\\'))");
        const QString pattern = likePattern(filter.text);
        values.insert(values.end(), {pattern, pattern, pattern, pattern});
    }
    if (filter.connectedFrom) {
        // The first ten characters of connected_on are its date in ISO form, so comparing them as
        // text orders them as dates.
        conditions << QStringLiteral("SUBSTR(r.connected_on, 1, 10) >= ?");
        values.emplace_back(filter.connectedFrom->toString(Qt::ISODate));
    }
    if (filter.connectedUntil) {
        conditions << QStringLiteral("SUBSTR(r.connected_on, 1, 10) <= ?");
        values.emplace_back(filter.connectedUntil->toString(Qt::ISODate));
    }
    if (filter.hoursBelowUnder) {
        conditions << QStringLiteral("f.voltage_seconds_below >= ?");
        // Hours become seconds; 1.5 hours gives 5400. A recording without figures has a null value
        // here and fails this condition.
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
// Keeps the expression table and ListColumn the same length.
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
    // The chosen column's expression is taken from the table and is never caller text. The
    // direction applies to the hash as well. The query is returned unread, for the caller to step
    // through.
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
    // A query that succeeds but finds no row becomes a not-found error.
    if (found.value->empty())
        return {std::nullopt, QCoreApplication::translate("veltrano::Archive",
                                                          "Het archief heeft geen opname %1.")
                                  .arg(hash)};
    return {std::move(found.value->front()), {}};
}

// Copies each recording missing from the target and counts only the newly added ones. Copying
// stops at the first error; recordings already added stay in the target, since each add() commits
// on its own.
Outcome<int> Archive::copyTo(Archive& target) {
    const auto entries = recordings();
    if (!entries)
        return {std::nullopt, entries.error};
    int copied = 0;
    for (const RecordingEntry& e : *entries.value) {
        const auto there = target.recording(e.hash);
        if (there) {
            // For a recording the target already has, only its empty labels are filled from this
            // archive, and the labels are written only when that changes something.
            Labels merged = there.value->labels;
            if (merged.battery.isEmpty())
                merged.battery = e.labels.battery;
            if (merged.site.isEmpty())
                merged.site = e.labels.site;
            if (merged != there.value->labels)
                if (auto error = target.setLabels(e.hash, merged))
                    return {std::nullopt, *error};
        } else {
            const auto raw = image(e.hash);
            if (!raw)
                return {std::nullopt, raw.error};
            // Without figures here, none there either: version 0 is stale everywhere.
            RecordingFigures none;
            // Processing version 0 never equals kProcessingVersion, so the copy reads as stale in
            // the target.
            none.processingVersion = 0;
            const auto stored = figures(e.hash);
            const auto added =
                target.add(*raw.value, e.provenance, e.labels, stored ? *stored.value : none);
            if (!added)
                return {std::nullopt, added.error};
            copied += added.value->isNew ? 1 : 0;
        }
        // Notes are copied whether or not the recording was new to the target.
        if (auto error = copyNotes(e.hash, target))
            return {std::nullopt, *error};
    }
    return {copied, {}};
}

// A hash that matches no row updates nothing and still returns no error.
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
         {"notes", "recording_bands", "recording_days", "figures", "recordings", "image_pieces",
          "images"})
        if (auto error =
                run(q, QStringLiteral("DELETE FROM %1 WHERE sha256 = ?").arg(table), {hash}))
            return error;
    // Returns the commit's error, or nothing when every row is gone.
    return t.commit();
}

Outcome<Added> importImage(Archive& archive, const QByteArray& raw, const Provenance& provenance,
                           const Labels& labels, const ProcessingSettings& settings) {
    const QString hash =
        imageHash(reinterpret_cast<const std::uint8_t*>(raw.constData()), std::size_t(raw.size()));
    QString error;
    // An image already archived returns before any processing starts.
    if (archive.contains(hash, error))
        return {Added{hash, false}, {}};
    if (!error.isEmpty())
        return {std::nullopt, error};
    // Processing on a thread of its own while this one packs and stores the image: the
    // archive's connection belongs to this thread. The figures follow in the same transaction.
    std::future<RecordingFigures> processing =
        std::async(std::launch::async, [&raw, &settings] { return processFigures(raw, settings); });
    return archive.add(packForArchive(raw), provenance, labels,
                       [&processing] { return processing.get(); });
}

} // namespace veltrano::archive

/*
 * Writes a recording's figures into the tables figures, recording_days and recording_bands, and
 * reads them back into RecordingFigures. writeFigures deletes all three tables' rows for the hash,
 * then inserts one summary row, one row per day and one row per band with samples, batching the
 * many rows through insertRows; storeFigures runs it inside a transaction. figures starts from
 * recording()'s summary and settings, adds the processing version and band totals, and rebuilds
 * the days and the band tables, filling unstored bands with empty ones. The column orders of
 * writer and reader must stay in step.
 */
#include <algorithm>

#include <QCoreApplication>
#include <QSqlQuery>
#include <QStringList>

#include "archive/archive.h"
#include "archive/sqlsupport.h"

namespace veltrano::archive {

namespace {

// Many rows in few statements: on a server each statement is a round trip.
std::optional<QString> insertRows(QSqlQuery& q, const QString& tableAndColumns, int columns,
                                  const std::vector<QVariant>& values) {
    // Rows per statement: with 15 columns a batch binds 3000 values, and 450 rows go as 200, 200
    // and 50.
    constexpr std::size_t kRowsAtOnce = 200;
    const QString row = QLatin1Char('(') +
                        QStringList(columns, QStringLiteral("?")).join(QStringLiteral(", ")) +
                        QLatin1Char(')');
    // values must hold whole rows, columns values each, one row after another; with no values no
    // statement runs and no error is returned.
    const std::size_t rows = values.size() / std::size_t(columns);
    for (std::size_t first = 0; first < rows; first += kRowsAtOnce) {
        const std::size_t n = std::min(kRowsAtOnce, rows - first);
        // from points at the first value of row first: the second batch of 15-column rows starts
        // at value 3000.
        const auto from = values.begin() + std::ptrdiff_t(first * std::size_t(columns));
        if (auto error =
                run(q,
                    QStringLiteral("INSERT INTO %1 VALUES %2")
                        .arg(tableAndColumns,
                             QStringList(qsizetype(n), row).join(QStringLiteral(", "))),
                    std::vector<QVariant>(from, from + std::ptrdiff_t(n * std::size_t(columns)))))
            return error;
    }
    return std::nullopt;
}

} // namespace

// The three deletes come first so that storing again leaves no rows of earlier figures. It begins
// no transaction of its own; storeFigures runs it inside one.
std::optional<QString> writeFigures(QSqlDatabase db, const QString& hash,
                                    const RecordingFigures& f) {
    QSqlQuery q(db);
    for (const char* table : {"figures", "recording_days", "recording_bands"})
        if (auto error =
                run(q, QStringLiteral("DELETE FROM %1 WHERE sha256 = ?").arg(table), {hash}))
            return error;
    const SummaryLine& s = f.summary;
    // The values follow the column list below exactly: eight leading values, then eventsByKind for
    // the four event columns, then 21 doubles, 33 in all; eventsByKind must hold four entries for
    // the placeholders to match the columns.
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
    // One placeholder per value, so the statement binds as many values as were gathered.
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

    std::vector<QVariant> days;
    for (const DayRow& d : f.days) {
        // Each day gives 15 values, matching the 15 columns: hash and ISO date, six per quantity
        // (count, minimum, its time, maximum, its time, sum), and events.
        days.insert(days.end(), {hash, d.date.toString(Qt::ISODate)});
        for (const DayFigures* g : {&d.voltage, &d.temperature})
            days.insert(days.end(), {qint64(g->count), double(g->min), timeText(g->minTime),
                                     double(g->max), timeText(g->maxTime), g->sum});
        days.emplace_back(qint64(d.events));
    }
    if (auto error = insertRows(q,
                                QStringLiteral("recording_days (sha256, day, voltage_count, "
                                               "voltage_min, voltage_min_time, voltage_max, "
                                               "voltage_max_time, voltage_sum, "
                                               "temperature_count, temperature_min, "
                                               "temperature_min_time, temperature_max, "
                                               "temperature_max_time, temperature_sum, events)"),
                                15, days))
        return error;

    std::vector<QVariant> bands;
    for (const auto& [quantity, table] :
         {std::pair{"spanning", &f.voltageBands}, std::pair{"temperatuur", &f.temperatureBands}})
        for (std::size_t i = 0; i < table->bands.size(); ++i)
            if (table->bands[i].samples != 0)
                bands.insert(bands.end(),
                             {hash, QString::fromLatin1(quantity),
                              qint64(table->firstBand + std::int64_t(i)), table->hundredthsPerBand,
                              qint64(table->bands[i].samples), table->bands[i].seconds});
    return insertRows(q,
                      QStringLiteral("recording_bands (sha256, quantity, band, "
                                     "hundredths_per_band, samples, seconds)"),
                      6, bands);
}

// Built from four reads: recording() for the summary and settings, then the figures row, the days
// and the bands. A recording without a summary or without a figures row gives the same message.
Outcome<RecordingFigures> Archive::figures(const QString& hash) {
    const auto entry = recording(hash);
    if (!entry)
        return {std::nullopt, entry.error};
    if (!entry.value->summary)
        return {std::nullopt,
                QCoreApplication::translate("veltrano::Archive", "Opname %1 heeft geen cijfers.")
                    .arg(hash)};
    RecordingFigures f;
    f.summary = *entry.value->summary;
    f.settings = entry.value->figureSettings;
    QSqlQuery q(connection_->db());
    // Each result is read once, front to back, so the query need not keep rows for going back.
    q.setForwardOnly(true);
    if (auto error = run(q,
                         QStringLiteral("SELECT processing_version, voltage_bands_above, "
                                        "voltage_bands_between, voltage_bands_below, "
                                        "temperature_bands_above, temperature_bands_between, "
                                        "temperature_bands_below FROM figures WHERE sha256 = ?"),
                         {hash}))
        return {std::nullopt, *error};
    if (!q.next())
        return {std::nullopt,
                QCoreApplication::translate("veltrano::Archive", "Opname %1 heeft geen cijfers.")
                    .arg(hash)};
    f.processingVersion = q.value(0).toInt();
    f.voltageBands.secondsAbove = q.value(1).toDouble();
    f.voltageBands.secondsBetween = q.value(2).toDouble();
    f.voltageBands.secondsBelow = q.value(3).toDouble();
    f.temperatureBands.secondsAbove = q.value(4).toDouble();
    f.temperatureBands.secondsBetween = q.value(5).toDouble();
    f.temperatureBands.secondsBelow = q.value(6).toDouble();
    // Set here so that the temperature table has a width even when no temperature band rows exist;
    // a stored row overrides it below.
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
        // c walks the selected columns in order, so the reads below must follow the SELECT's
        // column order.
        int c = 0;
        d.date = QDate::fromString(q.value(c++).toString(), Qt::ISODate);
        for (DayFigures* g : {&d.voltage, &d.temperature}) {
            g->count = q.value(c++).toLongLong();
            g->min = float(q.value(c++).toDouble());
            // Times are read in the HH:mm:ss form; text in another form gives an invalid time.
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
        // Any quantity other than spanning is taken as temperature.
        BandTable& t = q.value(0).toString() == QLatin1String("spanning") ? f.voltageBands
                                                                          : f.temperatureBands;
        const std::int64_t band = q.value(1).toLongLong();
        // Rows come ordered by band, so a quantity's first row holds its lowest band and sets the
        // table's width and first band.
        if (t.bands.empty()) {
            t.hundredthsPerBand = q.value(2).toInt();
            t.firstBand = band;
        }
        // The empty bands between were not stored.
        t.bands.resize(std::size_t(band - t.firstBand + 1));
        // Rows for bands 10 and 13 give firstBand 10 and four bands; bands 11 and 12 stay as
        // resize made them.
        t.bands.back() = {q.value(3).toLongLong(), q.value(4).toDouble()};
    }
    return {std::move(f), {}};
}

// The old figures are removed and the new ones written in one transaction; on any write error
// commit is never reached, and otherwise the result is what commit returns.
std::optional<QString> Archive::storeFigures(const QString& hash, const RecordingFigures& figures) {
    QSqlDatabase db = connection_->db();
    Transaction t(db, isServer());
    if (!t.begun())
        return t.error();
    if (auto error = writeFigures(db, hash, figures))
        return error;
    return t.commit();
}

} // namespace veltrano::archive

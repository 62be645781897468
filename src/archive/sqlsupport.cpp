/*
 * Converts times and texts to the forms the archive's columns hold and back, turns driver errors
 * into texts for the user, and wraps statements and transactions. A local time is stored as two
 * columns, its clock text and its zone id, while a moment is stored as UTC ISO text. The time
 * converters give an empty string or an invalid QDateTime for invalid or null input.
 */
#include "archive/sqlsupport.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QTimeZone>

namespace veltrano::archive {

QString localText(const QDateTime& t) {
    return t.isValid() ? t.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) : QString();
}
QString zoneText(const QDateTime& t) {
    return t.isValid() ? QString::fromLatin1(t.timeZone().id()) : QString();
}
QString notNull(const QString& s) {
    return s.isNull() ? QStringLiteral("") : s;
}
QVariant textOrNull(const QString& s) {
    // This is a null QVariant typed as a string, so the driver binds SQL NULL rather than empty
    // text.
    return s.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s);
}
QDateTime localTime(const QVariant& text, const QVariant& zone) {
    if (text.isNull())
        return {};
    // The text is parsed without a zone, and then the stored zone id is attached while keeping the
    // clock value; an unknown or empty id leaves the time in local time.
    QDateTime t = QDateTime::fromString(text.toString(), QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    const QTimeZone z(zone.toString().toLatin1());
    if (z.isValid())
        t.setTimeZone(z);
    return t;
}
QString utcText(const QDateTime& t) {
    // Converting to UTC first makes the text end in Z, so the same moment gives the same text from
    // any zone.
    return t.isValid() ? t.toUTC().toString(Qt::ISODateWithMs) : QString();
}
QDateTime utcTime(const QVariant& text) {
    return text.isNull() ? QDateTime() : QDateTime::fromString(text.toString(), Qt::ISODateWithMs);
}

QString errorText(const QSqlError& error) {
    // PostgreSQL's insufficient_privilege: the user's role may not do this.
    const QString code = error.nativeErrorCode();
    if (code == QLatin1String("42501"))
        return QCoreApplication::translate("veltrano::Archive",
                                           "uw rol in het archief staat dit niet toe; er is niets "
                                           "veranderd. Vraag de beheerder van het archief om een "
                                           "rol die het mag.");
    // SQLite's result codes, shorter than PostgreSQL's five-character states: SQLITE_FULL,
    // and SQLITE_IOERR with its extended codes, which a file-size limit gives.
    bool number = false;
    // PostgreSQL's states are five characters long and are never parsed here; an extended SQLite
    // code such as 266 masks to 10.
    const int sqlite = code.size() < 5 ? code.toInt(&number) : 0;
    if (number && (sqlite == 13 || (sqlite & 0xFF) == 10))
        return QCoreApplication::translate(
                   "veltrano::Archive", "er is geen ruimte om het archief te schrijven (%1); het "
                                        "archief blijft zoals het was.")
            .arg(error.text());
    return error.text();
}

QString timeText(const QTime& t) {
    return t.isValid() ? t.toString(QStringLiteral("HH:mm:ss")) : QString();
}

Transaction::Transaction(QSqlDatabase db, bool server) : db_(db) {
    QSqlQuery q(db_);
    begun_ = q.exec(server ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
    // On failure begun_ stays false, so the destructor issues no ROLLBACK, and error_ holds the
    // reason.
    if (!begun_)
        error_ = errorText(q.lastError());
}

Transaction::~Transaction() {
    if (begun_ && !done_)
        QSqlQuery(db_).exec(QStringLiteral("ROLLBACK"));
}

std::optional<QString> Transaction::commit() {
    QSqlQuery q(db_);
    // This is set before COMMIT, so the destructor never rolls back a committed transaction, nor
    // one already rolled back below.
    done_ = true;
    if (!q.exec(QStringLiteral("COMMIT"))) {
        QSqlQuery(db_).exec(QStringLiteral("ROLLBACK"));
        return errorText(q.lastError());
    }
    return std::nullopt;
}

std::optional<QString> run(QSqlQuery& q, const QString& sql, const std::vector<QVariant>& values) {
    if (!q.prepare(sql))
        return errorText(q.lastError());
    // Values bind positionally, in the order of the ? marks.
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec())
        return errorText(q.lastError());
    return std::nullopt;
}

} // namespace veltrano::archive

#pragma once

// What the archive's own files share: its connection, its transactions and statements, and
// how values are written into its columns and read back. Not for use outside src/archive.

#include <optional>
#include <vector>

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QUuid>
#include <QVariant>

#include "archive/archive.h"

namespace veltrano::archive {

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

// A local clock time as "yyyy-MM-ddTHH:mm:ss.zzz" and its zone's id, and back.
QString localText(const QDateTime& t);
QString zoneText(const QDateTime& t);
QDateTime localTime(const QVariant& text, const QVariant& zone);
// Text for a NOT NULL column: a null string is empty text there.
QString notNull(const QString& s);
QVariant textOrNull(const QString& s);
// A moment in UTC, ISO 8601 with milliseconds, and back.
QString utcText(const QDateTime& t);
QDateTime utcTime(const QVariant& text);
QString timeText(const QTime& t);

// The reason a statement failed, in the user's words where a reason is theirs to act on.
QString errorText(const QString& code, const QString& text);
QString errorText(const QSqlError& error);

// One transaction: rolled back unless committed. SQLite takes its write lock at the start, so
// that two writers wait for each other instead of one failing half-way.
class Transaction {
public:
    Transaction(QSqlDatabase db, bool server);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    bool begun() const { return begun_; }
    const QString& error() const { return error_; }
    std::optional<QString> commit();

private:
    QSqlDatabase db_;
    bool begun_ = false;
    bool done_ = false;
    QString error_;
};

// Runs a statement with bound values; the error text when it fails.
std::optional<QString> run(QSqlQuery& q, const QString& sql, const std::vector<QVariant>& values);

// Replaces a recording's figures, days and bands, inside the caller's transaction.
std::optional<QString> writeFigures(QSqlDatabase db, const QString& hash,
                                    const RecordingFigures& f);

// The schema's statements for an engine: all of it, and the part version 2 added.
QStringList schemaStatements(bool server);
QStringList notesStatements(bool server);

} // namespace veltrano::archive

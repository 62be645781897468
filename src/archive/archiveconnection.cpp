/*
 * Opens an archive's database: a PostgreSQL address is checked and turned into a Qt QPSQL
 * connection, while a SQLite path is checked for SQLite's header, has its folder made when
 * missing, and is opened with a busy timeout. Archive::open builds the connection, hands it to a
 * new Archive, has prepareSchema check or make the schema, and only then switches a SQLite file to
 * write-ahead logging. Each failure comes back as a translated message naming the place, and no
 * Archive is returned with it.
 */
#include <pwd.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QUrl>
#include <QUrlQuery>

#include "archive/archive.h"
#include "archive/sqlsupport.h"

namespace veltrano::archive {

namespace {

// Wraps a reason in the user's message that names the place; open returns each of its failures
// through it.
QString cannotOpen(const QString& place, const QString& why) {
    return QCoreApplication::translate("veltrano::Archive",
                                       "Het archief \"%1\" is niet te openen: %2")
        .arg(place, why);
}

} // namespace

// Host, port and user are set only when the address has them, so libpq's defaults and environment
// fill in the rest; QUrl::port() gives -1 when the address has no port.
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
        // Backslashes are doubled before quotes are escaped, so the backslash added for a quote is
        // not doubled again: the value it's becomes 'it\'s'.
        value.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
        value.replace(QLatin1Char('\''), QLatin1String("\\'"));
        options << key + QStringLiteral("='") + value + QLatin1Char('\'');
        timeout = timeout || key == QLatin1String("connect_timeout");
    }
    // No connect_timeout in the address: five seconds.
    if (!timeout)
        options << QStringLiteral("connect_timeout=5");
    // Qt's PostgreSQL driver takes its connect options separated by semicolons.
    db.setConnectOptions(options.join(QLatin1Char(';')));
    return db;
}

Archive::Archive(QString place, std::unique_ptr<Connection> connection)
    : place_(std::move(place)), connection_(std::move(connection)) {}

Archive::~Archive() = default;

bool Archive::isServer() const {
    return connection_->server;
}

// USER first, then LOGNAME; the first one that is set and not empty wins.
QString currentUserName() {
    for (const char* variable : {"USER", "LOGNAME"})
        if (const QString user = qEnvironmentVariable(variable); !user.isEmpty())
            return user;
    // A service or a container may set neither: the account itself.
    if (const passwd* account = ::getpwuid(::geteuid()))
        return QString::fromLocal8Bit(account->pw_name);
    // Only when the account has no passwd entry: its numeric id, such as 1000.
    return QString::number(::geteuid());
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
            return {std::nullopt,
                    cannotOpen(place, QCoreApplication::translate("veltrano::Archive",
                                                                  "geen geldig adres."))};
        if (!url.password().isEmpty())
            return {std::nullopt, cannotOpen(place.section(QLatin1Char('@'), -1),
                                             QCoreApplication::translate(
                                                 "veltrano::Archive",
                                                 "zet geen wachtwoord in het adres; gebruik "
                                                 "~/.pgpass, PGPASSFILE of een servicebestand."))};
        QSqlDatabase db = addServerConnection(url, connection->name);
        // addDatabase gives an invalid database when Qt has no driver of that name.
        if (!db.isValid())
            return {std::nullopt,
                    cannotOpen(place, QCoreApplication::translate(
                                          "veltrano::Archive",
                                          "het PostgreSQL-stuurprogramma van Qt ontbreekt."))};
        if (!db.open())
            return {std::nullopt, cannotOpen(place, errorText(db.lastError()))};
    } else {
        const QFileInfo info(place);
        // A missing or empty file becomes a new archive; a file with content must begin with
        // SQLite's 16-byte header before anything opens it for writing.
        if (info.exists() && info.size() > 0) {
            QFile file(place);
            // Anything else than a SQLite database stays as it is.
            if (!file.open(QIODevice::ReadOnly) ||
                file.read(16) != QByteArray("SQLite format 3\0", 16))
                return {std::nullopt, cannotOpen(place, QCoreApplication::translate(
                                                            "veltrano::Archive",
                                                            "het bestand is geen archief."))};
        } else if (!QDir().mkpath(info.absolutePath())) {
            return {std::nullopt,
                    cannotOpen(place, QCoreApplication::translate("veltrano::Archive",
                                                                  "de map is niet te maken."))};
        }
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection->name);
        if (!db.isValid())
            return {std::nullopt,
                    cannotOpen(place, QCoreApplication::translate(
                                          "veltrano::Archive",
                                          "het SQLite-stuurprogramma van Qt ontbreekt."))};
        db.setDatabaseName(place);
        // A statement waits up to 30 seconds for a lock another connection holds before it fails
        // as busy.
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
        // SQLite keeps foreign_keys per connection, so it is switched on at each open.
        for (const char* pragma : {"PRAGMA journal_mode = WAL", "PRAGMA foreign_keys = ON"})
            if (!q.exec(QString::fromLatin1(pragma)))
                return {std::nullopt, cannotOpen(place, errorText(q.lastError()))};
    }
    return {std::move(archive), {}};
}

} // namespace veltrano::archive

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QUrl>

#include "archive/recordingfigures.h"

namespace veltrano::archive {

enum class SourceKind { Download, File };

// Where a recording came from and who brought it.
struct Provenance {
    SourceKind kind = SourceKind::File;
    QString name;            // the file's name, or the download's description
    QDateTime downloadEnded; // a download's end; invalid for a file
    QDateTime connectedOn;   // "Datum aansluiting"
    QDateTime disconnectedOn;
    QString addedBy;
    QDateTime addedAt; // invalid when adding: now

    friend bool operator==(const Provenance&, const Provenance&) = default;
};

// What the user calls a recording: its battery ("batterij") and site ("locatie").
struct Labels {
    QString battery;
    QString site;

    friend bool operator==(const Labels&, const Labels&) = default;
};

// One recording as the archive lists it, with its figures when it has any.
struct RecordingEntry {
    QString hash;
    std::int64_t rawSize = 0;
    Provenance provenance;
    Labels labels;
    std::optional<SummaryLine> summary;
    QString figureSettings; // what the figures were computed with, as settingsText() writes it
    bool stale = true;      // no figures, or figures of another processing version
};

// A note at a moment of a recording, or over a stretch of it, in seconds from its start.
struct Note {
    qint64 id = 0; // given by the archive
    double beginSeconds = 0;
    std::optional<double> endSeconds; // none: a moment
    QString text;
    QString author;      // who wrote it: the login, or on a server the database role
    QDateTime writtenAt; // UTC
};

// Which recordings a listing holds; every part that is set must match.
struct RecordingFilter {
    QString text;                          // in the battery, site, source name or notes
    std::optional<QDate> connectedFrom;    // "Datum aansluiting" on or after
    std::optional<QDate> connectedUntil;   // on or before
    std::optional<double> hoursBelowUnder; // at least this many hours below under-voltage
};

// The columns of Archive::listing(), in this order.
enum class ListColumn {
    Battery,
    Site,
    ConnectedOn, // as the local clock showed it, "yyyy-MM-ddTHH:mm:ss.zzz"
    Duration,    // seconds
    Status,
    Events,
    VoltageMin,
    VoltageMax,
    VoltageMean,
    HoursBelowUnder,
    Source,
    AddedAt, // UTC, ISO 8601
    Hash,
    ColumnCount
};

struct ListOrder {
    ListColumn column = ListColumn::AddedAt;
    Qt::SortOrder order = Qt::DescendingOrder;
};

// Who adds a recording: the user the program runs as.
QString currentUserName();

// A Qt SQL connection named `name` to the PostgreSQL database of a `postgresql://` address:
// host, port, user, database and libpq's parameters from it. What the address leaves out,
// and the password, libpq takes from its environment, ~/.pgpass or a service file.
QSqlDatabase addServerConnection(const QUrl& address, const QString& name);

// A value or the reason there is none, in the user's words.
template <class T> struct Outcome {
    std::optional<T> value;
    QString error;
    explicit operator bool() const { return value.has_value(); }
};

// An image as the archive stores it: named by its hash, packed.
struct PackedImage {
    QString hash;
    QByteArray packed;
    qsizetype rawSize = 0;
};
PackedImage packForArchive(const QByteArray& raw);

struct Added {
    QString hash;
    bool isNew = false; // false: the image was in the archive already, and stays as it was
};

// The store of recordings: a SQLite file on one machine or a PostgreSQL database a team
// shares, with one schema. Each image is kept once, compressed and named by the SHA-256 of its
// raw bytes, with where it came from, its labels and the figures of its processing. Every
// change is one transaction. An object talks to its database from the thread that opened it.
class Archive {
public:
    static constexpr int kSchemaVersion = 3;
    // A packed image is stored in pieces of this many bytes: a server takes and gives several
    // of them much faster than one large value.
    static constexpr int kPieceBytes = 256 * 1024;

    // Opens a SQLite file (made, with its folder, when missing) or a `postgresql://` address
    // in libpq's form, and makes the schema when the database has none. A file that is not an
    // archive, or an archive of a newer schema, is named in the error and left untouched.
    static Outcome<std::unique_ptr<Archive>> open(const QString& place);
    // Whether a place names a PostgreSQL server rather than a SQLite file.
    static bool isServerAddress(const QString& place);
    // The user's own archive: a SQLite file in their data folder.
    static QString localPlace();
    ~Archive();
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    const QString& place() const { return place_; }
    bool isServer() const;

    // Adds a raw image with its figures; an image already there keeps what it has.
    Outcome<Added> add(const QByteArray& raw, const Provenance& provenance, const Labels& labels,
                       const RecordingFigures& figures);
    Outcome<Added> add(const PackedImage& image, const Provenance& provenance, const Labels& labels,
                       const RecordingFigures& figures);
    // The same with figures still being computed: `figures` is asked for once the image is
    // stored, inside the same transaction, so that storing and computing overlap.
    Outcome<Added> add(const PackedImage& image, const Provenance& provenance, const Labels& labels,
                       const std::function<RecordingFigures()>& figures);
    // Whether the archive holds an image; false with `error` set when it cannot tell.
    bool contains(const QString& hash, QString& error);
    // The raw image, byte for byte as it was added; refused when it no longer matches its hash.
    Outcome<QByteArray> image(const QString& hash);
    // The same into `raw`, whose memory is reused when it holds enough: opening one recording
    // after another then touches no fresh pages. The reason when there is none.
    std::optional<QString> image(const QString& hash, QByteArray& raw);
    Outcome<std::vector<RecordingEntry>> recordings(const RecordingFilter& filter = {});
    // The matching recordings as an executed query, one row per recording with the columns of
    // ListColumn, read as the rows are wanted: for a table that fetches as it scrolls. It
    // runs on this archive's connection and must not outlive it.
    Outcome<QSqlQuery> listing(const RecordingFilter& filter, const ListOrder& order);
    Outcome<RecordingEntry> recording(const QString& hash);
    // The stored figures with their days and bands; none when the recording has none.
    Outcome<RecordingFigures> figures(const QString& hash);
    // Every recording with its labels and figures into `target`; one it holds already keeps
    // what it has, and takes labels it lacks. Returns how many were new there.
    Outcome<int> copyTo(Archive& target);
    // Replaces a recording's figures, for another processing version or other settings.
    std::optional<QString> storeFigures(const QString& hash, const RecordingFigures& figures);
    std::optional<QString> setLabels(const QString& hash, const Labels& labels);
    std::optional<QString> remove(const QString& hash);

    // Who writes a note now: the database role on a server, the login on one machine.
    QString author();
    // Whether the user may change and remove every note, not only their own: a manager, or
    // the owner, of a server's archive.
    bool mayChangeAnyNote();
    // A recording's notes by their begin.
    Outcome<std::vector<Note>> notes(const QString& hash);
    // Adds a note; its author and time are now's unless given. Returns it with its id.
    Outcome<Note> addNote(const QString& hash, Note note);
    // Changes a note's text and times, or removes it: its author only, unless `anyAuthor`
    // (a manager on a server).
    std::optional<QString> changeNote(const Note& note, bool anyAuthor = false);
    std::optional<QString> removeNote(qint64 id, bool anyAuthor = false);

private:
    struct Connection;
    Archive(QString place, std::unique_ptr<Connection> connection);
    std::optional<QString> prepareSchema();
    std::optional<QString> copyNotes(const QString& hash, Archive& target);
    Outcome<std::vector<RecordingEntry>> select(const QString& where,
                                                const std::vector<QVariant>& values);

    QString place_;
    std::unique_ptr<Connection> connection_;
};

// Adds the bytes of an image file with the figures of its processing with `settings`,
// packing and storing it beside the processing; an image the archive holds already is neither
// processed nor packed again.
Outcome<Added> importImage(Archive& archive, const QByteArray& raw, const Provenance& provenance,
                           const Labels& labels, const ProcessingSettings& settings);

} // namespace veltrano::archive

/*
 * Reads and writes the notes attached to a recording, keyed by the recording's sha256, through the
 * archive's database connection. Each statement goes through run(), which returns an error text
 * instead of throwing. Results travel as Outcome values or as an optional error text. author()
 * supplies the name stored with a new note and the name matched when a note is changed or removed,
 * so without anyAuthor a user only reaches rows written under their own name. copyNotes() reads
 * notes() on both archives and then calls addNote() on the target.
 */
#include <algorithm>

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>

#include "archive/archive.h"
#include "archive/sqlsupport.h"

namespace veltrano::archive {

QString Archive::author() {
    // On a server the role the database knows the user by; on one machine the login.
    if (isServer()) {
        QSqlQuery q(connection_->db());
        // When the query fails or gives no row, control falls through to the login name, as on a
        // single machine.
        if (q.exec(QStringLiteral("SELECT current_user")) && q.next())
            return q.value(0).toString();
    }
    return currentUserName();
}

bool Archive::mayChangeAnyNote() {
    if (!isServer())
        return false;
    // pg_has_role() fails on a role that does not exist: the manager's is looked up first.
    QSqlQuery q(connection_->db());
    // The outer query gives one row for the role named current_user, so a missing row also yields
    // false; superuser rights or membership in the manager role make it true.
    return q.exec(QStringLiteral(
               "SELECT u.rolsuper OR EXISTS (SELECT 1 FROM pg_roles m WHERE m.rolname = "
               "'veltrano_manager' AND pg_has_role(current_user, m.oid, 'MEMBER')) FROM "
               "pg_roles u WHERE u.rolname = current_user")) &&
           q.next() && q.value(0).toBool();
}

Outcome<std::vector<Note>> Archive::notes(const QString& hash) {
    QSqlQuery q(connection_->db());
    q.setForwardOnly(true);
    if (auto error = run(q,
                         QStringLiteral("SELECT id, begin_seconds, end_seconds, text, author, "
                                        "written_at FROM notes WHERE sha256 = ? ORDER BY "
                                        "begin_seconds, id"),
                         {hash}))
        return {std::nullopt, *error};
    std::vector<Note> notes;
    while (q.next()) {
        Note n;
        n.id = q.value(0).toLongLong();
        n.beginSeconds = q.value(1).toDouble();
        // A NULL end leaves endSeconds empty: the note marks one instant rather than a span.
        if (!q.value(2).isNull())
            n.endSeconds = q.value(2).toDouble();
        n.text = q.value(3).toString();
        n.author = q.value(4).toString();
        n.writtenAt = utcTime(q.value(5));
        notes.push_back(std::move(n));
    }
    return {std::move(notes), {}};
}

Outcome<Note> Archive::addNote(const QString& hash, Note note) {
    if (note.text.trimmed().isEmpty())
        return {std::nullopt,
                QCoreApplication::translate("veltrano::Archive",
                                            "Een notitie zonder tekst wordt niet bewaard.")};
    // Equal begin and end pass; only an end before the begin is refused.
    if (note.endSeconds && *note.endSeconds < note.beginSeconds)
        return {std::nullopt,
                QCoreApplication::translate("veltrano::Archive",
                                            "Het einde van de notitie ligt voor haar begin.")};
    // A copied note keeps its author and time; only a note without them gets the current user and
    // the present moment.
    if (note.author.isEmpty())
        note.author = author();
    if (!note.writtenAt.isValid())
        note.writtenAt = QDateTime::currentDateTimeUtc();
    QSqlQuery q(connection_->db());
    if (auto error = run(q, QStringLiteral("SELECT 1 FROM recordings WHERE sha256 = ?"), {hash}))
        return {std::nullopt, *error};
    if (!q.next())
        return {std::nullopt, QCoreApplication::translate("veltrano::Archive",
                                                          "Het archief heeft geen opname %1.")
                                  .arg(hash)};
    // Releases the SELECT's result so that the same query object can be prepared again for the
    // INSERT.
    q.finish();
    // A missing end is bound as a NULL of double type rather than as an untyped empty value.
    if (auto error = run(
            q,
            QStringLiteral("INSERT INTO notes (sha256, begin_seconds, end_seconds, "
                           "text, author, written_at) VALUES (?, ?, ?, ?, ?, ?) RETURNING id"),
            {hash, note.beginSeconds,
             note.endSeconds ? QVariant(*note.endSeconds) : QVariant(QMetaType(QMetaType::Double)),
             note.text, note.author, utcText(note.writtenAt)}))
        return {std::nullopt, *error};
    // The INSERT's RETURNING row carries the new id; when no row comes back, the query's last
    // error is reported.
    if (!q.next())
        return {std::nullopt, errorText(q.lastError())};
    note.id = q.value(0).toLongLong();
    return {std::move(note), {}};
}

std::optional<QString> Archive::changeNote(const Note& note, bool anyAuthor) {
    QSqlQuery q(connection_->db());
    // With anyAuthor true, the bound boolean makes the WHERE clause match on the id alone;
    // otherwise the row must also carry the current author() name.
    if (auto error = run(
            q,
            QStringLiteral("UPDATE notes SET text = ?, begin_seconds = ?, "
                           "end_seconds = ? WHERE id = ? AND (? OR author = ?)"),
            {note.text, note.beginSeconds,
             note.endSeconds ? QVariant(*note.endSeconds) : QVariant(QMetaType(QMetaType::Double)),
             note.id, anyAuthor, author()}))
        return error;
    // Zero affected rows gives this message both when no note has this id and when the author
    // filter excluded it.
    if (q.numRowsAffected() == 0)
        return QCoreApplication::translate(
            "veltrano::Archive", "Deze notitie is van een ander; alleen wie haar schreef, "
                                 "kan haar veranderen.");
    return std::nullopt;
}

std::optional<QString> Archive::removeNote(qint64 id, bool anyAuthor) {
    QSqlQuery q(connection_->db());
    // Uses the same author rule as changeNote(): anyAuthor or a matching author name.
    if (auto error = run(q, QStringLiteral("DELETE FROM notes WHERE id = ? AND (? OR author = ?)"),
                         {id, anyAuthor, author()}))
        return error;
    if (q.numRowsAffected() == 0)
        return QCoreApplication::translate(
            "veltrano::Archive", "Deze notitie is van een ander; alleen wie haar schreef, "
                                 "kan haar verwijderen.");
    return std::nullopt;
}

std::optional<QString> Archive::copyNotes(const QString& hash, Archive& target) {
    const auto ours = notes(hash);
    if (!ours)
        return ours.error;
    // Both lists are read before any insert, so the notes added by this loop are not compared with
    // later ones.
    const auto theirs = target.notes(hash);
    if (!theirs)
        return theirs.error;
    // A note is the same when all it says is: copying twice adds nothing.
    const auto same = [](const Note& a, const Note& b) {
        return a.beginSeconds == b.beginSeconds && a.endSeconds == b.endSeconds &&
               a.text == b.text && a.author == b.author && a.writtenAt == b.writtenAt;
    };
    for (const Note& n : *ours.value) {
        if (std::any_of(theirs.value->begin(), theirs.value->end(),
                        [&](const Note& t) { return same(n, t); }))
            continue;
        // addNote() keeps the copied author and writtenAt and gives the note the target's own id;
        // the first failure stops the loop, and notes already copied stay, since no transaction
        // here spans it.
        if (auto added = target.addNote(hash, n); !added)
            return added.error;
    }
    return std::nullopt;
}

} // namespace veltrano::archive

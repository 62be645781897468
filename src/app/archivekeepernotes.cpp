// The keeper's work on notes: read, added (with the recording when it is not kept yet),
// changed and removed, each answered with the recording's notes as they are afterwards.
#include "archive/imagepacking.h"
#include "archivekeeper.h"

namespace veltrano {

using archive::Archive;

// author and anyAuthor are filled even when the recording is missing, so the window still knows
// who would write. An error already set by a change takes precedence over one found here.
void ArchiveKeeper::readNotesOnThread(Archive& archive, RecordingNotes& notes) {
    notes.author = archive.author();
    notes.anyAuthor = archive.mayChangeAnyNote();
    QString error;
    // contains() returning false with an empty error means the archive simply does not hold the
    // recording: the notes stay empty and no error is reported.
    if (!archive.contains(notes.hash, error)) {
        if (notes.error.isEmpty())
            notes.error = error;
        return;
    }
    auto read = archive.notes(notes.hash);
    if (read)
        notes.notes = std::move(*read.value);
    else if (notes.error.isEmpty())
        notes.error = read.error;
}

// Shared path for all four note calls. An empty hash means it is computed from the image bytes,
// and a null change means only read.
void ArchiveKeeper::postNoteChange(QByteArray file, QString hash, NoteChange change,
                                   std::function<void(const RecordingNotes&)> done) {
    post([this, file = std::move(file), hash = std::move(hash), change = std::move(change),
          done = std::move(done)]() -> Reply {
        auto notes = std::make_shared<RecordingNotes>();
        // Reading and adding identify the recording by the SHA of the image bytes; changing and
        // removing pass the hash they already have.
        notes->hash =
            hash.isEmpty()
                ? archive::imageHash(reinterpret_cast<const std::uint8_t*>(file.constData()),
                                     std::size_t(file.size()))
                : hash;
        QString problem;
        Archive* a = primary(problem);
        if (!a) {
            notes->error = problem;
        } else {
            // The change returns an error string, empty on success; readNotesOnThread() then keeps
            // it rather than overwriting it.
            if (change)
                notes->error = change(*a, *notes);
            readNotesOnThread(*a, *notes);
            // Any error on a server drops the connection, so the next job opens it again.
            if (a->isServer() && !notes->error.isEmpty())
                archive_.reset(); // a server that went away: connect again next time
        }
        // changed() is emitted only for a change that ran and came back without error; a plain
        // read never emits it.
        return [this, notes, done, changed = bool(change)] {
            if (changed && notes->error.isEmpty())
                emit this->changed();
            done(*notes);
        };
    });
}

void ArchiveKeeper::readNotes(QByteArray file, std::function<void(const RecordingNotes&)> done) {
    postNoteChange(std::move(file), {}, {}, std::move(done));
}

void ArchiveKeeper::addNote(QByteArray file, archive::Provenance provenance,
                            ProcessingSettings settings, archive::Note note,
                            std::function<void(const RecordingNotes&)> done) {
    // The bytes are needed twice: once for the hash and once inside the change for the import.
    // QByteArray's implicit sharing makes this copy cheap.
    QByteArray bytes = file;
    postNoteChange(
        std::move(bytes), {},
        [file = std::move(file), provenance = std::move(provenance), settings = std::move(settings),
         note = std::move(note)](Archive& a, RecordingNotes& n) {
            QString error;
            // An empty error with false means the recording is not held yet, so it is imported
            // first; a non-empty error means the archive could not be asked.
            if (!a.contains(n.hash, error)) {
                if (!error.isEmpty())
                    return error;
                archive::Provenance p = provenance;
                p.addedBy = archive::currentUserName();
                // A note needs its recording: kept first, as a download is.
                if (auto added = archive::importImage(a, file, p, {}, settings); !added)
                    return added.error;
            }
            // Any import failure returns before this, so a note is added only to a recording the
            // archive holds.
            const auto added = a.addNote(n.hash, note);
            return added ? QString() : added.error;
        },
        std::move(done));
}

void ArchiveKeeper::changeNote(QString hash, archive::Note note,
                               std::function<void(const RecordingNotes&)> done) {
    postNoteChange(
        {}, std::move(hash),
        [note = std::move(note)](Archive& a, RecordingNotes&) {
            // Whether any author's note may be changed comes from the archive; value_or turns "no
            // error" into an empty string, which postNoteChange reads as success.
            return a.changeNote(note, a.mayChangeAnyNote()).value_or(QString());
        },
        std::move(done));
}

void ArchiveKeeper::removeNote(QString hash, qint64 id,
                               std::function<void(const RecordingNotes&)> done) {
    postNoteChange(
        {}, std::move(hash),
        [id](Archive& a, RecordingNotes&) {
            return a.removeNote(id, a.mayChangeAnyNote()).value_or(QString());
        },
        std::move(done));
}

} // namespace veltrano

#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <QByteArray>
#include <QObject>
#include <QString>

#include "analysis/processing.h"
#include "archive/archive.h"

namespace veltrano {

// What became of an image given to the archive.
struct KeptImage {
    archive::Outcome<archive::Added> added;
    QString place;         // the archive it went into
    bool fallback = false; // the archive of the settings was away: it went into the local one
};

// A recording read back from the archive to be opened.
struct FetchedRecording {
    QString hash;
    archive::Outcome<QByteArray> file; // the image file's bytes
    archive::RecordingEntry entry;
};

// A recording's notes as the window shows them, and who may change them.
struct RecordingNotes {
    QString hash;                     // of the image they belong to
    std::vector<archive::Note> notes; // none while the archive does not hold the recording
    QString author;                   // who writes a note now
    bool anyAuthor = false;           // may change every note: a manager on a server
    QString error;                    // why they could not be read, or a change failed
};

// The archive's work for the windows, on a thread of its own: a Qt SQL connection serves the
// thread that opened it, and packing an image takes longer than the window may wait. Jobs run
// one after another in the order given, and their answers come on the thread that gave them.
// Jobs still waiting when the keeper goes are done first, so that a download given to it is
// never lost on closing.
class ArchiveKeeper : public QObject {
    Q_OBJECT
public:
    // `place` as Archive::open() takes it; a download that cannot go there goes to `fallback`
    // (the local archive), unless that is empty or the same place.
    ArchiveKeeper(QString place, QString fallback, QObject* parent = nullptr);
    ~ArchiveKeeper() override;

    const QString& place() const { return place_; }

    // Keeps the bytes of an image file, with figures processed with `settings`.
    void keep(QByteArray file, archive::Provenance provenance, ProcessingSettings settings,
              std::function<void(const KeptImage&)> done);
    // Reads the image file at `path` and keeps it as keep() does; a file that is no image is
    // refused with the message that opening it would give.
    void keepFile(QString path, ProcessingSettings settings,
                  std::function<void(const KeptImage&)> done);
    // Reads a recording back. Figures of another processing version are computed again
    // with `filters` and the recording's dates, and stored.
    void fetch(QString hash, ProcessingSettings filters,
               std::function<void(const FetchedRecording&)> done);

    // The notes of the recording of an image file.
    void readNotes(QByteArray file, std::function<void(const RecordingNotes&)> done);
    // Adds a note to the recording of an image file; a recording the archive does not hold
    // yet is kept first, with `provenance` and figures processed with `settings`.
    void addNote(QByteArray file, archive::Provenance provenance, ProcessingSettings settings,
                 archive::Note note, std::function<void(const RecordingNotes&)> done);
    // Changes or removes a note of the recording `hash`.
    void changeNote(QString hash, archive::Note note,
                    std::function<void(const RecordingNotes&)> done);
    void removeNote(QString hash, qint64 id, std::function<void(const RecordingNotes&)> done);

    // Whether the archive can be reached: `done` gets the reason it cannot, or nothing.
    void probe(std::function<void(const QString& problem)> done);

signals:
    // The archive holds something new: lists of it are out of date.
    void changed();

private:
    using Reply = std::function<void()>;
    using Job = std::function<Reply()>;
    void post(Job job);
    void work();
    // The archive of the settings, opened on first use and again after it failed; null with
    // the reason in `problem`.
    archive::Archive* primary(QString& problem);
    // Reads the notes of `hash` into `notes`, keeping an error already there.
    void readNotesOnThread(archive::Archive& archive, RecordingNotes& notes);
    // Runs `change` on the archive and replies with the notes of `hash` after it.
    using NoteChange = std::function<QString(archive::Archive&, RecordingNotes&)>;
    void postNoteChange(QByteArray file, QString hash, NoteChange change,
                        std::function<void(const RecordingNotes&)> done);
    KeptImage keepOnThread(const QByteArray& file, archive::Provenance provenance,
                           const ProcessingSettings& settings);

    const QString place_;
    const QString fallback_;
    // Used on the keeper's thread only.
    std::unique_ptr<archive::Archive> archive_, fallbackArchive_;
    QByteArray unpacked_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace veltrano

/*
 * Runs archive work on a single worker thread. Each public call wraps its work in a Job, and
 * post() queues it under the mutex. work() pops the jobs and runs them in order. A Job returns a
 * Reply, which is queued back through Qt's event loop to the thread the keeper lives on. The
 * connections archive_ and fallbackArchive_ are opened on the worker thread when first needed.
 * They are dropped there after a failure on a server, or when work() ends. The destructor sets
 * stopping_ and joins the thread, and work() leaves only once the queue is empty, so jobs already
 * posted still run.
 */
#include "archivekeeper.h"

#include <QFile>
#include <QFileInfo>

#include "archive/recordingfigures.h"
#include "recording/memoryimage.h"

namespace veltrano {

using archive::Archive;

// thread_ is declared after the mutex, the queue and the flag, so the worker starts only once
// everything it reads has been constructed.
ArchiveKeeper::ArchiveKeeper(QString place, QString fallback, QObject* parent)
    : QObject(parent), place_(std::move(place)), fallback_(std::move(fallback)),
      thread_([this] { work(); }) {}

// stopping_ is set under the mutex so the worker cannot miss it between checking its predicate and
// going to sleep; join() returns only after the queue has run dry.
ArchiveKeeper::~ArchiveKeeper() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

// The lock is released before notifying, so the woken worker does not block on it straight away.
void ArchiveKeeper::post(Job job) {
    {
        const std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void ArchiveKeeper::work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            // The predicate covers spurious wakeups and also a notification sent before the worker
            // started waiting.
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Only an empty queue ends the loop, so after stopping_ is set the remaining jobs are
            // still taken one per pass.
            if (jobs_.empty())
                break;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // The job runs outside the lock, so post() from other threads is not held up by a long
        // import.
        Reply reply = job();
        // Dropped by Qt when the keeper is gone by then.
        if (reply)
            QMetaObject::invokeMethod(this, std::move(reply), Qt::QueuedConnection);
    }
    // The connections belong to this thread: closed here.
    archive_.reset();
    fallbackArchive_.reset();
}

// An opened archive is kept in archive_ for later jobs; when opening fails nothing is kept, so the
// next call tries again.
Archive* ArchiveKeeper::primary(QString& problem) {
    if (!archive_) {
        auto opened = Archive::open(place_);
        if (!opened) {
            problem = opened.error;
            return nullptr;
        }
        archive_ = std::move(*opened.value);
    }
    return archive_.get();
}

// Tries the archive of the settings first and falls back only for downloads; place and fallback in
// the result tell which archive took the image.
KeptImage ArchiveKeeper::keepOnThread(const QByteArray& file, archive::Provenance provenance,
                                      const ProcessingSettings& settings) {
    provenance.addedBy = archive::currentUserName();
    QString problem;
    if (Archive* a = primary(problem)) {
        KeptImage kept{archive::importImage(*a, file, provenance, {}, settings), place_, false};
        if (kept.added)
            return kept;
        // The primary's error is kept for the reply, whether the fallback is skipped or fails as
        // well.
        problem = kept.added.error;
        // A server that went away: connect again next time.
        if (a->isServer())
            archive_.reset();
    }
    // No second try when no fallback is set, when it is the same place, or for anything but a
    // download; the result then names place_ and carries the primary's problem, which is the open
    // error when primary() failed.
    if (fallback_.isEmpty() || fallback_ == place_ ||
        provenance.kind != archive::SourceKind::Download)
        return {{std::nullopt, problem}, place_, false};
    // The fallback is opened on first need and kept for later downloads.
    if (!fallbackArchive_) {
        auto opened = Archive::open(fallback_);
        if (!opened)
            return {{std::nullopt, problem + QLatin1Char('\n') + opened.error}, place_, false};
        fallbackArchive_ = std::move(*opened.value);
    }
    KeptImage kept{archive::importImage(*fallbackArchive_, file, provenance, {}, settings),
                   fallback_, true};
    // Both reasons are reported, joined by a newline, e.g. "primary reason\nfallback reason".
    if (!kept.added)
        kept.added.error = problem + QLatin1Char('\n') + kept.added.error;
    return kept;
}

void ArchiveKeeper::keep(QByteArray file, archive::Provenance provenance,
                         ProcessingSettings settings, std::function<void(const KeptImage&)> done) {
    // Everything is captured by value, because the caller's objects may be gone by the time the
    // worker runs the job.
    post([this, file = std::move(file), provenance = std::move(provenance),
          settings = std::move(settings), done = std::move(done)]() -> Reply {
        // The result is held in a shared_ptr so that the Reply copies only a pointer.
        auto kept = std::make_shared<KeptImage>(keepOnThread(file, provenance, settings));
        return [this, kept, done] {
            // changed() fires only when a new recording was added, not when the archive already
            // held the image; done then gets the result on the keeper's thread.
            if (kept->added && kept->added.value->isNew)
                emit changed();
            done(*kept);
        };
    });
}

void ArchiveKeeper::keepFile(QString path, ProcessingSettings settings,
                             std::function<void(const KeptImage&)> done) {
    post([this, path = std::move(path), settings = std::move(settings),
          done = std::move(done)]() -> Reply {
        // Read through the image's own rules, so that the message is the one opening gives.
        MemoryImage image;
        auto kept = std::make_shared<KeptImage>();
        kept->place = place_;
        // A file that fails to load is never passed to the archive; the reply still names place_,
        // and its error is the load message.
        if (auto error = image.load(path)) {
            kept->added.error = *error;
        } else {
            // The provenance is built from the file's name and the period of the settings, so a
            // kept file carries the same dates its figures were processed for.
            archive::Provenance provenance;
            provenance.kind = archive::SourceKind::File;
            provenance.name = QFileInfo(path).fileName();
            provenance.connectedOn = settings.periodStart;
            provenance.disconnectedOn = settings.periodEnd;
            *kept = keepOnThread(image.fileBytes(), provenance, settings);
        }
        return [this, kept, done] {
            if (kept->added && kept->added.value->isNew)
                emit changed();
            done(*kept);
        };
    });
}

// Opens the primary archive on the worker thread only to learn whether it answers; on success the
// connection stays open for later jobs.
void ArchiveKeeper::probe(std::function<void(const QString& problem)> done) {
    post([this, done = std::move(done)]() -> Reply {
        QString problem;
        primary(problem);
        return [problem, done] { done(problem); };
    });
}

void ArchiveKeeper::fetch(QString hash, ProcessingSettings filters,
                          std::function<void(const FetchedRecording&)> done) {
    post([this, hash = std::move(hash), filters = std::move(filters),
          done = std::move(done)]() -> Reply {
        auto fetched = std::make_shared<FetchedRecording>();
        fetched->hash = hash;
        QString problem;
        Archive* a = primary(problem);
        if (!a) {
            fetched->file.error = problem;
        } else if (auto entry = a->recording(hash); !entry) {
            fetched->file.error = entry.error;
        } else {
            // unpacked_ is reused from job to job, so each fetch overwrites the bytes of the one
            // before.
            fetched->entry = *entry.value;
            // Into the buffer of the last fetch, which the window has let go of by now.
            if (auto error = a->image(hash, unpacked_))
                fetched->file.error = *error;
            else
                fetched->file.value = unpacked_;
            // Stale figures are computed again with the recording's own connection dates rather
            // than the window's period; only the filters are taken from the caller.
            if (fetched->file && fetched->entry.stale) {
                ProcessingSettings s = filters;
                s.periodStart = fetched->entry.provenance.connectedOn;
                s.periodEnd = fetched->entry.provenance.disconnectedOn;
                // Failing to store them again leaves the stale ones: the recording opens all
                // the same.
                if (!a->storeFigures(hash, archive::processFigures(*fetched->file.value, s)))
                    fetched->entry.stale = false;
            }
        }
        // Both failures and successes answer through the same reply, with the hash set in either
        // case.
        return [fetched, done] { done(*fetched); };
    });
}

} // namespace veltrano

// The main window's side of the archive: downloads kept by themselves, the open image added,
// files added, and a recording of "Archief" opened as a file would be.
#include <QCheckBox>
#include <QDir>

#include "archivekeeper.h"
#include "archivewindow.h"
#include "link/linktexts.h"
#include "mainwidgets.h"
#include "mainwindow.h"
#include "resultcolumn.h"
#include "uiseams.h"
#include "windowtexts.h"

namespace veltrano {

// Either pointer may be null. Without a window only the pointers are stored. The checkbox is set
// from keepDownloads_ before its toggled signal is connected. From then on the box and the flag
// stay in step. The keeper's changed signal refreshes the window only when both a keeper and a
// window were given.
void MainWindow::setArchive(ArchiveKeeper* keeper, ArchiveWindow* window) {
    archive_ = keeper;
    archiveWindow_ = window;
    if (!window)
        return;
    window->keepDownloadsBox()->setChecked(keepDownloads_);
    connect(window->keepDownloadsBox(), &QCheckBox::toggled, this,
            [this](bool on) { keepDownloads_ = on; });
    connect(window, &ArchiveWindow::openRequested, this, &MainWindow::openArchived);
    connect(window, &ArchiveWindow::compareRequested, this, &MainWindow::compareArchived);
    connect(window, &ArchiveWindow::addOpenImageRequested, this, &MainWindow::addImageToArchive);
    connect(window, &ArchiveWindow::addFilesRequested, this, &MainWindow::addFilesToArchive);
    if (keeper)
        connect(keeper, &ArchiveKeeper::changed, window, &ArchiveWindow::refresh);
}

// Checking the box emits toggled, and the lambda from setArchive writes the same value back into
// keepDownloads_. That round trip changes nothing.
void MainWindow::setKeepDownloads(bool keep) {
    keepDownloads_ = keep;
    if (archiveWindow_)
        archiveWindow_->keepDownloadsBox()->setChecked(keep);
}

void MainWindow::showArchive() {
    if (archiveWindow_)
        archiveWindow_->showArchive();
    else
        seams_->information(this, windowtext::NoArchive());
}

// A download is stamped with the current time as its download end. A file gets no download end.
// Both take their connected and disconnected moments from the settings' period.
archive::Provenance MainWindow::provenanceNow(const ProcessingSettings& settings,
                                              bool download) const {
    archive::Provenance p;
    p.kind = download ? archive::SourceKind::Download : archive::SourceKind::File;
    p.name = imageSource_;
    if (download)
        p.downloadEnded = QDateTime::currentDateTime();
    p.connectedOn = settings.periodStart;
    p.disconnectedOn = settings.periodEnd;
    return p;
}

// Does nothing without an archive, or when keeping downloads is switched off. The callback
// compares the generation captured here with imageGeneration_. If another image was loaded before
// the archive answered, the newer image is not marked as saved.
void MainWindow::keepDownload() {
    if (!archive_ || !keepDownloads_)
        return;
    const ProcessingSettings settings = readSettings();
    archive_->keep(image_.fileBytes(), provenanceNow(settings, true), settings,
                   [this, generation = imageGeneration_](const KeptImage& kept) {
                       // Kept: closing or the next download no longer throws it away.
                       if (kept.added && generation == imageGeneration_)
                           model_->imageSaved();
                       // A download kept without trouble stays silent. Only a failure or a
                       // fallback place is reported.
                       if (!kept.added || kept.fallback)
                           sayKept(kept, windowtext::DownloadNotArchived());
                   });
}

// Silent when the image was added to the archive itself. On failure the caller's text gets the
// error as its argument. On a fallback the message names kept.place.
void MainWindow::sayKept(const KeptImage& kept, const QString& what) {
    if (!kept.added)
        seams_->information(this, what.arg(kept.added.error));
    else if (kept.fallback)
        seams_->information(this, windowtext::KeptInLocalArchive().arg(kept.place));
}

void MainWindow::addImageToArchive() {
    // Refused while a download is running, since image_ would then not hold a finished recording.
    if (!archive_ || !state().imageReady || state().link == LinkActivity::Downloading) {
        seams_->information(this, windowtext::NoImageToArchive());
        return;
    }
    const ProcessingSettings settings = readSettings();
    // Decides both the source kind in the provenance and whether a successful keep marks the
    // download as saved.
    const bool download = state().unsavedDownload;
    archive_->keep(image_.fileBytes(), provenanceNow(settings, download), settings,
                   [this, download, generation = imageGeneration_](const KeptImage& kept) {
                       if (kept.added && download && generation == imageGeneration_)
                           model_->imageSaved();
                       // isNew separates a recording that is new to the archive from one that was
                       // already in it; each gets its own message.
                       if (kept.added && !kept.fallback)
                           seams_->information(this, kept.added.value->isNew
                                                         ? windowtext::ImageArchived()
                                                         : windowtext::ImageWasArchived());
                       else
                           sayKept(kept, windowtext::ImageNotArchived());
                   });
}

// Each path is kept on its own with its own callback, so one failing file does not stop the
// others. Only failures are reported, naming the path with native separators. An empty list does
// nothing.
void MainWindow::addFilesToArchive(const QStringList& paths) {
    if (!archive_)
        return;
    const ProcessingSettings settings = readSettings();
    for (const QString& path : paths)
        archive_->keepFile(path, settings, [this, path](const KeptImage& kept) {
            if (!kept.added)
                seams_->information(this, windowtext::FileNotArchived().arg(
                                              QDir::toNativeSeparators(path), kept.added.error));
        });
}

void MainWindow::openArchived(const QString& hash) {
    // Clearing pendingComparison_ stops a comparison queued by compareArchived from firing after a
    // later, unrelated open.
    if (!archive_ || !imageMayBeReplaced()) {
        pendingComparison_.clear();
        return;
    }
    archive_->fetch(hash, readSettings(),
                    [this, generation = imageGeneration_](const FetchedRecording& fetched) {
                        showFetched(fetched, generation);
                    });
}

// askedAt is imageGeneration_ as it was when the fetch was asked for. Taking pendingComparison_
// with std::exchange means every early return drops the queued comparison. Only the deferred path
// puts it back.
void MainWindow::showFetched(const FetchedRecording& fetched, quint64 askedAt) {
    // Opened to be compared with: processed at once, the comparison follows its run.
    const QString compareWith = std::exchange(pendingComparison_, {});
    if (!fetched.file) {
        seams_->information(this, fetched.file.error);
        return;
    }
    // A download may have begun or ended while the archive read it; the user was asked about
    // the image of the moment the row was opened, and is asked again only about a newer one.
    if (state().link == LinkActivity::Downloading) {
        seams_->information(this, windowtext::OpenDuringDownload());
        return;
    }
    // When another image was loaded since the fetch was asked for, the user must agree again to
    // discard it.
    if (askedAt != imageGeneration_ && !downloadMayGo(windowtext::DiscardDownload()))
        return;
    if (state().processing) {
        // The stored call captures the current generation, so replaying it skips the question
        // already answered. It restores compareWith because showFetched takes pendingComparison_
        // out again on entry.
        deferredOpen_ = [this, fetched, generation = imageGeneration_, compareWith] {
            pendingComparison_ = compareWith;
            showFetched(fetched, generation);
        };
        return;
    }
    const archive::Provenance& p = fetched.entry.provenance;
    if (auto error = image_.loadFileBytes(*fetched.file.value, p.name)) {
        seams_->information(this, *error);
        return;
    }
    imageSource_ = p.name;
    // Moving the generation on makes callbacks still pending for the previous image, such as notes
    // or keeps, ignore their answers.
    ++imageGeneration_;
    widgets_->resultColumn()->setPeriod(p.connectedOn, p.disconnectedOn);
    widgets_->setStatus(linktext::DataReady());
    model_->imageOpened();
    raise();
    activateWindow();
    if (!compareWith.isEmpty()) {
        // Put back so that it is still there when the run started here ends.
        pendingComparison_ = compareWith;
        process();
    }
}

} // namespace veltrano

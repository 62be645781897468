/*
 * Builds and wires the program's windows. The constructor makes the archive keeper only when an
 * archive place is given, then the main, configuration and notice windows. It hands the keeper and
 * the other windows to the main window, and links the main window's closing both to the archive
 * window and to the program's exit. show() places the main window from the remembered choices and,
 * when none of them could be used, says so once the event loop runs.
 */
#include "programwindows.h"

#include <QCoreApplication>
#include <QTimer>

#include "archivekeeper.h"
#include "archivewindow.h"
#include "configurationwindow.h"
#include "donotunplugnotice.h"
#include "mainwindow.h"
#include "uiseams.h"
#include "usersettings.h"

namespace veltrano {

// For a server address the keeper also gets the local archive place, where a download goes when
// the server cannot be reached; for any other place that second argument is an empty string.
ProgramWindows::ProgramWindows(UiSeams* seams, UserSettings* settings, const WorkSeams& work,
                               const QString& archivePlace)
    : seams_(seams), settings_(settings),
      keeper_(archivePlace.isEmpty()
                  ? nullptr
                  : std::make_unique<ArchiveKeeper>(archivePlace,
                                                    archive::Archive::isServerAddress(archivePlace)
                                                        ? archive::Archive::localPlace()
                                                        : QString())),
      main_(std::make_unique<MainWindow>(seams, work)),
      configuration_(std::make_unique<ConfigurationWindow>()),
      notice_(std::make_unique<DoNotUnplugNotice>()) {
    if (keeper_) {
        archiveWindow_ = std::make_unique<ArchiveWindow>(keeper_.get(), seams);
        main_->setArchive(keeper_.get(), archiveWindow_.get());
        // The archive window goes with the main window, as the configuration window does.
        QObject::connect(main_.get(), &MainWindow::closed, archiveWindow_.get(), &QWidget::close);
    }
    main_->setConfigurationWindow(configuration_.get());
    main_->setNotice(notice_.get());
    QObject::connect(configuration_.get(), &ConfigurationWindow::intervalSettingRequested,
                     main_.get(), &MainWindow::sendIntervals);
    // exit() rather than quit(): a window that refuses to close must not keep the program
    // alive once the main window is gone.
    QObject::connect(
        main_.get(), &MainWindow::closed, QCoreApplication::instance(),
        [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    // attach() comes last, once every connection between the windows is made.
    if (settings_)
        settings_->attach(*main_, *configuration_);
}

void ProgramWindows::show() {
    showMainWindow(*main_, settings_ ? settings_->stored().choices : RememberedChoices());
    if (settings_ && settings_->stored().nothingUsable)
        QTimer::singleShot(0, main_.get(), [this] {
            seams_->information(main_.get(), settings_->unusableMessage());
        });
}

// Defined here, where ArchiveKeeper and the windows are complete types, because unique_ptr needs
// them to delete what it holds.
ProgramWindows::~ProgramWindows() = default;

} // namespace veltrano

#pragma once

#include <memory>

#include <QString>

#include "mainwindow.h"

namespace veltrano {

class ArchiveKeeper;
class ArchiveWindow;
class ConfigurationWindow;
class DoNotUnplugNotice;
class UiSeams;
class UserSettings;

// The program's three windows, created in this order: the main window, the configuration
// window and the notice window, the latter two hidden. Closing the main window ends the
// program, whatever else is open. With `settings`, the windows take the user's remembered
// choices before they show and keep them up to date; without, they start from the start values.
// The main window's work runs with `work`. With an `archivePlace` (as Archive::open() takes it)
// downloads go into that archive and "Archief…" shows it; a download that cannot reach a
// server goes into the user's local archive.
class ProgramWindows {
public:
    explicit ProgramWindows(UiSeams* seams, UserSettings* settings = nullptr,
                            const WorkSeams& work = {}, const QString& archivePlace = {});
    ~ProgramWindows();

    // Shows the main window where the user left it (at first: maximised), and says once when
    // none of the remembered settings could be used.
    void show();

    MainWindow* mainWindow() const { return main_.get(); }
    ConfigurationWindow* configurationWindow() const { return configuration_.get(); }
    DoNotUnplugNotice* notice() const { return notice_.get(); }
    ArchiveWindow* archiveWindow() const { return archiveWindow_.get(); }

private:
    UiSeams* seams_;
    UserSettings* settings_;
    // Made before the main window and gone after it: a download given to it is kept.
    std::unique_ptr<ArchiveKeeper> keeper_;
    std::unique_ptr<MainWindow> main_;
    std::unique_ptr<ArchiveWindow> archiveWindow_;
    std::unique_ptr<ConfigurationWindow> configuration_;
    std::unique_ptr<DoNotUnplugNotice> notice_;
};

} // namespace veltrano

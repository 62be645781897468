#pragma once

#include <memory>

#include <QStringList>
#include <QWidget>

#include "archive/archive.h"

class QCheckBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace veltrano {

class ArchiveKeeper;
class ArchiveTableModel;
class UiSeams;

// "Archief": the recordings of the archive in a table that reads as it scrolls, with a search
// over the labels and the source, a range of connection dates and a floor on the hours below
// under-voltage. A row opens in the main window with a double click or Enter; the battery and
// site are edited in place; deleting asks first; image files dropped on the window are added.
// The window reads and edits the archive on its own connection; adding goes through the main
// window, which packs images on a worker.
class ArchiveWindow : public QWidget {
    Q_OBJECT
public:
    // The archive of `keeper`, opened when the window is first shown.
    ArchiveWindow(ArchiveKeeper* keeper, UiSeams* seams, QWidget* parent = nullptr);
    ~ArchiveWindow() override;

    // Shows and raises the window, and lists what the archive holds now.
    void showArchive();
    // Lists again, when shown: after the archive changed.
    void refresh();
    QTableView* table() const { return table_; }
    ArchiveTableModel* model() const { return model_; }
    // "Downloads bewaren in het archief".
    QCheckBox* keepDownloadsBox() const { return keepDownloads_; }
    // Why the archive cannot be listed; empty when it can.
    const QString& problem() const { return problem_; }

signals:
    void openRequested(const QString& hash);
    // "Vergelijken": with two rows chosen the first is opened and the second compared with
    // it; with one row, that one is compared with the recording shown.
    void compareRequested(const QStringList& hashes);
    // "Geopend beeld toevoegen".
    void addOpenImageRequested();
    void addFilesRequested(const QStringList& paths);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    archive::RecordingFilter filter() const;
    void openArchive();
    void openCurrent();
    void removeSelected();
    void addFiles();
    void say(const QString& problem);

    ArchiveKeeper* keeper_;
    const QString place_;
    UiSeams* seams_;
    bool probing_ = false;
    std::unique_ptr<archive::Archive> archive_;
    QString problem_;
    QLabel* placeLabel_ = nullptr;
    QLineEdit* search_ = nullptr;
    QCheckBox* fromBox_ = nullptr;
    QDateEdit* from_ = nullptr;
    QCheckBox* untilBox_ = nullptr;
    QDateEdit* until_ = nullptr;
    QCheckBox* hoursBox_ = nullptr;
    QDoubleSpinBox* hours_ = nullptr;
    QCheckBox* keepDownloads_ = nullptr;
    QTableView* table_ = nullptr;
    ArchiveTableModel* model_ = nullptr;
    QPushButton* openButton_ = nullptr;
    QPushButton* removeButton_ = nullptr;
    QPushButton* compareButton_ = nullptr;
};

} // namespace veltrano

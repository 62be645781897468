/*
 * Builds the archive window: filter controls, a table over ArchiveTableModel, and buttons that
 * mostly emit signals for the owner to act on (open, compare, add files, add the open image). The
 * window opens its own Archive on the GUI thread, separate from the keeper's connection. For a
 * server address, the keeper first probes the server, so one that does not answer cannot freeze
 * the window. Each filter change calls refresh(), which builds a new RecordingFilter and relists.
 * say() shows either the place or the last problem above the table.
 */
#include "archivewindow.h"

#include <algorithm>

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QStorageInfo>
#include <QTableView>
#include <QVBoxLayout>

#include "archivekeeper.h"
#include "archivetablemodel.h"
#include "objectnames.h"
#include "uiseams.h"

namespace veltrano {

using archive::ListColumn;

namespace {

// Enter opens the current row, as a double click does. While a label is edited the editor
// has the keys, not the table.
class EnterOpens : public QObject {
public:
    // Installed on the table as an event filter: Return and Enter are consumed and call the open
    // callback, and every other event passes on.
    EnterOpens(std::function<void()> open, QObject* parent)
        : QObject(parent), open_(std::move(open)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                open_();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> open_;
};

// Keeps only URLs that are local files; a null or URL-less mime data gives an empty list.
QStringList localFiles(const QMimeData* data) {
    QStringList paths;
    if (data && data->hasUrls())
        for (const QUrl& url : data->urls())
            if (url.isLocalFile())
                paths << url.toLocalFile();
    return paths;
}

// SQLite's own advice: its locks cannot be trusted on a network file system.
bool onNetworkFileSystem(const QString& path) {
    const QByteArray type = QStorageInfo(QFileInfo(path).absolutePath()).fileSystemType();
    for (const char* network : {"nfs", "nfs4", "cifs", "smb3", "smbfs", "sshfs", "fuse.sshfs", "9p",
                                "afs", "ceph", "glusterfs", "davfs", "fuse.davfs"})
        if (type == network)
            return true;
    return false;
}

} // namespace

ArchiveWindow::ArchiveWindow(ArchiveKeeper* keeper, UiSeams* seams, QWidget* parent)
    : QWidget(parent, Qt::Window), keeper_(keeper), place_(keeper->place()), seams_(seams) {
    setWindowTitle(tr("Archief"));
    setAccessibleName(tr("Archief"));
    setAcceptDrops(true);

    placeLabel_ = new QLabel(this);
    placeLabel_->setWordWrap(true);
    placeLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    search_ = new QLineEdit(this);
    search_->setPlaceholderText(tr("Zoeken in batterij, locatie en bron"));
    search_->setClearButtonEnabled(true);
    search_->setAccessibleName(tr("Zoeken"));
    fromBox_ = new QCheckBox(tr("Aangesloten vanaf"), this);
    untilBox_ = new QCheckBox(tr("tot en met"), this);
    const QDate today = QDate::currentDate();
    // The dates start at one year ago and today, and stay disabled until their box is checked.
    from_ = new QDateEdit(today.addYears(-1), this);
    until_ = new QDateEdit(today, this);
    for (QDateEdit* date : {from_, until_}) {
        date->setCalendarPopup(true);
        date->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
        date->setEnabled(false);
    }
    from_->setAccessibleName(tr("Aangesloten vanaf"));
    until_->setAccessibleName(tr("Aangesloten tot en met"));
    hoursBox_ = new QCheckBox(tr("Uren onder onderspanning ≥"), this);
    hours_ = new QDoubleSpinBox(this);
    hours_->setRange(0, 1e6);
    hours_->setDecimals(1);
    hours_->setValue(1);
    hours_->setEnabled(false);
    hours_->setAccessibleName(tr("Uren onder onderspanning ten minste"));
    keepDownloads_ = new QCheckBox(tr("Downloads bewaren in het archief"), this);
    keepDownloads_->setChecked(true);

    model_ = new ArchiveTableModel(this);
    table_ = new QTableView(this);
    table_->setAccessibleName(tr("Archief"));
    table_->setModel(model_);
    table_->setSortingEnabled(true);
    // The header's indicator starts on the time added, newest first.
    table_->horizontalHeader()->setSortIndicator(int(ListColumn::AddedAt), Qt::DescendingOrder);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Editing starts with the edit key or a click on a selected cell, which leaves a double click
    // free for opening.
    table_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    // The hash column is hidden but still read by hashAt() for open, compare and remove.
    table_->setColumnHidden(int(ListColumn::Hash), true);
    table_->verticalHeader()->hide();
    table_->setWordWrap(false);
    table_->installEventFilter(new EnterOpens([this] { openCurrent(); }, this));

    openButton_ = new QPushButton(tr("Openen"), this);
    auto* addOpen = new QPushButton(tr("Geopend beeld toevoegen"), this);
    auto* addFiles = new QPushButton(tr("Bestand toevoegen…"), this);
    removeButton_ = new QPushButton(tr("Verwijderen"), this);
    compareButton_ = new QPushButton(tr("Vergelijken"), this);
    compareButton_->setToolTip(tr(
        "Twee gekozen opnames over elkaar in de grafiek, of een gekozen opname over de getoonde"));

    auto* filters = new QGridLayout;
    filters->addWidget(search_, 0, 0, 1, 6);
    filters->addWidget(fromBox_, 1, 0);
    filters->addWidget(from_, 1, 1);
    filters->addWidget(untilBox_, 1, 2);
    filters->addWidget(until_, 1, 3);
    filters->addWidget(hoursBox_, 1, 4);
    filters->addWidget(hours_, 1, 5);
    filters->setColumnStretch(6, 1);
    auto* buttons = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(openButton_), static_cast<QWidget*>(addOpen),
                       static_cast<QWidget*>(addFiles), static_cast<QWidget*>(removeButton_),
                       static_cast<QWidget*>(compareButton_)})
        buttons->addWidget(w);
    buttons->addStretch(1);
    buttons->addWidget(keepDownloads_);
    auto* column = new QVBoxLayout(this);
    column->addWidget(placeLabel_);
    column->addLayout(filters);
    column->addWidget(table_, 1);
    column->addLayout(buttons);

    nameObjects({
        {this, "archiveWindow"},
        {placeLabel_, "archivePlaceLabel"},
        {search_, "archiveSearchEdit"},
        {fromBox_, "archiveFromBox"},
        {from_, "archiveFromEdit"},
        {untilBox_, "archiveUntilBox"},
        {until_, "archiveUntilEdit"},
        {hoursBox_, "archiveHoursBox"},
        {hours_, "archiveHoursEdit"},
        {keepDownloads_, "keepDownloadsBox"},
        {table_, "archiveTable"},
        {openButton_, "archiveOpenButton"},
        {addOpen, "archiveAddOpenButton"},
        {addFiles, "archiveAddFileButton"},
        {removeButton_, "archiveRemoveButton"},
        {compareButton_, "archiveCompareButton"},
    });

    connect(search_, &QLineEdit::textChanged, this, &ArchiveWindow::refresh);
    // Each box enables its edit and relists; the edit pointer is copied into the lambda, because
    // the loop's binding ends with the loop.
    for (auto [box, edit] : {std::pair<QCheckBox*, QWidget*>{fromBox_, from_},
                             std::pair<QCheckBox*, QWidget*>{untilBox_, until_},
                             std::pair<QCheckBox*, QWidget*>{hoursBox_, hours_}})
        connect(box, &QCheckBox::toggled, this, [this, edit = edit](bool on) {
            edit->setEnabled(on);
            refresh();
        });
    connect(from_, &QDateEdit::dateChanged, this, &ArchiveWindow::refresh);
    connect(until_, &QDateEdit::dateChanged, this, &ArchiveWindow::refresh);
    connect(hours_, &QDoubleSpinBox::valueChanged, this, &ArchiveWindow::refresh);
    connect(table_, &QTableView::doubleClicked, this, [this] { openCurrent(); });
    connect(openButton_, &QPushButton::clicked, this, &ArchiveWindow::openCurrent);
    connect(removeButton_, &QPushButton::clicked, this, &ArchiveWindow::removeSelected);
    // Compares one or two selected rows; any other count only gets a hint.
    connect(compareButton_, &QPushButton::clicked, this, [this] {
        QStringList hashes;
        for (const QModelIndex& row : table_->selectionModel()->selectedRows())
            hashes << model_->hashAt(row.row());
        if (hashes.size() == 1 || hashes.size() == 2)
            emit compareRequested(hashes);
        else
            seams_->information(this, tr("Kies een of twee opnames om te vergelijken."));
    });
    connect(addOpen, &QPushButton::clicked, this, &ArchiveWindow::addOpenImageRequested);
    connect(addFiles, &QPushButton::clicked, this, &ArchiveWindow::addFiles);
    connect(model_, &ArchiveTableModel::labelRefused, this,
            [this](const QString& message) { seams_->information(this, message); });
    resize(1100, 600);
}

ArchiveWindow::~ArchiveWindow() {
    // The model's query runs on the archive's connection: it goes first.
    model_->show(nullptr, {});
}

// Brings the window forward before listing, so refresh(), which skips hidden windows, does its
// work.
void ArchiveWindow::showArchive() {
    show();
    raise();
    activateWindow();
    // A local file, or an archive already open, is listed at once without asking the keeper.
    if (archive_ || !archive::Archive::isServerAddress(place_)) {
        openArchive();
        return;
    }
    // A server that does not answer would hold up the window until it gives up: the keeper
    // tries first, on its thread, and the window connects only to a server that answered.
    if (probing_)
        return;
    probing_ = true;
    placeLabel_->setText(tr("Verbinden met het archief %1…").arg(place_));
    // The answer comes back through the keeper's reply on the window's thread, where it may touch
    // the widgets.
    keeper_->probe([this](const QString& problem) {
        probing_ = false;
        if (problem.isEmpty()) {
            openArchive();
        } else {
            // The reason is stored first, so that refresh() shows it through say().
            problem_ = problem;
            refresh();
        }
    });
}

// On failure archive_ stays null and problem_ holds the reason, so a later showArchive() on a
// server address probes again.
void ArchiveWindow::openArchive() {
    if (!archive_) {
        auto opened = archive::Archive::open(place_);
        if (opened)
            archive_ = std::move(*opened.value);
        else
            problem_ = opened.error;
    }
    refresh();
}

// An empty problem shows the place with native separators; the warning is added only for a local
// SQLite file on a network file system.
void ArchiveWindow::say(const QString& problem) {
    problem_ = problem;
    QString text =
        problem.isEmpty() ? tr("Archief: %1").arg(QDir::toNativeSeparators(place_)) : problem;
    if (archive_ && !archive_->isServer() && onNetworkFileSystem(place_))
        text += tr("\nLet op: het archief staat op een netwerkschijf. SQLite raadt "
                   "dat af; gebruik voor een team een PostgreSQL-server.");
    placeLabel_->setText(text);
}

// An unchecked box leaves its field unset, so it does not narrow the listing.
archive::RecordingFilter ArchiveWindow::filter() const {
    archive::RecordingFilter f;
    f.text = search_->text().trimmed();
    if (fromBox_->isChecked())
        f.connectedFrom = from_->date();
    if (untilBox_->isChecked())
        f.connectedUntil = until_->date();
    if (hoursBox_->isChecked())
        f.hoursBelowUnder = hours_->value();
    return f;
}

// While hidden nothing is listed, so filter signals fired before showArchive() cost nothing.
void ArchiveWindow::refresh() {
    if (!isVisible())
        return;
    if (!archive_) {
        say(problem_);
        model_->show(nullptr, {});
        return;
    }
    // The listing's error becomes the text above the table; success shows the place.
    say(model_->show(archive_.get(), filter()).value_or(QString()));
    // To the rows read so far: a screenful, not the whole archive.
    table_->resizeColumnsToContents();
}

void ArchiveWindow::openCurrent() {
    const QModelIndex current = table_->currentIndex();
    if (current.isValid())
        emit openRequested(model_->hashAt(current.row()));
}

// Removes the selected recordings one by one and stops at the first failure; those removed before
// it stay removed, and the list is read again either way.
void ArchiveWindow::removeSelected() {
    if (!archive_)
        return;
    QStringList hashes;
    for (const QModelIndex& row : table_->selectionModel()->selectedRows())
        hashes << model_->hashAt(row.row());
    if (hashes.isEmpty())
        return;
    const QString question =
        hashes.size() == 1 ? tr("De gekozen opname uit het archief verwijderen? Het beeld en zijn "
                                "cijfers zijn daarna weg.")
                           : tr("De %1 gekozen opnames uit het archief verwijderen? De beelden en "
                                "hun cijfers zijn daarna weg.")
                                 .arg(hashes.size());
    // Nothing is removed unless the question is answered yes.
    if (!seams_->question(this, question))
        return;
    for (const QString& hash : hashes)
        if (auto error = archive_->remove(hash)) {
            seams_->information(this, tr("De opname is niet verwijderd: %1").arg(*error));
            break;
        }
    refresh();
}

// The dialog gives a single path, which is sent as a list, the same form a drop uses.
void ArchiveWindow::addFiles() {
    const QString path = seams_->openFileName(this);
    if (!path.isEmpty())
        emit addFilesRequested({path});
}

// A drag is accepted only when it carries at least one local file.
void ArchiveWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!localFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

// Only local files are passed on; other URLs in the same drop are left out.
void ArchiveWindow::dropEvent(QDropEvent* event) {
    const QStringList paths = localFiles(event->mimeData());
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    emit addFilesRequested(paths);
}

} // namespace veltrano

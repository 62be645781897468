/*
 * Builds the column of result views and hands its parts' signals on as its own. The column holds
 * the connection and disconnection date pickers and a tab widget with the report text, event
 * table, per-day table, band charts, notes and comparison pages. Below the tabs come the print
 * buttons and the logo. Callers read the period back from the pickers. showRun() feeds one
 * processing result to the event table, the day model and the band charts.
 */
#include "resultcolumn.h"

#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSortFilterProxyModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "chart/bandchart.h"
#include "comparisontab.h"
#include "daytablemodel.h"
#include "eventtable.h"
#include "logoview.h"
#include "notestab.h"
#include "objectnames.h"
#include "paper/reportview.h"

namespace veltrano {

ResultColumn::ResultColumn(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("resultColumn"));
    // The pickers start at the default settings' period until setPeriod() changes them.
    const ProcessingSettings start = ProcessingSettings::defaults();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);

    auto picker = [this](const QDateTime& value) {
        auto* dateTime = new QDateTimeEdit(value, this);
        dateTime->setCalendarPopup(true);
        // With the time shown too: "Datum aansluiting" starts at a time of day, which the
        // exports' clock times add to.
        dateTime->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat) +
                                   QStringLiteral(" HH:mm:ss"));
        return dateTime;
    };
    connectionPicker_ = picker(start.periodStart);
    disconnectionPicker_ = picker(start.periodEnd);
    auto* dates = new QGridLayout;
    auto* startLabel = new QLabel(tr("Datum aansluiting"), this);
    auto* endLabel = new QLabel(tr("Datum loskoppeling"), this);
    // The buddy ties each label to its picker, so accessibility tools read the label as the
    // picker's name.
    startLabel->setBuddy(connectionPicker_);
    endLabel->setBuddy(disconnectionPicker_);
    dates->addWidget(startLabel, 0, 0);
    dates->addWidget(endLabel, 0, 1);
    dates->addWidget(connectionPicker_, 1, 0);
    dates->addWidget(disconnectionPicker_, 1, 1);
    // The empty third column takes the extra width, so both pickers keep their own size at the
    // left.
    dates->setColumnStretch(2, 1);
    column->addLayout(dates);

    // The tabs take the room the column gets; the report's long lines wrap at its edge.
    tabs_ = new QTabWidget(this);
    auto* reportPage = new QWidget(tabs_);
    auto* reportColumn = new QVBoxLayout(reportPage);
    reportColumn->setContentsMargins(0, 0, 0, 0);
    reportLabel_ = new QLabel(tr("Calamiteiten overzicht"), reportPage);
    reportBox_ = new QPlainTextEdit(reportPage);
    setUpReportBox(reportBox_);
    // A caret for the keyboard, so that the report can be read and copied line by line.
    reportBox_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    reportLabel_->setBuddy(reportBox_);
    reportColumn->addWidget(reportLabel_);
    // Stretch 1: the report box, not its label, takes the page's height.
    reportColumn->addWidget(reportBox_, 1);
    eventTable_ = new EventTable(tabs_);

    dayModel_ = new DayTableModel(this);
    auto* daySorter = new QSortFilterProxyModel(this);
    daySorter->setSourceModel(dayModel_);
    // The proxy sorts on the model's SortRole data rather than on the shown text; the model itself
    // is owned by the column.
    daySorter->setSortRole(DayTableModel::SortRole);
    dayTable_ = new QTableView(tabs_);
    dayTable_->setModel(daySorter);
    setUpTable(dayTable_);
    dayTable_->setAccessibleName(tr("Per dag"));

    // The two charts scroll rather than make the column taller than a laptop screen.
    auto* bandScroll = new QScrollArea(tabs_);
    // The page is sized to the scroll area; scroll bars appear only when the charts' minimum
    // height no longer fits.
    bandScroll->setWidgetResizable(true);
    bandScroll->setFrameShape(QFrame::NoFrame);
    auto* bandPage = new QWidget(bandScroll);
    bandScroll->setWidget(bandPage);
    auto* bandColumn = new QVBoxLayout(bandPage);
    voltageBands_ = new BandChart(BandChart::Voltage, bandPage);
    temperatureBands_ = new BandChart(BandChart::Temperature, bandPage);
    // Equal stretch: the voltage and temperature charts share the height evenly.
    bandColumn->addWidget(voltageBands_, 1);
    bandColumn->addWidget(temperatureBands_, 1);

    tabs_->addTab(reportPage, tr("Rapport"));
    tabs_->addTab(eventTable_, tr("Calamiteiten"));
    tabs_->addTab(dayTable_, tr("Per dag"));
    tabs_->addTab(bandScroll, tr("Verdeling"));
    notesTab_ = new NotesTab(tabs_);
    tabs_->addTab(notesTab_, tr("Notities"));
    // Scrolls, as the band charts do, rather than make the column taller.
    auto* comparisonScroll = new QScrollArea(tabs_);
    comparisonScroll->setWidgetResizable(true);
    comparisonScroll->setFrameShape(QFrame::NoFrame);
    comparisonTab_ = new ComparisonTab(comparisonScroll);
    comparisonScroll->setWidget(comparisonTab_);
    tabs_->addTab(comparisonScroll, tr("Vergelijking"));
    // Kept so that showComparisonTab() selects the scroll area, which is the tab page, rather than
    // the comparison tab inside it.
    comparisonPage_ = comparisonScroll;
    // On a narrow column the tabs scroll; their buttons wide enough to hit, and left out of
    // the focus chain: the keyboard moves between tabs with the arrows and Ctrl+Tab.
    tabs_->setStyleSheet(QStringLiteral("QTabBar::scroller { width: 52px; }"));
    // The tab bar's scroll arrows are its QToolButton children; they are looked up once, here.
    for (QToolButton* scroll : tabs_->tabBar()->findChildren<QToolButton*>())
        scroll->setFocusPolicy(Qt::NoFocus);
    column->addWidget(tabs_, 1);

    auto* printGroup = new QGroupBox(tr("Printen"), this);
    auto* printRow = new QHBoxLayout(printGroup);
    printReportButton_ = new QPushButton(tr("Calamiteiten overzicht"), printGroup);
    printChartButton_ = new QPushButton(tr("Grafiek"), printGroup);
    printRow->addWidget(printReportButton_);
    printRow->addWidget(printChartButton_);
    // AlignLeft keeps the group at its own width instead of spanning the column.
    column->addWidget(printGroup, 0, Qt::AlignLeft);

    logo_ = new LogoView(QPixmap(QStringLiteral(":/veltrano/veltrano-logo.png")), this);
    logo_->setToolTip(tr("Over Veltrano"));
    column->addWidget(logo_);

    nameObjects({
        {connectionPicker_, "connectionPicker"},
        {disconnectionPicker_, "disconnectionPicker"},
        {reportLabel_, "reportLabel"},
        {reportBox_, "reportBox"},
        {tabs_, "tabs"},
        {tabs_->tabBar(), "tabBar"},
        {eventTable_, "eventTable"},
        {eventTable_->view(), "eventTableView"},
        {eventTable_->kindFilter(), "eventKindFilter"},
        {dayTable_, "dayTableView"},
        {voltageBands_, "voltageBandChart"},
        {temperatureBands_, "temperatureBandChart"},
        {notesTab_, "notesTab"},
        {comparisonTab_, "comparisonTab"},
        {printGroup, "printGroup"},
        {printReportButton_, "printReportButton"},
        {printChartButton_, "printChartButton"},
        {logo_, "logo"},
    });
    reportBox_->setAccessibleDescription(
        tr("De calamiteiten van de verwerkte opname en de samenvatting ervan"));
    printReportButton_->setAccessibleDescription(tr("Calamiteiten overzicht printen"));
    printChartButton_->setAccessibleDescription(tr("Grafiek printen, na een afdrukvoorbeeld"));
    // The logo's accessible name is its tooltip text, so both say the same.
    logo_->setAccessibleName(logo_->toolTip());
    logo_->setAccessibleDescription(tr("Opent de pagina over Veltrano"));

    connect(printReportButton_, &QPushButton::clicked, this, &ResultColumn::printReportRequested);
    connect(printChartButton_, &QPushButton::clicked, this, &ResultColumn::printChartRequested);
    connect(logo_, &LogoView::clicked, this, &ResultColumn::aboutRequested);
    connect(eventTable_, &EventTable::eventChosen, this, &ResultColumn::eventChosen);
    // Ctrl+P does what its button does, and nothing while the button is disabled.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this), &QShortcut::activated,
            printReportButton_, &QPushButton::click);
    // The tabs switch with Ctrl+Tab wherever the focus is in the window.
    for (const auto& [keys, step] :
         {std::pair(QKeySequence(Qt::CTRL | Qt::Key_Tab), 1),
          std::pair(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1),
          std::pair(QKeySequence(Qt::CTRL | Qt::Key_Backtab), -1)}) {
        // Ctrl+Shift+Tab and Ctrl+Backtab both step back, since a shifted Tab can arrive as
        // Backtab.
        connect(new QShortcut(keys, this), &QShortcut::activated, this, [this, step = step] {
            // Adding count before the modulo keeps the index non-negative. With six tabs at index
            // 0, a step of -1 gives (0 - 1 + 6) % 6 = 5, the last tab; at 5, a step of +1 gives 12
            // % 6 = 0.
            tabs_->setCurrentIndex((tabs_->currentIndex() + step + tabs_->count()) %
                                   tabs_->count());
        });
    }
    reportBox_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(reportBox_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The position comes in viewport coordinates, hence the viewport's mapToGlobal. exec()
        // blocks until the menu closes, and the returned unique_ptr deletes the menu at the end of
        // the statement.
        reportMenu(at)->exec(reportBox_->viewport()->mapToGlobal(at));
    });
}

QDateTime ResultColumn::periodStart() const {
    return connectionPicker_->dateTime();
}

QDateTime ResultColumn::periodEnd() const {
    return disconnectionPicker_->dateTime();
}

void ResultColumn::setPeriod(const QDateTime& start, const QDateTime& end) {
    // An invalid date leaves its picker as it is, so either end can be set alone.
    if (start.isValid())
        connectionPicker_->setDateTime(start);
    if (end.isValid())
        disconnectionPicker_->setDateTime(end);
}

void ResultColumn::showComparisonTab() {
    tabs_->setCurrentWidget(comparisonPage_);
}

void ResultColumn::addReportActions(const QList<QAction*>& actions) {
    // Each call appends; the actions follow the standard items, after a separator, in every report
    // menu built afterwards.
    reportActions_ += actions;
}

std::unique_ptr<QMenu> ResultColumn::reportMenu(const QPoint& at) const {
    // A child of the box, which a menu of the box may be; deleting it first is fine.
    std::unique_ptr<QMenu> menu(reportBox_->createStandardContextMenu(at));
    menu->addSeparator();
    // The actions are only added, not owned, so the same ones serve every menu that is built.
    menu->addActions(reportActions_);
    return menu;
}

QList<QWidget*> ResultColumn::readingOrder() const {
    // The column's controls in the order they are read, with tabs_ and the report box standing in
    // for the tab pages.
    return {connectionPicker_,  disconnectionPicker_, tabs_, reportBox_,
            printReportButton_, printChartButton_,    logo_};
}

void ResultColumn::showRun(const std::shared_ptr<const ProcessingResult>& result) {
    // A null result also reaches the event table and the day model, which take it as they see fit;
    // only the band charts are cleared here.
    eventTable_->setResult(result);
    dayModel_->setResult(result);
    // Resized after the model changes, so the columns fit the new contents.
    dayTable_->resizeColumnsToContents();
    if (!result) {
        voltageBands_->clear();
        temperatureBands_->clear();
        return;
    }
    const Limits& limits = result->limits;
    // Each chart gets the result's bands together with its limits converted to double, the under
    // limit first and the over limit second.
    voltageBands_->show(result->voltageBands, double(limits.underVoltage),
                        double(limits.overVoltage));
    temperatureBands_->show(result->temperatureBands, double(limits.underTemperature),
                            double(limits.overTemperature));
}

} // namespace veltrano

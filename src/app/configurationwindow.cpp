/*
 * Builds a separate window where the user picks a voltage and a temperature measurement interval,
 * and where a grid shows how long the QLO records with each pair of intervals in a chosen time
 * unit. Row 0 and column 0 of the grid are headers, so list index i belongs to row or column i +
 * 1; both the highlight delegate and showTable rely on that offset. Checking a unit button refills
 * the data cells through showTable. Choosing a voltage interval rebuilds the temperature list,
 * because its labels depend on whether that voltage index is a fast one. Either list change
 * repaints the grid, so the green cell follows the choice, and the send button emits the two
 * current list indices.
 */
#include "configurationwindow.h"


#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include "chart/windowgrey.h"
#include "namedlist.h"
#include "objectnames.h"
#include "recording/intervals.h"
#include "recording/timeunits.h"

namespace veltrano {

namespace {

// Fill colour for the one cell matching the chosen pair; it covers what the base paint drew, so
// paint writes the text again on top of it.
const QColor kHighlightGreen(0, 128, 0);

// Draws every cell as usual, then paints the chosen voltage x temperature cell green with
// its text written again.
class HighlightDelegate : public QStyledItemDelegate {
public:
    // Holds the two lists without owning them and reads their current indices on every paint, so
    // nothing has to be stored when a choice changes; the grid only needs a repaint.
    HighlightDelegate(const QComboBox* voltage, const QComboBox* temperature, QObject* parent)
        : QStyledItemDelegate(parent), voltage_(voltage), temperature_(temperature) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // Normal painting comes first so that every cell, the green one included, gets its usual
        // look before any overpainting.
        QStyledItemDelegate::paint(painter, option, index);
        // An index of -1 (an empty list or no choice) highlights nothing; otherwise the header row
        // and column shift both indices by one, so voltage index 2 with temperature index 0 lights
        // cell (3, 1).
        if (voltage_->currentIndex() < 0 || temperature_->currentIndex() < 0 ||
            index.row() != voltage_->currentIndex() + 1 ||
            index.column() != temperature_->currentIndex() + 1)
            return;
        // Saving and restoring keeps this cell's font and pen from carrying over to the cells
        // painted after it.
        painter->save();
        painter->fillRect(option.rect, kHighlightGreen);
        painter->setFont(option.font);
        painter->setPen(option.palette.color(QPalette::Text));
        // The 2-pixel inset from the top left matches the AlignLeft | AlignTop that every item is
        // given in the constructor.
        painter->drawText(option.rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                          index.data().toString());
        painter->restore();
    }

private:
    const QComboBox* voltage_;
    const QComboBox* temperature_;
};

QLabel* captionLabel(const QString& text, QWidget* parent) {
    return new QLabel(text, parent);
}

// What a header cell of the duration table means, spoken on its own: "Spanning 5 sec",
// "Temperatuur 30 sec". The same interval can head a row and a column.
QString accessibleHeader(int row, int column) {
    // The corner cell names the layout of the whole grid: voltage runs down the rows and
    // temperature across the columns.
    if (row == 0 && column == 0)
        return QCoreApplication::translate("veltrano::ConfigurationWindow",
                                           "Spanning per rij, temperatuur per kolom");
    // trimmed() strips any spaces around the grid's header text, so they are not read out inside
    // the spoken name.
    if (row == 0)
        return QCoreApplication::translate("veltrano::ConfigurationWindow", "Temperatuur %1")
            .arg(durationColumnHeader(column).trimmed());
    if (column == 0)
        return QCoreApplication::translate("veltrano::ConfigurationWindow", "Spanning %1")
            .arg(durationRowHeader(row).trimmed());
    // Data cells get no header text; the constructor builds their description from their row
    // header and their column header.
    return {};
}

} // namespace

// Qt::Window makes this a top-level window of its own, while the parent still owns it.
ConfigurationWindow::ConfigurationWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(tr("Configureren"));
    // Closing the main window ends the program even while this window is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    useWindowGrey(*this);

    temperatureHeading_ = captionLabel(tr(" Temperatuur meetintervallen"), this);
    voltageHeading_ = captionLabel(tr(" Spanning meetintervallen"), this);

    // The grid sizes include the header row and the header column, and showTable writes only the
    // cells from (1, 1) onward.
    durationTable_ = new QTableWidget(kDurationGridRows, kDurationGridColumns, this);
    durationTable_->horizontalHeader()->hide();
    durationTable_->verticalHeader()->hide();
    durationTable_->setShowGrid(true);
    // Neither selectable nor editable: the grid only displays values, and the chosen pair is
    // marked by the delegate.
    durationTable_->setSelectionMode(QAbstractItemView::NoSelection);
    durationTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab reaches the table, so that a screen reader can walk its cells; a click does not
    // focus it, so no cell gets marked by the mouse.
    durationTable_->setFocusPolicy(Qt::TabFocus);
    // The arrow keys walk the cells; Tab goes on to the next control.
    durationTable_->setTabKeyNavigation(false);
    durationTable_->setAccessibleName(tr("Opnameduur"));
    durationTable_->setAccessibleDescription(
        tr("Hoe lang de QLO opneemt met elk paar meetintervallen, in de gekozen "
           "tijdeenheid; de rijen zijn de spanning, de kolommen de temperatuur"));
    // Together with AdjustToContents and the Fixed size policy below, the whole grid is always
    // shown at its content size, so scroll bars are never needed.
    durationTable_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    durationTable_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Data cells take the window grey as their base; header cells get the button colour instead,
    // which sets them apart.
    QPalette gridPalette = durationTable_->palette();
    gridPalette.setColor(QPalette::Base, kWindowGrey);
    durationTable_->setPalette(gridPalette);
    for (int r = 0; r < kDurationGridRows; ++r) {
        for (int c = 0; c < kDurationGridColumns; ++c) {
            auto* item = new QTableWidgetItem;
            item->setFlags(Qt::ItemIsEnabled); // neither selectable nor editable
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
            // Row 0 holds the temperature intervals as column heads, and column 0 holds the
            // voltage intervals as row heads.
            if (r == 0 || c == 0) {
                item->setText(r == 0 ? durationColumnHeader(c) : durationRowHeader(r));
                item->setBackground(palette().color(QPalette::Button));
                item->setData(Qt::AccessibleTextRole, accessibleHeader(r, c));
            } else {
                // A data cell's description joins its two headers, e.g. "Spanning X, temperatuur
                // Y", with the second part lowercased.
                item->setData(Qt::AccessibleDescriptionRole, accessibleHeader(r, 0) +
                                                                 QStringLiteral(", ") +
                                                                 accessibleHeader(0, c).toLower());
            }
            durationTable_->setItem(r, c, item);
        }
    }
    // The hidden headers name the rows and columns for assistive technology.
    durationTable_->setVerticalHeaderItem(0, new QTableWidgetItem(tr("Temperatuur")));
    for (int r = 1; r < kDurationGridRows; ++r)
        durationTable_->setVerticalHeaderItem(r, new QTableWidgetItem(accessibleHeader(r, 0)));
    durationTable_->setHorizontalHeaderItem(0, new QTableWidgetItem(tr("Spanning")));
    for (int c = 1; c < kDurationGridColumns; ++c)
        durationTable_->setHorizontalHeaderItem(c, new QTableWidgetItem(accessibleHeader(0, c)));
    // Wide enough for the largest duration in seconds in any locale, at any font size.
    const QFontMetrics metrics(durationTable_->font());
    // At least 64 px; otherwise the width of the sample number plus two average characters, so 80
    // px of text with 7 px characters gives 94.
    const int columnWidth =
        std::max(64, metrics.horizontalAdvance(QStringLiteral("0.000.000.000")) +
                         metrics.averageCharWidth() * 2);
    // The font height plus 8 px, but never below 24: a 14 px font gives 24 and a 20 px font gives
    // 28.
    const int rowHeight = std::max(24, metrics.height() + 8);
    // A lower floor, so that the default section sizes set below are not raised to a larger
    // minimum.
    durationTable_->horizontalHeader()->setMinimumSectionSize(1);
    durationTable_->verticalHeader()->setMinimumSectionSize(1);
    durationTable_->horizontalHeader()->setDefaultSectionSize(columnWidth);
    durationTable_->verticalHeader()->setDefaultSectionSize(rowHeight);
    // With AdjustToContents and a Fixed policy, the table is exactly as large as its sections, and
    // the layout neither stretches it nor squeezes it.
    durationTable_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    durationTable_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    unitGroup_ = new QGroupBox(tr("Tijdeenheid"), this);
    unitButtons_ = new QButtonGroup(this);
    auto* unitLayout = new QVBoxLayout(unitGroup_);
    // Each unit in kTableTimeUnits gets one radio button; the button id is its index in that
    // array, and this id is what showTable receives as unitIndex.
    for (int i = 0; i < int(kTableTimeUnits.size()); ++i) {
        auto* button =
            new QRadioButton(QCoreApplication::translate("veltrano::TimeUnits",
                                                         kTableTimeUnits[std::size_t(i)].plural),
                             unitGroup_);
        unitButtons_->addButton(button, i);
        unitLayout->addWidget(button);
    }
    // The first unit is checked before idToggled is connected, so no signal fires here; the
    // constructor calls showTable itself at the end.
    unitButtons_->button(0)->setChecked(true);

    voltageIntervalLabel_ = captionLabel(tr(" Meetinterval spanning"), this);
    voltageIntervalList_ = new NamedList(this);
    voltageIntervalLabel_->setBuddy(voltageIntervalList_);
    voltageIntervalList_->addItems(voltageListLabels());
    voltageIntervalList_->setMaxVisibleItems(5);
    voltageIntervalList_->setCurrentIndex(kInitialVoltageListIndex);

    temperatureIntervalLabel_ = captionLabel(tr(" Meetinterval temperatuur"), this);
    temperatureIntervalList_ = new NamedList(this);
    temperatureIntervalLabel_->setBuddy(temperatureIntervalList_);
    // The labels depend on whether the initial voltage index is a fast one, the same rule that
    // voltageIntervalChosen applies when the choice changes.
    temperatureIntervalList_->addItems(
        temperatureListLabels(isFastListIndex(kInitialVoltageListIndex)));
    temperatureIntervalList_->setMaxVisibleItems(5);
    temperatureIntervalList_->setCurrentIndex(kInitialTemperatureListIndex);

    sendIntervalsButton_ = new QPushButton(tr("Meetintervallen instellen"), this);

    // Parented to the table, so the delegate lives exactly as long as the view that uses it.
    durationTable_->setItemDelegate(
        new HighlightDelegate(voltageIntervalList_, temperatureIntervalList_, durationTable_));

    auto* side = new QVBoxLayout;
    side->addWidget(unitGroup_);
    side->addSpacing(metrics.height() / 2);
    side->addWidget(voltageIntervalLabel_);
    side->addWidget(voltageIntervalList_);
    side->addWidget(temperatureIntervalLabel_);
    side->addWidget(temperatureIntervalList_);
    side->addWidget(sendIntervalsButton_);
    side->addStretch(1);

    // The heading sits above the table and the voltage heading to its left, and the side column
    // spans rows 0 to 2. The stretch on row 2 and column 3 takes up the spare space, which keeps
    // the grid at the top left.
    auto* layout = new QGridLayout(this);
    layout->addWidget(temperatureHeading_, 0, 1, Qt::AlignHCenter | Qt::AlignBottom);
    layout->addWidget(voltageHeading_, 1, 0, Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(durationTable_, 1, 1, Qt::AlignLeft | Qt::AlignTop);
    layout->addLayout(side, 0, 2, 3, 1);
    layout->setRowStretch(2, 1);
    layout->setColumnStretch(3, 1);

    nameObjects({
        {temperatureHeading_, "temperatureHeading"},
        {voltageHeading_, "voltageHeading"},
        {durationTable_, "durationTable"},
        {unitGroup_, "unitGroup"},
        {unitButtons_, "unitButtons"},
        {voltageIntervalLabel_, "voltageIntervalLabel"},
        {voltageIntervalList_, "voltageIntervalList"},
        {temperatureIntervalLabel_, "temperatureIntervalLabel"},
        {temperatureIntervalList_, "temperatureIntervalList"},
        {sendIntervalsButton_, "sendIntervalsButton"},
    });

    // idToggled fires both for the button that is unchecked and for the one that is checked;
    // reacting only to the checked one calls showTable once per switch.
    connect(unitButtons_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            showTable(id);
    });
    // A new voltage choice can change which temperature labels apply, so voltageIntervalChosen
    // rebuilds that list and then repaints the grid.
    connect(voltageIntervalList_, &QComboBox::currentIndexChanged, this,
            &ConfigurationWindow::voltageIntervalChosen);
    // The green cell follows the choice.
    connect(temperatureIntervalList_, &QComboBox::currentIndexChanged, durationTable_->viewport(),
            qOverload<>(&QWidget::update));
    // The signal carries the two list indices as they stand when the button is clicked, not the
    // label texts.
    connect(sendIntervalsButton_, &QPushButton::clicked, this,
            [this] { emit intervalSettingRequested(voltageInterval(), temperatureInterval()); });

    // Fills the data cells for the unit checked above, which is button 0.
    showTable(unitButtons_->checkedId());
}

ConfigurationWindow::~ConfigurationWindow() = default;

// Keeps the temperature position the user had, so that refilling the list with the other set of
// labels leaves the same row chosen.
void ConfigurationWindow::voltageIntervalChosen(int voltageIndex) {
    const int temperatureIndex = temperatureIntervalList_->currentIndex();
    {
        // While blocked, the clear, refill and re-select send no index changes through the
        // temperature list's connections; the grid is repainted just once afterwards.
        const QSignalBlocker blocker(temperatureIntervalList_);
        temperatureIntervalList_->clear();
        temperatureIntervalList_->addItems(temperatureListLabels(isFastListIndex(voltageIndex)));
        temperatureIntervalList_->setCurrentIndex(temperatureIndex);
    }
    // The delegate reads the new voltage index on this repaint, which moves the green cell to its
    // new row.
    durationTable_->viewport()->update();
}

void ConfigurationWindow::setIntervalSettingEnabled(bool enabled) {
    sendIntervalsButton_->setEnabled(enabled);
}

int ConfigurationWindow::voltageInterval() const {
    return voltageIntervalList_->currentIndex();
}

int ConfigurationWindow::temperatureInterval() const {
    return temperatureIntervalList_->currentIndex();
}

// Voltage is set first: a change there rebuilds the temperature list, and the temperature index is
// then applied to the list that belongs to the new voltage choice.
void ConfigurationWindow::chooseIntervals(int voltageIndex, int temperatureIndex) {
    voltageIntervalList_->setCurrentIndex(voltageIndex);
    temperatureIntervalList_->setCurrentIndex(temperatureIndex);
}

void ConfigurationWindow::showTable(int unitIndex) {
    // The texts are formatted in the window's locale, and cells[r][c] goes to item (r + 1, c + 1),
    // past the header row and column; e.g. cells[0][0] fills item (1, 1).
    const DurationCellTexts cells = durationCellTexts(unitIndex, locale());
    for (int r = 0; r < kDurationRows; ++r)
        for (int c = 0; c < kDurationColumns; ++c)
            durationTable_->item(r + 1, c + 1)->setText(cells[std::size_t(r)][std::size_t(c)]);
    shownUnit_ = unitIndex;
}

} // namespace veltrano

/*
 * Builds the row of controls above the chart and turns what the user does there into TopRow
 * signals. The constructor builds four groups in turn: the "Menu" buttons from the kMenu table
 * plus the language list, the navigation box with the status label, the time-unit radio buttons,
 * and the filter edits with their unit lists. It then lays them out side by side and wires clicks,
 * shortcuts and key checks to the request signals. Afterwards apply() takes in what the window's
 * state allows, and readSettings() and showSettings() move ProcessingSettings between the controls
 * and the caller. The build helpers must run before the layout, naming and shortcuts, because
 * those read the member pointers the helpers fill.
 */
#include "toprow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>

#include "chart/chartview.h"
#include "keychecks.h"
#include "namedlist.h"
#include "objectnames.h"
#include "recording/timeunits.h"
#include "windowstate.h"

namespace veltrano {

namespace {

// Horizontal room QLineEdit keeps between its frame and its text, on each side.
constexpr int kLineEditMargin = 2;

// The arrow keys move the focus among the time units without choosing one: choosing a unit
// processes the recording again, which Space or a click does. Qt's own arrow handling would
// choose each unit it passes. Tab into the group lands on the chosen unit.
class UnitKeys : public QObject {
public:
    // `units` is the group whose buttons this filter moves between. The filter is installed on
    // every radio button of that group, and its parent is the group box, so it lives as long as
    // the buttons do.
    UnitKeys(QButtonGroup* units, QObject* parent) : QObject(parent), units_(units) {}

protected:
    // Only FocusIn and KeyPress are handled; every other event goes on to the button unchanged.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            QAbstractButton* chosen = units_->checkedButton();
            // Only Tab and Backtab are redirected. Focus that arrives by a click or by the arrow
            // handling below stays on the watched button. Nothing is redirected when no unit is
            // checked, or when the checked one is disabled or hidden.
            if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) && chosen &&
                chosen != watched && chosen->isEnabled() && chosen->isVisible()) {
                // The unit passed over must not become the group's stop for Tab.
                chosen->setFocus(reason);
                return true;
            }
            // Focus reasons other than Tab and Backtab leave the focus where Qt put it.
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        // Up and Left step back through the group, Down and Right step forward. Any other key,
        // Space included, returns false and reaches the radio button itself, so Space still checks
        // it.
        int step = 0;
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Up:
        case Qt::Key_Left:
            step = -1;
            break;
        case Qt::Key_Down:
        case Qt::Key_Right:
            step = 1;
            break;
        default:
            return false;
        }
        // The scan starts next to the watched button, in the group's order, and skips disabled or
        // hidden buttons. With four units, the focus on the second, and Down pressed, it tries
        // index 2 and then 3. At either end the loop does not run, so the focus stays put and does
        // not wrap.
        const QList<QAbstractButton*> buttons = units_->buttons();
        for (qsizetype i = buttons.indexOf(watched) + step; i >= 0 && i < buttons.size();
             i += step) {
            if (buttons[i]->isEnabled() && buttons[i]->isVisible()) {
                buttons[i]->setFocus(Qt::OtherFocusReason);
                break;
            }
        }
        // The arrow key is swallowed even when no button took the focus, so Qt's own arrow
        // handling never checks a unit.
        return true;
    }

private:
    QButtonGroup* units_;
};

// Width for an edit that holds a limit or a time filter: a sign, three digits and two
// decimals, with the edit's frame and margins.
int numberEditWidth(const QLineEdit* edit) {
    // The sample takes the edit's own decimal separator, giving "-000,00" or "-000.00", so the
    // width matches the text the edit will show in its locale.
    const QString sample =
        QStringLiteral("-000") + edit->locale().decimalPoint() + QStringLiteral("00");
    QStyleOptionFrame option;
    option.initFrom(edit);
    // The frame width goes into the option so that sizeFromContents adds room for the frame.
    option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
    // Text advance plus the margin on both sides; with kLineEditMargin 2 that adds 4 pixels to the
    // sample's width.
    const QSize text(edit->fontMetrics().horizontalAdvance(sample) + 2 * kLineEditMargin,
                     edit->fontMetrics().height());
    // The style grows the content size to the full edit size, adding the frame and its own
    // padding. Only the width is used, because the edits get a fixed width but keep the style's
    // height.
    return edit->style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, edit).width();
}

// The buttons of "Menu": caption, object name, place in the group's grid (Verbreken takes the
// place of Verbinden), and what a click asks for.
struct MenuEntry {
    TopRow::MenuButton button;
    const char* caption;
    const char* name;
    int row, column, columns;
    // A pointer to the TopRow signal that a click on this button emits.
    void (TopRow::*request)();
};
// Connect and Disconnect share row 0, column 0; apply() shows just one of them. Configuration
// spans both columns of row 3. Row 4, column 1 is left free for the language list that buildMenu
// adds. Captions are only marked here and are translated in buildMenu, under the same context.
const MenuEntry kMenu[] = {
    {TopRow::Connect, QT_TRANSLATE_NOOP("veltrano::TopRow", "Verbinden"), "connectButton", 0, 0, 1,
     &TopRow::connectRequested},
    {TopRow::Disconnect, QT_TRANSLATE_NOOP("veltrano::TopRow", "Verbreken"), "disconnectButton", 0,
     0, 1, &TopRow::disconnectRequested},
    {TopRow::Download, QT_TRANSLATE_NOOP("veltrano::TopRow", "Data ophalen"), "downloadButton", 0,
     1, 1, &TopRow::downloadRequested},
    {TopRow::Process, QT_TRANSLATE_NOOP("veltrano::TopRow", "Data verwerken"), "processButton", 1,
     0, 1, &TopRow::processRequested},
    {TopRow::OpenImage, QT_TRANSLATE_NOOP("veltrano::TopRow", "Data openen"), "openImageButton", 1,
     1, 1, &TopRow::openImageRequested},
    {TopRow::Erase, QT_TRANSLATE_NOOP("veltrano::TopRow", "Geheugen wissen"), "eraseButton", 2, 0,
     1, &TopRow::eraseRequested},
    {TopRow::SaveImage, QT_TRANSLATE_NOOP("veltrano::TopRow", "Data opslaan"), "saveImageButton", 2,
     1, 1, &TopRow::saveImageRequested},
    {TopRow::Configuration, QT_TRANSLATE_NOOP("veltrano::TopRow", "Configuratiescherm"),
     "configurationButton", 3, 0, 2, &TopRow::configurationRequested},
    {TopRow::Archive, QT_TRANSLATE_NOOP("veltrano::TopRow", "Archief…"), "archiveButton", 4, 0, 1,
     &TopRow::archiveRequested},
};

} // namespace

// message_ is copied in the initializer list before the body moves `message` into the
// NavigationBox. Reversing that order would leave message_ empty.
TopRow::TopRow(ChartView* chart, NumberKeyFilter* keys, NavigationBox::MessageFn message,
               QWidget* parent)
    : QWidget(parent), message_(message) {
    setObjectName(QStringLiteral("topRow"));
    // Runs first because it fills menuButtons_, which the shortcuts at the end of the constructor
    // read through button().
    QGroupBox* menu = buildMenu();
    navigation_ = new NavigationBox(chart, std::move(message), this);
    // Both range edits start with the Range rule; the lambda below switches the rule each time the
    // chart's clock check box is toggled.
    for (QLineEdit* rangeEdit : {navigation_->fromEdit(), navigation_->toEdit()})
        keys->attach(rangeEdit, NumberKeyRule::Range);
    // On the clock "Vanaf" and "Tot" take a date and a time.
    connect(chart->clockTimeCheckBox(), &QCheckBox::toggled, this, [this, keys](bool onClock) {
        for (QLineEdit* rangeEdit : {navigation_->fromEdit(), navigation_->toEdit()})
            keys->attach(rangeEdit, onClock ? NumberKeyRule::Moment : NumberKeyRule::Range);
    });
    keys->attachDigitsOnly(navigation_->eventNumberEdit());
    // These two set timeUnitGroup_, filterGroup_, the unit lists and the apply button, all of
    // which the layout and nameObjects below use.
    buildTimeUnits();
    buildFilters(keys);
    statusLabel_ = new QLabel(this);

    // The stretch keeps the navigation box and the status line at the top of the column.
    auto* navigationColumn = new QVBoxLayout;
    navigationColumn->addWidget(navigation_);
    navigationColumn->addWidget(statusLabel_);
    navigationColumn->addStretch(1);

    // The groups keep their own widths; on a wide screen the room left over goes into the
    // gaps between them.
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(menu, 0, Qt::AlignTop);
    // The three stretches have equal factors, so any room left over is shared equally among the
    // three gaps.
    row->addStretch(1);
    row->addLayout(navigationColumn);
    row->addStretch(1);
    row->addWidget(timeUnitGroup_, 0, Qt::AlignTop);
    row->addStretch(1);
    row->addWidget(filterGroup_, 0, Qt::AlignTop);

    // Gives each of these an object name, as buildMenu did for the menu buttons and the language
    // list.
    nameObjects({
        {menu, "menuGroup"},
        {timeUnitGroup_, "timeUnitGroup"},
        {timeUnitButtons_, "timeUnitButtons"},
        {filterGroup_, "filterGroup"},
        {voltageTimeFilterUnitList_, "voltageTimeFilterUnitList"},
        {temperatureTimeFilterUnitList_, "temperatureTimeFilterUnitList"},
        {applyFiltersButton_, "applyFiltersButton"},
        {statusLabel_, "statusLabel"},
    });
    // Each filter edit is named after its field, through filterEditName.
    for (const FilterFieldInfo& f : kFilterFields)
        edit(f.field)->setObjectName(QString::fromLatin1(filterEditName(f.field)));
    // The unit lists have no label that names them, so they get accessible names instead.
    voltageTimeFilterUnitList_->setAccessibleName(tr("Tijdfilter spanning eenheid"));
    temperatureTimeFilterUnitList_->setAccessibleName(tr("Tijdfilter temperatuur eenheid"));

    connect(applyFiltersButton_, &QPushButton::clicked, this, &TopRow::processRequested);
    // idClicked is emitted only by a user click. Checking a unit from code, as the constructor and
    // showSettings do, therefore starts no processing.
    connect(timeUnitButtons_, &QButtonGroup::idClicked, this, &TopRow::processRequested);
    connect(keys, &NumberKeyFilter::processRequested, this, &TopRow::processRequested);
    // A shortcut does what its button does, and nothing while the button is disabled.
    const std::pair<QKeySequence, QPushButton*> keysToButtons[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_O), button(OpenImage)},
        {QKeySequence(Qt::CTRL | Qt::Key_S), button(SaveImage)},
    };
    // The shortcuts are children of this widget, and each one calls its button's click().
    for (const auto& [key, target] : keysToButtons)
        connect(new QShortcut(key, this), &QShortcut::activated, target, &QPushButton::click);
}

// Captions are translated at run time under "veltrano::TopRow", the context used to mark them in
// kMenu. Each button is stored at the slot of its MenuButton value. kMenu lists each of the nine
// values once, so every slot of menuButtons_ is filled.
QGroupBox* TopRow::buildMenu() {
    auto* group = new QGroupBox(tr("Menu"), this);
    auto* grid = new QGridLayout(group);
    for (const MenuEntry& entry : kMenu) {
        auto* menuButton =
            new QPushButton(QCoreApplication::translate("veltrano::TopRow", entry.caption), group);
        menuButton->setObjectName(QString::fromLatin1(entry.name));
        grid->addWidget(menuButton, entry.row, entry.column, 1, entry.columns);
        menuButtons_[std::size_t(entry.button)] = menuButton;
        // The click is connected straight to the TopRow signal named in the entry.
        connect(menuButton, &QPushButton::clicked, this, entry.request);
    }
    // Each language by its own name, so that a user who cannot read the other finds it.
    languageList_ = new NamedList(group);
    languageList_->setObjectName(QStringLiteral("languageList"));
    // The item data is the language code; showLanguage and the activated handler both look
    // languages up by that code.
    languageList_->addItem(QStringLiteral("Nederlands"), languageCode(Language::Dutch));
    languageList_->addItem(QStringLiteral("English"), languageCode(Language::English));
    languageList_->setAccessibleName(tr("Taal"));
    languageList_->setToolTip(tr("De taal van Veltrano; een andere taal geldt vanaf de volgende "
                                 "start."));
    grid->addWidget(languageList_, 4, 1);
    // activated is emitted only by a user choice, so setting the index in showLanguage emits no
    // languageChosen.
    connect(languageList_, &QComboBox::activated, this, [this] {
        // The current data is always one of the two codes added above, which is why the optional
        // is dereferenced without a check.
        const Language chosen = *languageFromCode(languageList_->currentData().toString());
        emit languageChosen(chosen);
        // languageChosen is emitted even when the same language is chosen again; only the note
        // about the next start depends on a real change.
        if (chosen != shownLanguage_)
            message_(tr("De taal verandert bij de volgende start van Veltrano."));
    });
    return group;
}

void TopRow::showLanguage(Language language) {
    // shownLanguage_ is what the activated handler in buildMenu compares a choice with.
    shownLanguage_ = language;
    languageList_->setCurrentIndex(languageList_->findData(languageCode(language)));
}

// One UnitKeys filter serves every radio button. The button ids are positions in kTimeUnits, so
// checkedId() maps directly to ProcessingSettings::timeUnit.
void TopRow::buildTimeUnits() {
    timeUnitGroup_ = new QGroupBox(tr("Tijdeenheid"), this);
    timeUnitButtons_ = new QButtonGroup(timeUnitGroup_);
    auto* keys = new UnitKeys(timeUnitButtons_, timeUnitGroup_);
    auto* column = new QVBoxLayout(timeUnitGroup_);
    for (int i = 0; i < int(kTimeUnits.size()); ++i) {
        // "Seconden" for the unit "seconden". The tables' words stay Dutch in files and on the
        // batch tool's command line; here they are shown.
        QString caption =
            QCoreApplication::translate("veltrano::TimeUnits", kTimeUnits[std::size_t(i)].plural);
        // Raises the first letter of the translated plural, e.g. "seconden" becomes "Seconden".
        caption[0] = caption[0].toUpper();
        auto* radio = new QRadioButton(caption, timeUnitGroup_);
        radio->installEventFilter(keys);
        timeUnitButtons_->addButton(radio, i);
        column->addWidget(radio);
    }
    // Checking the default unit here means the exclusive group has a checked button from the
    // start. That gives checkedId() a real id and gives UnitKeys a target for Tab.
    timeUnitButtons_->button(ProcessingSettings::defaults().timeUnit)->setChecked(true);
    column->addStretch(1);
}

void TopRow::buildFilters(NumberKeyFilter* keys) {
    const ProcessingSettings start = ProcessingSettings::defaults();
    filterGroup_ = new QGroupBox(tr("Filter instellingen"), this);
    auto* grid = new QGridLayout(filterGroup_);
    for (const FilterFieldInfo& f : kFilterFields) {
        // The edits start from the default settings' filter texts. Their width is fixed once,
        // sized for the sample in numberEditWidth.
        auto* numberEdit = new QLineEdit(start.filterText(f.field), filterGroup_);
        numberEdit->setFixedWidth(numberEditWidth(numberEdit));
        // Enter in "Overspanning" processes, as "Data verwerken" does.
        keys->attach(numberEdit, f.field == FilterField::OverVoltage ? NumberKeyRule::LimitWithEnter
                                                                     : NumberKeyRule::Limit);
        // filterEdits_ is filled by field for each entry of kFilterFields; edit() relies on this
        // from here on.
        filterEdits_[std::size_t(f.field)] = numberEdit;
    }
    // A list's index is the position in kFilterUnits. readSettings stores that index, so the order
    // of kFilterUnits defines the stored value.
    auto units = [this](int index) {
        auto* list = new NamedList(filterGroup_);
        for (const NamedUnit& unit : kFilterUnits)
            list->addItem(QCoreApplication::translate("veltrano::TimeUnits", unit.plural));
        list->setCurrentIndex(index);
        return list;
    };
    voltageTimeFilterUnitList_ = units(start.voltageTimeFilterUnit);
    temperatureTimeFilterUnitList_ = units(start.temperatureTimeFilterUnit);
    applyFiltersButton_ = new QPushButton(tr("Filters toepassen"), filterGroup_);

    // Each caption stands above its edit, which keeps the group narrow enough for the top
    // row of a laptop screen; the two columns stand close together.
    const int gap = filterGroup_->style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing);
    // The label's buddy lets its mnemonic focus the edit. The row holds the edit, the optional
    // unit list and a stretch that keeps them at the left. A spacing of 1 keeps the caption close
    // to its row.
    auto field = [this, grid](FilterField f, QComboBox* unit, int row, int column) {
        auto* label = new QLabel(
            QCoreApplication::translate("veltrano::FilterFields", filterField(f).caption),
            filterGroup_);
        label->setBuddy(edit(f));
        auto* line = new QHBoxLayout;
        line->addWidget(edit(f));
        if (unit)
            line->addWidget(unit);
        line->addStretch(1);
        auto* cell = new QVBoxLayout;
        cell->setSpacing(1);
        cell->addWidget(label);
        cell->addLayout(line);
        grid->addLayout(cell, row, column);
    };
    // Voltage fields fill column 0 and temperature fields column 1. Only the time filters in row 2
    // carry a unit list.
    field(FilterField::OverVoltage, nullptr, 0, 0);
    field(FilterField::UnderVoltage, nullptr, 1, 0);
    field(FilterField::VoltageTimeFilter, voltageTimeFilterUnitList_, 2, 0);
    field(FilterField::OverTemperature, nullptr, 0, 1);
    field(FilterField::UnderTemperature, nullptr, 1, 1);
    field(FilterField::TemperatureTimeFilter, temperatureTimeFilterUnitList_, 2, 1);
    grid->addWidget(applyFiltersButton_, 3, 0, 1, 2, Qt::AlignRight);
    // The space between the two columns is twice the style's horizontal spacing, e.g. 6 pixels
    // become 12.
    grid->setHorizontalSpacing(2 * gap);
}

// Connect and Disconnect are both listed, in MenuButton order, whichever of them is hidden. The
// units follow in their group order, then the voltage column of the filters and then the
// temperature column.
QList<QWidget*> TopRow::readingOrder() const {
    QList<QWidget*> order(menuButtons_.begin(), menuButtons_.end());
    order << languageList_;
    order += navigation_->readingOrder();
    for (QAbstractButton* unit : timeUnitButtons_->buttons())
        order << unit;
    // The voltage column of "Filter instellingen", then the temperature column.
    order << edit(FilterField::OverVoltage) << edit(FilterField::UnderVoltage)
          << edit(FilterField::VoltageTimeFilter) << voltageTimeFilterUnitList_
          << edit(FilterField::OverTemperature) << edit(FilterField::UnderTemperature)
          << edit(FilterField::TemperatureTimeFilter) << temperatureTimeFilterUnitList_
          << applyFiltersButton_;
    return order;
}

void TopRow::apply(const ControlStates& states) {
    // The focus is read before the visibility changes: hiding the focused button makes Qt move the
    // focus, and a check made afterwards would miss it.
    QWidget* const focus = window()->focusWidget();
    // Exactly one of Connect and Disconnect is visible at any time.
    button(Connect)->setVisible(states.connectShown);
    button(Disconnect)->setVisible(!states.connectShown);
    // "Verbreken" takes the place of "Verbinden", and the focus with it, and back.
    if (focus == button(Connect) && !states.connectShown)
        button(Disconnect)->setFocus(Qt::OtherFocusReason);
    else if (focus == button(Disconnect) && states.connectShown)
        button(Connect)->setFocus(Qt::OtherFocusReason);
    button(Download)->setEnabled(states.receiveData);
    button(Process)->setEnabled(states.process);
    timeUnitGroup_->setEnabled(states.timeUnits);
    filterGroup_->setEnabled(states.filters);
    applyFiltersButton_->setEnabled(states.filters);
    button(Configuration)->setEnabled(states.configuration);
    button(Erase)->setEnabled(states.erase);
    navigation_->setEnabled(states.navigation);
}

// The filter texts are copied as typed, with no parsing. checkedId() is -1 only when no unit is
// checked, and the constructor checks one.
void TopRow::readSettings(ProcessingSettings& settings) const {
    for (const FilterFieldInfo& f : kFilterFields)
        settings.filterText(f.field) = edit(f.field)->text();
    settings.voltageTimeFilterUnit = voltageTimeFilterUnitList_->currentIndex();
    settings.temperatureTimeFilterUnit = temperatureTimeFilterUnitList_->currentIndex();
    settings.timeUnit = timeUnitButtons_->checkedId();
}

// Setting texts, indexes and the checked unit from code emits nothing, so showing settings starts
// no processing. A time unit with no matching button leaves the current choice.
void TopRow::showSettings(const ProcessingSettings& settings) {
    for (const FilterFieldInfo& f : kFilterFields)
        edit(f.field)->setText(settings.filterText(f.field));
    voltageTimeFilterUnitList_->setCurrentIndex(settings.voltageTimeFilterUnit);
    temperatureTimeFilterUnitList_->setCurrentIndex(settings.temperatureTimeFilterUnit);
    if (QAbstractButton* unit = timeUnitButtons_->button(settings.timeUnit))
        unit->setChecked(true);
}

// The edit is disabled while filterGroup_ is, and then nothing happens. Selecting all the text
// lets typing replace the value.
void TopRow::focusFilterField(FilterField field) {
    QLineEdit* input = edit(field);
    if (!input->isEnabled())
        return;
    input->setFocus();
    input->selectAll();
}

void TopRow::setStatus(const QString& text) {
    statusLabel_->setText(text);
}

} // namespace veltrano

/*
 * Builds the "Grafiek navigatie" group and drives the chart's axis model from it: paging by one
 * unit, the full view, a typed range and stepping through a numbered event list. Each action
 * changes the axes and then passes a changed copy of state_ to setState, which derives the four
 * enabled flags through navigationButtons, so state_ is the only source of those flags. The event
 * list is two spans that the caller keeps alive; isEvent checks bounds and treats an entry of 0
 * and 0 as empty. Most actions first uncheck the chart's markers. The chart's keys are routed
 * through button clicks.
 */
#include "chart/navigationbox.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "analysis/numbers.h"
#include "chart/chartview.h"
#include "chart/navigationcaptions.h"

namespace veltrano {

// The paging flags are copied. The event steps are offered only after an event was shown, and only
// towards a non-empty neighbour: with event 4 shown and entry 5 at 0 and 0, "Volgende" stays
// disabled.
NavigationButtons navigationButtons(const NavigationState& state,
                                    const std::function<bool(long long)>& isEvent) {
    NavigationButtons b;
    b.previousPage = state.pageBack;
    b.nextPage = state.pageOn;
    if (state.event) {
        b.previousEvent = isEvent(*state.event - 1);
        b.nextEvent = isEvent(*state.event + 1);
    }
    return b;
}

namespace {

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromUtf8(name));
    return b;
}

QLineEdit* edit(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromUtf8(name));
    return e;
}

// Keeps a button as wide as the longest of its captions, so that the group around it does
// not jump when a run gives it another one.
void reserveCaptionWidth(QPushButton* button, const QStringList& captions) {
    // Each caption is measured by putting it on the button and reading its size hint; the shown
    // caption is then put back and the widest width becomes the minimum.
    const QString shown = button->text();
    int width = 0;
    for (const QString& caption : captions) {
        button->setText(caption);
        width = std::max(width, button->sizeHint().width());
    }
    button->setText(shown);
    button->setMinimumWidth(width);
}

// A caption of navigationcaptions.h in the language shown.
QString caption(const char* text) {
    return QCoreApplication::translate("veltrano::NavigationBox", text);
}

} // namespace

// The chart must not be null: it is used below without a check.
NavigationBox::NavigationBox(ChartView* chart, MessageFn message, QWidget* parent)
    : QGroupBox(QCoreApplication::translate("veltrano::NavigationBox", "Grafiek navigatie"),
                parent),
      chart_(chart), message_(std::move(message)) {
    setObjectName(QStringLiteral("navigationGroup"));
    firstPageButton_ = button(this, "firstPageButton", caption(kStartPagingCaptions.first));
    previousPageButton_ =
        button(this, "previousPageButton", caption(kStartPagingCaptions.previous));
    nextPageButton_ = button(this, "nextPageButton", caption(kStartPagingCaptions.next));
    fullViewButton_ = button(this, "fullViewButton",
                             QCoreApplication::translate("veltrano::NavigationBox", "Uitzoomen"));
    goToButton_ = button(this, "goToButton",
                         QCoreApplication::translate("veltrano::NavigationBox", "Ga naar"));
    fromLabel_ = new QLabel(QCoreApplication::translate("veltrano::NavigationBox", "Vanaf"), this);
    toLabel_ = new QLabel(QCoreApplication::translate("veltrano::NavigationBox", "Tot"), this);
    fromEdit_ = edit(this, "fromEdit");
    toEdit_ = edit(this, "toEdit");
    eventNumberEdit_ = edit(this, "eventNumberEdit");
    // Only digits pass, so no negative number can be typed; an empty text passes and goToEvent
    // rejects it.
    eventNumberEdit_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    goToEventButton_ =
        button(this, "goToEventButton",
               QCoreApplication::translate("veltrano::NavigationBox", "Ga naar Calamiteit"));
    previousEventButton_ = button(this, "previousEventButton",
                                  QCoreApplication::translate("veltrano::NavigationBox", "Vorige"));
    nextEventButton_ = button(this, "nextEventButton",
                              QCoreApplication::translate("veltrano::NavigationBox", "Volgende"));

    // The captions of every unit plus the start caption are gathered, so each paging button
    // reserves the widest of them all.
    QStringList first, previous, next;
    for (const PagingCaptions& c : kUnitPagingCaptions) {
        first << caption(c.first);
        previous << caption(c.previous);
        next << caption(c.next);
    }
    reserveCaptionWidth(firstPageButton_, first << firstPageButton_->text());
    reserveCaptionWidth(previousPageButton_, previous << previousPageButton_->text());
    reserveCaptionWidth(nextPageButton_, next << nextPageButton_->text());

    // The labels name the range edits; the paging and the event buttons share their
    // captions until a run gives the paging ones the unit's.
    fromLabel_->setBuddy(fromEdit_);
    toLabel_->setBuddy(toEdit_);
    eventNumberEdit_->setAccessibleName(
        QCoreApplication::translate("veltrano::NavigationBox", "Calamiteit nummer"));
    firstPageButton_->setAccessibleDescription(
        QCoreApplication::translate("veltrano::NavigationBox", "Eerste tijdeenheid in de grafiek"));
    previousPageButton_->setAccessibleDescription(
        QCoreApplication::translate("veltrano::NavigationBox", "Vorige tijdeenheid in de grafiek"));
    nextPageButton_->setAccessibleDescription(QCoreApplication::translate(
        "veltrano::NavigationBox", "Volgende tijdeenheid in de grafiek"));
    fullViewButton_->setAccessibleDescription(
        QCoreApplication::translate("veltrano::NavigationBox", "De hele opname in de grafiek"));
    goToButton_->setAccessibleDescription(
        QCoreApplication::translate("veltrano::NavigationBox", "De grafiek van Vanaf tot Tot"));
    goToEventButton_->setAccessibleDescription(QCoreApplication::translate(
        "veltrano::NavigationBox", "De calamiteit met dit nummer in de grafiek"));
    previousEventButton_->setAccessibleDescription(
        QCoreApplication::translate("veltrano::NavigationBox", "Vorige calamiteit in de grafiek"));
    nextEventButton_->setAccessibleDescription(QCoreApplication::translate(
        "veltrano::NavigationBox", "Volgende calamiteit in de grafiek"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(firstPageButton_, 0, 0);
    grid->addWidget(previousPageButton_, 0, 1);
    grid->addWidget(nextPageButton_, 0, 2);
    grid->addWidget(fromLabel_, 1, 2);
    grid->addWidget(toLabel_, 1, 3);
    grid->addWidget(fullViewButton_, 2, 0);
    grid->addWidget(goToButton_, 2, 1);
    grid->addWidget(fromEdit_, 2, 2);
    grid->addWidget(toEdit_, 2, 3);
    grid->addWidget(eventNumberEdit_, 3, 0);
    grid->addWidget(goToEventButton_, 3, 1);
    grid->addWidget(previousEventButton_, 3, 2);
    grid->addWidget(nextEventButton_, 3, 3);

    connect(firstPageButton_, &QPushButton::clicked, this, &NavigationBox::showFirstPage);
    connect(previousPageButton_, &QPushButton::clicked, this, &NavigationBox::showPreviousPage);
    connect(nextPageButton_, &QPushButton::clicked, this, &NavigationBox::showNextPage);
    connect(fullViewButton_, &QPushButton::clicked, this, &NavigationBox::showFullView);
    connect(goToButton_, &QPushButton::clicked, this, &NavigationBox::goToRange);
    connect(chart_->clockTimeCheckBox(), &QCheckBox::toggled, this,
            &NavigationBox::clockTimeToggled);
    connect(goToEventButton_, &QPushButton::clicked, this, &NavigationBox::goToEvent);
    connect(previousEventButton_, &QPushButton::clicked, this, &NavigationBox::showPreviousEvent);
    connect(nextEventButton_, &QPushButton::clicked, this, &NavigationBox::showNextEvent);

    // The chart's keys act as the buttons do, and only while the button could be pressed.
    connect(chart_, &ChartView::navigationRequested, this, [this](ChartView::Navigation n) {
        using N = ChartView::Navigation;
        // Any navigation other than First, Previous or Next goes to the full view. click() does
        // nothing on a disabled button, so keys follow the enabled states.
        QPushButton* b = n == N::First      ? firstPageButton_
                         : n == N::Previous ? previousPageButton_
                         : n == N::Next     ? nextPageButton_
                                            : fullViewButton_;
        b->click();
    });
    connect(chart_, &ChartView::panned, this, &NavigationBox::chartPanned);

    // Usable once the chart has been filled (the window enables the group).
    setEnabled(false);
    // The default state disables paging back and on and both event steps.
    setState(state_);
}

// Row by row as in the grid; the two labels take no focus and are left out.
QList<QWidget*> NavigationBox::readingOrder() const {
    return {firstPageButton_, previousPageButton_,
            nextPageButton_,  fullViewButton_,
            goToButton_,      fromEdit_,
            toEdit_,          eventNumberEdit_,
            goToEventButton_, previousEventButton_,
            nextEventButton_};
}

void NavigationBox::setState(const NavigationState& state) {
    state_ = state;
    const NavigationButtons b =
        navigationButtons(state_, [this](long long n) { return isEvent(n); });
    previousPageButton_->setEnabled(b.previousPage);
    nextPageButton_->setEnabled(b.nextPage);
    previousEventButton_->setEnabled(b.previousEvent);
    nextEventButton_->setEnabled(b.nextEvent);
}

void NavigationBox::setUnit(int index) {
    const PagingCaptions& c =
        kUnitPagingCaptions[std::size_t(std::clamp(index, 0, int(kUnitPagingCaptions.size()) - 1))];
    nextPageButton_->setText(caption(c.next));
    previousPageButton_->setText(caption(c.previous));
    firstPageButton_->setText(caption(c.first));
}

void NavigationBox::setEventList(std::span<const long double> starts,
                                 std::span<const long double> ends) {
    // Only the views are kept; the caller's arrays must outlive them or be replaced.
    starts_ = starts;
    ends_ = ends;
}

void NavigationBox::forgetShownEvent() {
    NavigationState s = state_;
    // With no event shown both event steps are disabled; eventNumber_ is kept.
    s.event.reset();
    setState(s);
}

// Ends are set in one step per axis rather than one end at a time: a new window that
// does not overlap the current one would otherwise be refused halfway.
void NavigationBox::restoreFullView() {
    const FullView& f = chart_->fullView();
    chart_->rightAxis().setMinMax(f.temperatureMin, f.temperatureMax);
    chart_->leftAxis().setMinMax(f.voltageMin, f.voltageMax);
    chart_->bottomAxis().setMinMax(f.timeMin, f.timeMax);
}

void NavigationBox::showFirstPage() {
    chart_->uncheckMarkers();
    NavigationState s = state_;
    s.pageBack = false;
    s.pageOn = true;
    setState(s);
    // The window becomes 0 to 1 in the chart's unit: nothing before it, so paging back is off and
    // paging on is on.
    chart_->bottomAxis().setMinMax(0, 1);
}

void NavigationBox::showNextPage() {
    chart_->uncheckMarkers();
    // Paging back is enabled once the window starts past 0; paging on is left as it was.
    chart_->bottomAxis().shift(1);
    NavigationState s = state_;
    if (chart_->bottomAxis().minimum() > 0)
        s.pageBack = true;
    setState(s);
}

void NavigationBox::showPreviousPage() {
    chart_->uncheckMarkers();
    chart_->bottomAxis().shift(-1);
    NavigationState s = state_;
    // Paging back is disabled only when the window starts at exactly 0.
    if (chart_->bottomAxis().minimum() == 0.0)
        s.pageBack = false;
    setState(s);
}

void NavigationBox::showFullView() {
    chart_->uncheckMarkers();
    restoreFullView();
    NavigationState s = state_;
    s.pageBack = false;
    // The whole recording is in view, so neither paging direction is offered.
    s.pageOn = false;
    setState(s);
}

void NavigationBox::clockTimeToggled(bool onClock) {
    // What the edits hold, written again the other way; a text that is neither stays.
    for (QLineEdit* e : {fromEdit_, toEdit_})
        if (const auto x = chart_->readTime(e->text(), !onClock))
            e->setText(onClock ? chart_->timeText(*x) : formatMeasured(*x, QLocale()));
}

void NavigationBox::goToRange() {
    chart_->uncheckMarkers();
    const FullView& f = chart_->fullView();
    // Resets all three axes to the full view before the typed range is applied.
    chart_->rightAxis().moveTo(f.temperatureMin, f.temperatureMax);
    chart_->leftAxis().moveTo(f.voltageMin, f.voltageMax);
    chart_->bottomAxis().moveTo(f.timeMin, f.timeMax);
    AxisModel& bottom = chart_->bottomAxis();
    bottom.setAutomatic(false);

    const bool onClock = chart_->clockTimeShown();
    const QString notATime =
        onClock ? QCoreApplication::translate("veltrano::NavigationBox",
                                              "Vul een datum en tijd in: dd-MM-jjjj uu:mm:ss")
                : QCoreApplication::translate("veltrano::NavigationBox", "Vul een getal in");
    // The maximum is set before the minimum, and the first failure stops the chain with a message.
    // From a full view of 0 to 100, "Vanaf" 20 and "Tot" 50 set 50 and then 20; "Vanaf" 60 and
    // "Tot" 50 set the maximum 50, refuse 60 and leave 0 to 50 in view.
    if (const auto to = chart_->readTime(toEdit_->text(), onClock); !to) {
        message_(notATime);
    } else if (!bottom.setMaximum(*to)) {
        message_(QCoreApplication::translate("veltrano::NavigationBox",
                                             "Vanaf waarde moet kleiner zijn dan de tot waarde"));
    } else if (const auto from = chart_->readTime(fromEdit_->text(), onClock); !from) {
        message_(notATime);
    } else if (!bottom.setMinimum(*from)) {
        message_(QCoreApplication::translate("veltrano::NavigationBox",
                                             "Vanaf waarde moet kleiner zijn dan de tot waarde"));
    }
    // The state follows whatever window is left, even after a refusal: a minimum of 0.5 turns
    // paging back off and paging on on.
    NavigationState s = state_;
    if (bottom.minimum() < 1)
        s.pageBack = false;
    if (bottom.minimum() > 0)
        s.pageOn = true;
    setState(s);
}

// A window moved sideways can be paged on from where it stands; "Vorige" follows the
// minimum as after paging.
void NavigationBox::chartPanned() {
    const double minimum = chart_->bottomAxis().minimum();
    NavigationState s = state_;
    // A negative minimum leaves paging back as it was; paging on is always offered after a pan.
    if (minimum > 0)
        s.pageBack = true;
    else if (minimum == 0.0)
        s.pageBack = false;
    s.pageOn = true;
    setState(s);
}

bool NavigationBox::isEvent(long long n) const {
    // Out of range in either span counts as no event, as do negative numbers.
    if (n < 0 || n >= (long long)starts_.size() || n >= (long long)ends_.size()) {
        return false;
    }
    return !(starts_[n] == 0 && ends_[n] == 0);
}

void NavigationBox::showEventRange(long double start, long double end) {
    // Ten percent of the duration is added on each side: 100 to 120 gives d = 20 and a window of
    // 98 to 122.
    const long double d = end - start;
    chart_->bottomAxis().setMinMax(double(start - 0.1L * d), double(end + 0.1L * d));
}

void NavigationBox::showEvent(long long n) {
    long double start = 0, end = 0;
    // An entry that is not an event shows the range 0 to 0, but its number is still recorded
    // below, so the neighbour steps are worked out from n.
    if (isEvent(n)) {
        start = starts_[n];
        end = ends_[n];
    }
    showEventRange(start, end);
    eventNumber_ = n;
    NavigationState s = state_;
    s.event = n;
    setState(s);
}

void NavigationBox::goToEvent() {
    chart_->uncheckMarkers();
    bool ok = false;
    // Fails on an empty text or a number too large for int; the validator has already kept out
    // other characters.
    const int n = eventNumberEdit_->text().toInt(&ok);
    if (!ok) {
        message_(QCoreApplication::translate(
            "veltrano::NavigationBox", "Voer een calamiteitnummer in. Zie calamiteiten overzicht"));
        return;
    }
    chart_->bottomAxis().setAutomatic(false);
    showEvent(n);
    // After showEvent has recorded n, a number without an event brings back the full view;
    // eventNumber_ and the state keep n, so the steps still go on from it.
    if (!isEvent(n)) {
        message_(QCoreApplication::translate("veltrano::NavigationBox", "Geen calamiteit"));
        chart_->uncheckMarkers();
        restoreFullView();
    }
}

void NavigationBox::showChosenEvent(long long n, long double start, long double end) {
    chart_->uncheckMarkers();
    eventNumberEdit_->setText(QString::number(n));
    chart_->bottomAxis().setAutomatic(false);
    // An event in the list is shown as goToEvent shows it. Otherwise the given range is shown and
    // no event is recorded as shown, so both event steps are disabled while eventNumber_ holds n.
    if (isEvent(n)) {
        showEvent(n);
        return;
    }
    showEventRange(start, end);
    eventNumber_ = n;
    NavigationState s = state_;
    s.event.reset();
    setState(s);
}

void NavigationBox::showNextEvent() {
    // Steps from the number last shown, not from the edit's text, and writes the new number into
    // the edit.
    const long long n = eventNumber_ + 1;
    eventNumberEdit_->setText(QString::number(n));
    showEvent(n);
}

void NavigationBox::showPreviousEvent() {
    chart_->uncheckMarkers();
    const long long n = eventNumber_ - 1;
    eventNumberEdit_->setText(QString::number(n));
    showEvent(n);
}

} // namespace veltrano

#include "mainwidgets.h"

#include <QGridLayout>
#include <QLocale>
#include <QMainWindow>
#include <QScrollArea>

#include "chart/windowgrey.h"
#include "chartarea.h"
#include "comparisontab.h"
#include "notestab.h"
#include "resultcolumn.h"
#include "toprow.h"
#include "windowstate.h"

namespace veltrano {

MainWidgets::MainWidgets(QMainWindow* window, NumberKeyFilter* keys,
                         std::function<void(const QString&)> message, BarPacing* pacing)
    : window_(window) {
    window->setWindowTitle(QStringLiteral("Veltrano"));
    useWindowGrey(*window);

    auto* scroll = new QScrollArea(window);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Not a stop of its own for Tab; it scrolls to whatever control takes the focus.
    scroll->setFocusPolicy(Qt::NoFocus);
    auto* content = new QWidget(scroll);
    content->setAutoFillBackground(true);

    // The chart first: the navigation group of the top row pages it.
    chartArea_ = new ChartArea(pacing, content);
    topRow_ = new TopRow(chartArea_->chart(), keys, std::move(message), content);
    resultColumn_ = new ResultColumn(content);

    // The chart and the report column share the width; on a laptop screen the report's
    // share leaves room for a label, its tab and a short value on one line.
    auto* grid = new QGridLayout(content);
    grid->addWidget(topRow_, 0, 0, 1, 2);
    grid->addWidget(chartArea_, 1, 0);
    grid->addWidget(resultColumn_, 1, 1);
    grid->setColumnStretch(0, 7);
    grid->setColumnStretch(1, 3);
    grid->setRowStretch(1, 1);

    scroll->setWidget(content);
    window->setCentralWidget(scroll);

    // Tab follows the reading order: the groups of the top row from left to right, each from
    // its first row to its last, then the chart, then the column beside it.
    const QList<QWidget*> chain =
        topRow_->readingOrder() + chartArea_->readingOrder() + resultColumn_->readingOrder();
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void MainWidgets::apply(const ControlStates& states) {
    QWidget* const focus = window_->focusWidget();
    topRow_->apply(states);
    chartArea_->apply(states);
    resultColumn_->notesTab()->setAddingEnabled(states.notes);
    resultColumn_->comparisonTab()->setComparingEnabled(states.compare);
    keepFocus(focus);
}

// Qt moves the focus on from a control that is disabled, or drops it when the control's
// group is disabled. A control the window disables while it works gets the focus back once
// it is usable again, so that a keyboard user goes on where they were; unless they have put
// the focus elsewhere meanwhile.
void MainWidgets::keepFocus(QWidget* before) {
    QWidget* const now = window_->focusWidget();
    if (before && before != now && !before->isEnabled()) {
        focusLost_ = before;
        focusParked_ = now;
        return;
    }
    if (!focusLost_)
        return;
    if (now != focusParked_) {
        focusLost_.clear();
    } else if (focusLost_->isEnabled() && focusLost_->isVisible()) {
        focusLost_->setFocus(Qt::OtherFocusReason);
        focusLost_.clear();
    }
}

ProcessingSettings MainWidgets::readSettings() const {
    ProcessingSettings settings;
    settings.locale = QLocale();
    topRow_->readSettings(settings);
    settings.periodStart = resultColumn_->periodStart();
    settings.periodEnd = resultColumn_->periodEnd();
    return settings;
}

void MainWidgets::showSettings(const ProcessingSettings& settings) {
    topRow_->showSettings(settings);
}

void MainWidgets::setStatus(const QString& text) {
    topRow_->setStatus(text);
}

void MainWidgets::showRun(const std::shared_ptr<const ProcessingResult>& result) {
    resultColumn_->showRun(result);
}

ChartView* MainWidgets::chart() const {
    return chartArea_->chart();
}

OverviewStrip* MainWidgets::overviewStrip() const {
    return chartArea_->overviewStrip();
}

MeasuringStatistics* MainWidgets::measuringStatistics() const {
    return chartArea_->measuringStatistics();
}

NavigationBox* MainWidgets::navigation() const {
    return topRow_->navigation();
}

QPlainTextEdit* MainWidgets::reportBox() const {
    return resultColumn_->reportBox();
}

} // namespace veltrano

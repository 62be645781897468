#pragma once

#include <functional>
#include <memory>

#include <QPointer>
#include <QString>

#include "analysis/filterfields.h"
#include "analysis/processing.h"

class QMainWindow;
class QPlainTextEdit;
class QWidget;

namespace veltrano {

class BarPacing;
class ChartArea;
class ChartView;
class MeasuringStatistics;
class NavigationBox;
class NumberKeyFilter;
class OverviewStrip;
class ResultColumn;
class TopRow;
struct ControlStates;

// The main window's content: the top row over the chart area and, beside that, the result
// column, in a scroll area for screens too small for them. Each part has its controls, each
// with an object name after its role, and its signals; this only composes them, leads Tab
// through them in reading order and forwards the window's state and settings to them.
class MainWidgets {
public:
    // Builds the parts into `window` with the start values; the number edits get their key
    // checks from `keys`, the navigation group shows its messages through `message`, and the
    // bars that run out step at `pacing` (their own timer without one).
    MainWidgets(QMainWindow* window, NumberKeyFilter* keys,
                std::function<void(const QString&)> message, BarPacing* pacing);

    TopRow* topRow() const { return topRow_; }
    ChartArea* chartArea() const { return chartArea_; }
    ResultColumn* resultColumn() const { return resultColumn_; }

    // Enables, disables, shows and hides the controls as the window's state says.
    void apply(const ControlStates& states);

    // The settings of a run as the controls hold them now.
    ProcessingSettings readSettings() const;
    // Puts the six filter texts, the two filter units and the time unit of `settings` into
    // the controls; the dates stay as they are.
    void showSettings(const ProcessingSettings& settings);
    void setStatus(const QString& text);
    // The events, days and bands of a finished run beside the report; none: empty.
    void showRun(const std::shared_ptr<const ProcessingResult>& result);

    ChartView* chart() const;
    // "Overzicht" and "Meetlijnen" under the chart.
    OverviewStrip* overviewStrip() const;
    MeasuringStatistics* measuringStatistics() const;
    NavigationBox* navigation() const;
    QPlainTextEdit* reportBox() const;

private:
    void keepFocus(QWidget* before);

    QMainWindow* window_;
    ChartArea* chartArea_;
    TopRow* topRow_;
    ResultColumn* resultColumn_;

    // A control that lost the focus by being disabled, and where Qt put the focus then.
    QPointer<QWidget> focusLost_;
    QPointer<QWidget> focusParked_;
};

} // namespace veltrano

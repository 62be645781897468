#pragma once

#include <memory>

#include <QDateTime>
#include <QList>
#include <QWidget>

class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPoint;
class QPushButton;
class QTabWidget;
class QTableView;

namespace veltrano {

class BandChart;
class DayTableModel;
class EventTable;
class ComparisonTab;
class LogoView;
class NotesTab;
struct ProcessingResult;

// The column beside the chart: the dates of the recording, the tabs with the run's report,
// events, days and bands, "Printen" and the logo. A right click on the report box shows the
// box's own entries and then the actions added with addReportActions().
class ResultColumn : public QWidget {
    Q_OBJECT
public:
    explicit ResultColumn(QWidget* parent = nullptr);

    // "Datum aansluiting" and "Datum loskoppeling".
    QDateTime periodStart() const;
    QDateTime periodEnd() const;
    // Both dates; an invalid one leaves its picker as it is.
    void setPeriod(const QDateTime& start, const QDateTime& end);
    QPlainTextEdit* reportBox() const { return reportBox_; }
    // "Notities".
    NotesTab* notesTab() const { return notesTab_; }
    // "Vergelijking".
    ComparisonTab* comparisonTab() const { return comparisonTab_; }
    // Brings a tab to the front: the comparison's when one starts.
    void showComparisonTab();
    // The events, days and bands of a finished run beside the report; none: empty.
    void showRun(const std::shared_ptr<const ProcessingResult>& result);

    void addReportActions(const QList<QAction*>& actions);
    // The report box's context menu (`at` in its viewport), as a right click shows it.
    std::unique_ptr<QMenu> reportMenu(const QPoint& at) const;

    // The controls that take the focus, in reading order.
    QList<QWidget*> readingOrder() const;

signals:
    // "Calamiteiten overzicht" and "Grafiek" of "Printen".
    void printReportRequested();
    void printChartRequested();
    // The logo.
    void aboutRequested();
    // A row of "Calamiteiten" was chosen: event `number`, from `start` to `end` in the run's
    // unit.
    void eventChosen(long long number, long double start, long double end);

private:
    QDateTimeEdit* connectionPicker_ = nullptr;    // "Datum aansluiting"
    QDateTimeEdit* disconnectionPicker_ = nullptr; // "Datum loskoppeling"
    // "Rapport", "Calamiteiten", "Per dag", "Verdeling", "Notities", "Vergelijking"
    QTabWidget* tabs_ = nullptr;
    QLabel* reportLabel_ = nullptr;
    QPlainTextEdit* reportBox_ = nullptr;
    QList<QAction*> reportActions_;
    EventTable* eventTable_ = nullptr;
    DayTableModel* dayModel_ = nullptr; // "Per dag"
    QTableView* dayTable_ = nullptr;
    BandChart* voltageBands_ = nullptr; // "Verdeling"
    BandChart* temperatureBands_ = nullptr;
    NotesTab* notesTab_ = nullptr;
    ComparisonTab* comparisonTab_ = nullptr;
    QWidget* comparisonPage_ = nullptr; // the tab's scrolling page
    QPushButton* printReportButton_ = nullptr;
    QPushButton* printChartButton_ = nullptr;
    LogoView* logo_ = nullptr;
};

} // namespace veltrano

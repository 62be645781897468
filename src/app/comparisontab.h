#pragma once

#include <vector>

#include <QWidget>

#include "analysis/daily.h"
#include "analysis/summary.h"

class QComboBox;
class QCustomPlot;
class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace veltrano {

// How the compared recording stands against the shown one on the time axis.
enum class ComparisonAlignment {
    FromStart, // "vanaf de start": both begin at 0
    OnClock    // "op kloktijd": by their connection dates
};

// "Vergelijking": "Vergelijken met…" (a file) and "Uit het archief…" (the archive window, whose
// "Vergelijken" compares a recording), the alignment, "Vergelijking sluiten", and the two
// recordings side by side: their period and the figures of
// their summaries with the difference, and the per-day means of both as a small chart.
class ComparisonTab : public QWidget {
    Q_OBJECT
public:
    explicit ComparisonTab(QWidget* parent = nullptr);

    struct Side {
        QString name;
        QString period; // "Datum aansluiting" to "Datum loskoppeling"
        SummaryLine summary;
        DayTable days;
    };
    // Both recordings' figures; replaces what the tab showed.
    void show(const Side& a, const Side& b);
    // While the compared recording is processed: its name, in a line over the table.
    void showWaiting(const QString& name);
    // No comparison.
    void clear();
    // Whether "op kloktijd" can be chosen: both recordings have a connection date.
    void setClockAlignmentPossible(bool possible);
    // "Vergelijken met…" and the alignment as the window's state allows.
    void setComparingEnabled(bool enabled);

    ComparisonAlignment alignment() const;
    QTableView* table() const { return table_; }
    QStandardItemModel* model() const { return model_; }
    QCustomPlot* dayChart() const { return dayChart_; }

signals:
    void compareWithFileRequested();
    void compareWithArchiveRequested();
    void alignmentChanged(ComparisonAlignment alignment);
    void closeRequested();

private:
    QPushButton* compareButton_;
    QPushButton* archiveButton_;
    QComboBox* alignment_;
    QPushButton* closeButton_;
    QLabel* names_;
    QStandardItemModel* model_;
    QTableView* table_;
    QCustomPlot* dayChart_;
    bool comparing_ = false;
};

} // namespace veltrano

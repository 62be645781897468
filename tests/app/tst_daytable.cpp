/*
 * Checks that DayTableModel, placed under a QSortFilterProxyModel that sorts on its SortRole,
 * orders three hand-built days by the numbers behind each column rather than by the displayed
 * text. Each data row names a column and gives the expected ascending order of the days as
 * day-month. The test sorts ascending and reads the dates back from column 0, then checks that
 * descending gives exactly the reverse. Because of that reversal, an empty cell that comes first
 * when ascending must come last when descending.
 */
#include <memory>

#include <QSortFilterProxyModel>
#include <QTest>

#include "app/daytablemodel.h"
#include "processingfixture.h"

using namespace veltrano;
using namespace veltrano::testing;

namespace {

// Takes each extreme next to its time but builds DayFigures in member order: count, min, max,
// minTime, maxTime, sum.
DayFigures figures(std::int64_t count, float min, QTime minTime, float max, QTime maxTime,
                   double sum) {
    return {count, min, max, minTime, maxTime, sum};
}

// Three days whose numbers sort otherwise than their texts: 3 before 12, 9,50 before 10,25,
// -3,50 before -0,50, and a day without samples of a quantity, whose cells are empty.
std::shared_ptr<ProcessingResult> threeDays() {
    auto run = std::make_shared<ProcessingResult>();
    run->settings = ProcessingSettings::defaults(dutch());
    // The trailing integers 2, 0 and 11 feed column 13. Text order would put 11 before 2.
    DayRow first{
        QDate(2024, 3, 1), figures(3, 9.5f, QTime(10, 0), 13.2f, QTime(9, 5), 36.0), {}, 2};
    DayRow second{QDate(2024, 2, 28),
                  figures(12, 10.25f, QTime(8, 0), 12.9f, QTime(23, 59, 59), 150.0),
                  figures(2, -3.5f, QTime(4, 0), 21.0f, QTime(14, 0), 17.5), 0};
    // A default DayFigures stands for a day without voltage samples, so its voltage cells are
    // empty and sort first when ascending.
    DayRow third{
        QDate(2024, 3, 10), {}, figures(1, -0.5f, QTime(6, 30), -0.5f, QTime(6, 30), -0.5), 11};
    run->days = {first, second, third};
    return run;
}

} // namespace

// "Per dag" sorts by the numbers behind its texts, as the window sorts it: dates by day,
// counts and values by size, times by their second of the day, an empty cell below all.
class DayTableTest : public QObject {
    Q_OBJECT
private slots:
    void sortsByTheNumbers_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("ascending"); // the dates, "day-month"
        QTest::newRow("datum") << 0 << QStringList{"28-2", "1-3", "10-3"};
        QTest::newRow("spanningsmetingen") << 1 << QStringList{"10-3", "1-3", "28-2"};
        QTest::newRow("min spanning") << 2 << QStringList{"10-3", "1-3", "28-2"};
        QTest::newRow("tijd min spanning") << 3 << QStringList{"10-3", "28-2", "1-3"};
        QTest::newRow("max spanning") << 4 << QStringList{"10-3", "28-2", "1-3"};
        QTest::newRow("tijd max spanning") << 5 << QStringList{"10-3", "1-3", "28-2"};
        // Averages are sum over count: 36/3 = 12 for 1-3 and 150/12 = 12,5 for 28-2, after the
        // empty 10-3.
        QTest::newRow("gemiddelde spanning") << 6 << QStringList{"10-3", "1-3", "28-2"};
        QTest::newRow("temperatuurmetingen") << 7 << QStringList{"1-3", "10-3", "28-2"};
        QTest::newRow("min temperatuur") << 8 << QStringList{"1-3", "28-2", "10-3"};
        // Minimum temperature times are 04:00 on 28-2 and 06:30 on 10-3, with 1-3 empty and first.
        QTest::newRow("tijd min temperatuur") << 9 << QStringList{"1-3", "28-2", "10-3"};
        QTest::newRow("max temperatuur") << 10 << QStringList{"1-3", "10-3", "28-2"};
        QTest::newRow("tijd max temperatuur") << 11 << QStringList{"1-3", "10-3", "28-2"};
        QTest::newRow("gemiddelde temperatuur") << 12 << QStringList{"1-3", "10-3", "28-2"};
        QTest::newRow("calamiteiten") << 13 << QStringList{"28-2", "1-3", "10-3"};
    }
    void sortsByTheNumbers() {
        QFETCH(int, column);
        QFETCH(QStringList, ascending);
        DayTableModel model;
        model.setResult(threeDays());
        QCOMPARE(model.columnCount(), int(kDayColumns.size()));
        QSortFilterProxyModel sorter;
        sorter.setSourceModel(&model);
        sorter.setSortRole(DayTableModel::SortRole);
        // Reads column 0 through the proxy's DisplayRole, where the date must be ISO text for
        // fromString to parse it.
        const auto dates = [&] {
            QStringList out;
            for (int row = 0; row < sorter.rowCount(); ++row) {
                const QDate date =
                    QDate::fromString(sorter.index(row, 0).data().toString(), Qt::ISODate);
                out << QStringLiteral("%1-%2").arg(date.day()).arg(date.month());
            }
            return out;
        };
        sorter.sort(column, Qt::AscendingOrder);
        QCOMPARE(dates(), ascending);
        sorter.sort(column, Qt::DescendingOrder);
        // Reversal checks descending order, including ties and empty cells, against the same
        // ascending list.
        QCOMPARE(dates(), QStringList(ascending.rbegin(), ascending.rend()));
    }
};

QTEST_GUILESS_MAIN(DayTableTest)
#include "tst_daytable.moc"

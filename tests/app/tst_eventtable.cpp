#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTest>
#include <QTimeZone>

#include "analysis/exports.h"
#include "app/eventtable.h"
#include "app/eventtablemodel.h"
#include "chart/chartview.h"
#include "chart/navigationbox.h"
#include "demo.h"
#include "processingfixture.h"
#include "recording/timeunits.h"
#include "windowfixture.h"

using namespace veltrano;
using namespace veltrano::testing;

namespace {

// Over-voltages of one minute, more than the event list holds.
ImageBuilder moreEventsThanTheList() {
    // Each pass adds one step at 12.8 V and one at 12.3 V, so every over-voltage is a single step
    // long and there are 10,001 of them.
    ImageBuilder b = minuteRecording();
    for (int i = 0; i < 10'001; ++i)
        b.voltage(12.8).voltage(12.3);
    return b.done();
}

// Events of every kind, of different lengths, in one hour of minutes.
ImageBuilder everyKind() {
    ImageBuilder b = minuteRecording();
    // The voltage goes normal, high for 12, normal, low for 3 and normal again. The temperature is
    // hot for 2 and cold for 4. Then 11 more over-voltages follow with lengths i % 4 + 1, that is
    // 1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, so durations differ for the sorting tests.
    b.voltage(12.3, 3).voltage(12.8, 12).voltage(12.3, 2).voltage(11.0, 3).voltage(12.3);
    b.temperature(45, 2).temperature(20).temperature(-5, 4).temperature(20).voltage(12.3, 2);
    for (int i = 0; i < 11; ++i)
        b.voltage(12.8, i % 4 + 1).voltage(12.3);
    return b.done();
}

// The calamiteiten export's fields, row by row.
QList<QStringList> csvRows(const ProcessingResult& r) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // writeCsv returns something that tests true only when the export failed, and that aborts the
    // run.
    if (writeCsv(CsvExport::Events, r, r.settings, buffer))
        qFatal("export failed");
    QList<QStringList> rows;
    // The first three bytes are skipped, then the header line; the trailing empty line is dropped.
    // Each row's fields are split on ';'.
    for (const QByteArray& line : bytes.mid(3).split('\n').mid(1))
        if (!line.isEmpty())
            rows << QString::fromUtf8(line).split(QLatin1Char(';'));
    return rows;
}

// "2 dagen 3 uren 4 minuten 5 seconden " in seconds.
long long secondsOf(const QString& duration) {
    // Fields 0, 2, 4 and 6 hold the numbers and the others the words. For example, "2 dagen 3 uren
    // 4 minuten 5 seconden " gives 172800 + 10800 + 240 + 5 = 183845.
    const QStringList p = duration.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return p.at(0).toLongLong() * 86400 + p.at(2).toLongLong() * 3600 + p.at(4).toLongLong() * 60 +
           p.at(6).toLongLong();
}

struct TableWindow : WindowFixture {
    EventTable* table() const { return control<EventTable>(form, "eventTable"); }
    QTableView* view() const { return table()->view(); }
    // This is the view's model, so rows come in the currently sorted and filtered order, not the
    // run's order.
    QAbstractItemModel* shown() const { return view()->model(); }
    QString cell(int row, int column) const {
        return shown()->index(row, column).data().toString();
    }
    // Searches the Number column's text row by row; returns -1 when the event is not shown.
    int rowOf(int number) const {
        for (int row = 0; row < shown()->rowCount(); ++row)
            if (cell(row, EventTableModel::Number) == QString::number(number))
                return row;
        return -1;
    }
    // What the chart and the navigation show.
    struct Shown {
        double from, to;
        bool markers;
        QString number;
        bool previous, next;
        // The defaulted equality, together with QTest::toString below, lets QCOMPARE compare two
        // snapshots and print both.
        bool operator==(const Shown&) const = default;
    };
    Shown now() const {
        return {
            form.chart()->bottomAxis().minimum(),         form.chart()->bottomAxis().maximum(),
            form.chart()->markersCheckBox()->isChecked(), edit("eventNumberEdit")->text(),
            button("previousEventButton")->isEnabled(),   button("nextEventButton")->isEnabled()};
    }
    // Every excursion counts, however short.
    void openWithoutTimeFilters(const ImageBuilder& image) {
        // The time filters are set before the image is opened, so the run reads them.
        edit("voltageTimeFilterEdit")->setText("0");
        edit("temperatureTimeFilterEdit")->setText("0");
        open(image);
    }
    // Puts the shared window back into the same state before each use, so one row's selection or
    // zoom does not change the next row's expected view.
    void reset() {
        view()->clearSelection();
        form.navigation()->showFullView();
        form.chart()->markersCheckBox()->setChecked(true);
        edit("eventNumberEdit")->clear();
    }
};

} // namespace

namespace QTest {
template <> char* toString(const TableWindow::Shown& s) {
    // Doubles are printed with 17 significant digits, so axis bounds that differ never look equal
    // in a failure message. The string is copied with qstrdup because QTest frees what toString
    // returns.
    return qstrdup(qPrintable(QStringLiteral("%1..%2 markers %3 number %4 buttons %5 %6")
                                  .arg(s.from, 0, 'g', 17)
                                  .arg(s.to, 0, 'g', 17)
                                  .arg(s.markers)
                                  .arg(s.number)
                                  .arg(s.previous)
                                  .arg(s.next)));
}
} // namespace QTest

class EventTableTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(dutch()); }
    // The shared window is destroyed here, while the application still runs.
    void cleanupTestCase() { many_.reset(); }

    // Every column against the calamiteiten export of the same run.
    void rowsAsTheExportHasThem_data() {
        QTest::addColumn<ImageBuilder>("image");
        QTest::addColumn<int>("unit");
        // The unit is the index of a time-unit button, as the row names pair them: 0 seconds, 1
        // minutes, 2 hours.
        QTest::newRow("every kind, minutes") << everyKind() << 1;
        QTest::newRow("every kind, seconds") << everyKind() << 0;
        QTest::newRow("demo, hours") << demoRecording() << 2;
    }
    void rowsAsTheExportHasThem() {
        QFETCH(ImageBuilder, image);
        QFETCH(int, unit);
        TableWindow w;
        // The unit is chosen before opening, so the run counts in it.
        w.timeUnits()->button(unit)->setChecked(true);
        w.openWithoutTimeFilters(image);
        w.process();
        const ProcessingResult& r = w.result();
        const QList<QStringList> csv = csvRows(r);
        QCOMPARE(w.shown()->rowCount(), csv.size());
        // The table and the export could agree on having no rows, so at least four rows are
        // required.
        QVERIFY(csv.size() >= 4);
        // The header carries the plural name of the chosen unit from kTimeUnits.
        QCOMPARE(w.shown()->headerData(EventTableModel::BeginInUnit, Qt::Horizontal).toString(),
                 QStringLiteral("Begin (%1)")
                     .arg(QString::fromUtf8(kTimeUnits[std::size_t(unit)].plural)));
        for (int row = 0; row < csv.size(); ++row) {
            const QStringList& e = csv[row];
            // The export's fields are: 0 number, 1 kind, 2 ordinal, 3 begin in the unit, 5
            // duration in seconds, 6 average and 7 extreme. The duration cell is turned into
            // seconds and compared with the export's value truncated to whole seconds.
            QCOMPARE(w.cell(row, EventTableModel::Number), e[0]);
            QCOMPARE(w.cell(row, EventTableModel::Kind), e[1]);
            QCOMPARE(w.cell(row, EventTableModel::Ordinal), e[2]);
            QCOMPARE(w.cell(row, EventTableModel::BeginInUnit), e[3]);
            QCOMPARE(secondsOf(w.cell(row, EventTableModel::Duration)),
                     (long long)(QLocale().toDouble(e[5])));
            QCOMPARE(w.cell(row, EventTableModel::Average), e[6]);
            QCOMPARE(w.cell(row, EventTableModel::Extreme), e[7]);
            // The clock text is rebuilt from the begin in the unit times the seconds per unit,
            // rounded half up with floor(x + 0.5). For example, 2.5 minutes at 60 seconds per unit
            // gives 150 seconds after the period start.
            const double beginSeconds = QLocale().toDouble(e[3]) * r.secondsPerUnit;
            QCOMPARE(w.cell(row, EventTableModel::Begin),
                     r.settings.periodStart.addSecs(qint64(std::floor(beginSeconds + 0.5)))
                         .toString("dd-MM-yyyy HH:mm:ss"));
        }
    }

    // "Begin" follows the clock rule of the exports: the nearest whole second, halves to the
    // later one, and no clock time at all for seconds beyond it (nor for a moment Qt cannot
    // give), where the cell stays empty.
    void beginAsTheExportsClock_data() {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("begin");
        QTest::newRow("whole") << 60.0 << "01-03-2024 09:01:00";
        QTest::newRow("half a second, to the later") << 2.5 << "01-03-2024 09:00:03";
        // Here floor(-1.5 + 0.5) = -1, one second before the start. In the next row, floor(0.4999
        // + 0.5) = 0.
        QTest::newRow("before the start, half to the later") << -1.5 << "01-03-2024 08:59:59";
        QTest::newRow("just below a half") << 0.4999 << "01-03-2024 09:00:00";
        QTest::newRow("beyond whole seconds") << 9.1e15 << "";
        QTest::newRow("before it") << -9.1e15 << "";
        QTest::newRow("beyond the years the exports write") << 1e14 << "";
        QTest::newRow("huge") << 1e300 << "";
        QTest::newRow("not a number") << std::nan("") << "";
    }
    void beginAsTheExportsClock() {
        QFETCH(double, seconds);
        // A bare result with a single over-voltage is fed straight to the model, without a window.
        // The tested seconds go in as the event's begin.
        auto run = std::make_shared<ProcessingResult>();
        run->settings = ProcessingSettings::defaults(dutch());
        run->settings.periodStart = QDateTime(QDate(2024, 3, 1), QTime(9, 0), QTimeZone::utc());
        run->events.push_back({EventKind::OverVoltage, 1, 1, seconds, 60, 13, 13.5, {}});
        EventTableModel model;
        model.setResult(run);
        QTEST(model.index(0, EventTableModel::Begin).data().toString(), "begin");
    }

    // Sorted by the values, not the texts, both ways; the filter keeps one kind.
    void sortAndFilter() {
        TableWindow w;
        w.openWithoutTimeFilters(everyKind());
        w.process();
        const QList<QStringList> csv = csvRows(w.result());
        const auto number = [](const QString& text) { return QLocale().toDouble(text); };
        // Ranks the kind words in the order the kind column is expected to sort; a word not in the
        // list would rank -1.
        const auto kindRank = [](const QString& word) {
            return QStringList{"overspanning", "onderspanning", "overtemperatuur",
                               "ondertemperatuur"}
                .indexOf(word);
        };
        // The export's field that each column sorts by, as a number.
        const std::function<double(const QStringList&)> keys[] = {
            [&](const QStringList& e) { return number(e[0]); },
            [&](const QStringList& e) { return double(kindRank(e[1])); },
            [&](const QStringList& e) { return number(e[2]); },
            [&](const QStringList& e) { return number(e[3]); },
            [&](const QStringList& e) { return number(e[3]); },
            [&](const QStringList& e) { return number(e[5]); },
            [&](const QStringList& e) { return number(e[6]); },
            [&](const QStringList& e) { return number(e[7]); },
        };
        for (int column = 0; column < EventTableModel::ColumnCount; ++column) {
            for (Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
                w.view()->sortByColumn(column, order);
                QList<double> seen;
                for (int row = 0; row < w.shown()->rowCount(); ++row)
                    seen << keys[column](csv[w.cell(row, 0).toInt() - 1]);
                QVERIFY2(order == Qt::AscendingOrder ? std::is_sorted(seen.begin(), seen.end())
                                                     : std::is_sorted(seen.rbegin(), seen.rend()),
                         qPrintable(QStringLiteral("column %1").arg(column)));
            }
        }
        QComboBox* kinds = w.table()->kindFilter();
        // Index 0 shows every kind, and each later item's text is the kind word the export writes.
        QCOMPARE(kinds->count(), 5);
        for (int k = 1; k < kinds->count(); ++k) {
            kinds->setCurrentIndex(k);
            const auto expected = std::count_if(csv.begin(), csv.end(), [&](const QStringList& e) {
                return e[1] == kinds->itemText(k);
            });
            QVERIFY(expected > 0);
            QCOMPARE(w.shown()->rowCount(), int(expected));
            for (int row = 0; row < w.shown()->rowCount(); ++row)
                QCOMPARE(w.cell(row, EventTableModel::Kind), kinds->itemText(k));
        }
        kinds->setCurrentIndex(0);
        QCOMPARE(w.shown()->rowCount(), csv.size());
    }

    // Choosing row N shows what "Ga naar Calamiteit" N shows; beyond the event list the
    // same range, with no neighbours to step to.
    void choosingARowGoesToItsEvent_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("sorted");
        QTest::newRow("first") << 1 << false;
        QTest::newRow("second, sorted by duration") << 2 << true;
        QTest::newRow("the last the list holds") << 9'999 << false;
        QTest::newRow("the last the list holds, sorted") << 9'999 << true;
        QTest::newRow("beyond the list") << 10'001 << true;
    }
    void choosingARowGoesToItsEvent() {
        QFETCH(int, number);
        QFETCH(bool, sorted);
        if (!many_) {
            many_ = std::make_unique<TableWindow>();
            many_->openWithoutTimeFilters(moreEventsThanTheList());
            many_->process();
        }
        TableWindow* w = many_.get();
        QCOMPARE(w->result().eventCount, 10'001);
        TableWindow::Shown expected;
        // Below the list's capacity, the expected view is what the go-to button shows. For the
        // last event, beyond the list, it is computed instead: the event's range widened by a
        // tenth of its length on each side, markers off and no step buttons.
        if (number < EventList::kCapacity) {
            w->reset();
            w->edit("eventNumberEdit")->setText(QString::number(number));
            QTest::mouseClick(w->button("goToEventButton"), Qt::LeftButton);
            QVERIFY(w->seams.messages.isEmpty());
            expected = w->now();
        } else {
            const ClosedEvent& e = w->result().events.back();
            const long double start = startInUnit(e, w->result().secondsPerUnit);
            const long double end = endInUnit(e, w->result().secondsPerUnit);
            const long double d = end - start;
            // long double keeps the widening precise at large begins. For example, a begin of
            // 10000 and an end of 10001 give d = 1 and an expected range of 9999.9 to 10001.1.
            expected = {double(start - 0.1L * d),
                        double(end + 0.1L * d),
                        false,
                        QString::number(number),
                        false,
                        false};
        }
        w->reset();
        // Sorting by column -1 puts the rows back in the model's own order.
        w->view()->sortByColumn(sorted ? EventTableModel::Duration : -1, Qt::DescendingOrder);
        const int row = w->rowOf(number);
        QVERIFY(row >= 0);
        // Selecting the row is the only step, so any change to the chart comes from the table.
        w->view()->selectRow(row);
        QCOMPARE(w->now(), expected);
        QVERIFY(w->seams.messages.isEmpty());
    }

private:
    // One window over 10,001 events for every row of the table above.
    std::unique_ptr<TableWindow> many_;
};

QTEST_MAIN(EventTableTest)
#include "tst_eventtable.moc"

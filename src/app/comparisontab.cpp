/*
 * Shows a comparison of two recordings A and B: buttons that ask for a file, the archive or
 * closing; an alignment choice; a label; a four-column table; and a chart of daily means. The tab
 * has three states: clear(), with no comparison and "Vergelijking sluiten" disabled;
 * showWaiting(), while B is processed; and show(a, b), which fills the table from comparisonRows()
 * and plots four graphs whose order is fixed in the constructor. The alignment box emits
 * alignmentChanged() with the enum stored in each item. setClockAlignmentPossible() can disable
 * the clock-time choice.
 */
#include "comparisontab.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <qcustomplot.h>

#include "chart/serieslook.h"
#include "eventtable.h"

namespace veltrano {

namespace {

// The summary's names as comparisonRows() gives them: the --compare CSV keeps them Dutch, the
// tab shows them in the user's language.
constexpr const char* kSummaryNames[] = {
    QT_TRANSLATE_NOOP("veltrano::Summary", "bestand"),
    QT_TRANSLATE_NOOP("veltrano::Summary", "status"),
    QT_TRANSLATE_NOOP("veltrano::Summary", "spanningsmetingen"),
    QT_TRANSLATE_NOOP("veltrano::Summary", "temperatuurmetingen"),
    QT_TRANSLATE_NOOP("veltrano::Summary", "calamiteiten"),
    QT_TRANSLATE_NOOP("veltrano::Summary", "overspanning"),
    QT_TRANSLATE_NOOP("veltrano::Summary", "onderspanning"),
    QT_TRANSLATE_NOOP("veltrano::Summary", "overtemperatuur"),
    QT_TRANSLATE_NOOP("veltrano::Summary", "ondertemperatuur"),
    QT_TRANSLATE_NOOP("veltrano::Summary", "gemiddelde spanning"),
    QT_TRANSLATE_NOOP("veltrano::Summary", "max spanning"),
    QT_TRANSLATE_NOOP("veltrano::Summary", "min spanning"),
    QT_TRANSLATE_NOOP("veltrano::Summary", "gemiddelde temperatuur"),
    QT_TRANSLATE_NOOP("veltrano::Summary", "max temperatuur"),
    QT_TRANSLATE_NOOP("veltrano::Summary", "min temperatuur"),
    QT_TRANSLATE_NOOP("veltrano::Summary", "spanningmeetinterval (s)"),
    QT_TRANSLATE_NOOP("veltrano::Summary", "temperatuurmeetinterval (s)"),
    QT_TRANSLATE_NOOP("veltrano::Summary", "duur (s)"),
    QT_TRANSLATE_NOOP("veltrano::Summary", "uren boven overspanning"),
    QT_TRANSLATE_NOOP("veltrano::Summary", "uren tussen spanningsgrenzen"),
    QT_TRANSLATE_NOOP("veltrano::Summary", "uren onder onderspanning"),
    QT_TRANSLATE_NOOP("veltrano::Summary", "uren boven temperatuurbovengrens"),
    QT_TRANSLATE_NOOP("veltrano::Summary", "uren tussen temperatuurgrenzen"),
    QT_TRANSLATE_NOOP("veltrano::Summary", "uren onder temperatuurondergrens"),
};

// Summary names are matched exactly against the Dutch keys and translated; any other name is
// returned unchanged.
QString shownName(const QString& name) {
    for (const char* known : kSummaryNames)
        if (name == QLatin1String(known))
            return QCoreApplication::translate("veltrano::Summary", known);
    return name;
}

// A quantity's daily means as a line over the day's number, 1 for the first day.
void plotDays(QCPGraph* graph, const DayTable& days, DayFigures DayRow::*quantity) {
    // Days with no readings are skipped, so the line has a gap there instead of a zero mean. x
    // counts from 1: the third day, at index 2, is drawn at x = 3. The last argument to setData
    // tells it the x values are already sorted, which holds because i only grows.
    QVector<double> x, y;
    for (std::size_t i = 0; i < days.size(); ++i) {
        const DayFigures& f = days[i].*quantity;
        if (f.count == 0)
            continue;
        x << double(i + 1);
        y << f.mean();
    }
    graph->setData(x, y, true);
}

} // namespace

// The model starts with no rows and four columns: quantity, A, B and difference.
ComparisonTab::ComparisonTab(QWidget* parent)
    : QWidget(parent), compareButton_(new QPushButton(tr("Vergelijken met…"), this)),
      archiveButton_(new QPushButton(tr("Uit het archief…"), this)),
      alignment_(new QComboBox(this)),
      closeButton_(new QPushButton(tr("Vergelijking sluiten"), this)), names_(new QLabel(this)),
      model_(new QStandardItemModel(0, 4, this)), table_(new QTableView(this)),
      dayChart_(new QCustomPlot(this)) {
    compareButton_->setToolTip(tr("Een geheugenbeeld over de getoonde opname leggen"));
    archiveButton_->setToolTip(
        tr("Het archief openen: “Vergelijken” legt de gekozen opname over de getoonde"));
    // Each item stores its ComparisonAlignment as an int, and alignment() casts it back, so the
    // item order here does not decide the value.
    alignment_->addItem(tr("vanaf de start"), int(ComparisonAlignment::FromStart));
    alignment_->addItem(tr("op kloktijd"), int(ComparisonAlignment::OnClock));
    alignment_->setAccessibleName(tr("Uitlijning van de vergelijking"));
    auto* alignmentLabel = new QLabel(tr("Uitlijning"), this);
    alignmentLabel->setBuddy(alignment_);
    names_->setWordWrap(true);
    names_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    model_->setHorizontalHeaderLabels(
        {tr("Grootheid"), QStringLiteral("A"), QStringLiteral("B"), tr("Verschil")});
    table_->setModel(model_);
    setUpTable(table_);
    table_->setSortingEnabled(false);
    table_->setAccessibleName(tr("Vergelijking"));
    // The column beside the chart keeps its size whatever the names and values need: on a
    // laptop the table and the chart share what is left under the controls.
    table_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // Only the width is ignored; the label keeps its preferred height for its wrapped text.
    names_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    dayChart_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);

    dayChart_->setAccessibleName(tr("Gemiddelden per dag"));
    dayChart_->xAxis->setLabel(tr("dag"));
    dayChart_->yAxis->setLabel(tr("Spanning (V)"));
    dayChart_->yAxis2->setLabel(tr("Temperatuur (°C)"));
    dayChart_->yAxis2->setVisible(true);
    // The legend in a row of its own under the plot, where it hides no point.
    dayChart_->legend->setVisible(true);
    // The legend font is 80% of the tab's size, to fit the narrow column.
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.8);
    dayChart_->legend->setFont(small);
    // With columns filled first, the wrap of 2 puts two entries on each row: the A and B voltage
    // lines, then the A and B temperature lines.
    dayChart_->legend->setWrap(2);
    dayChart_->legend->setFillOrder(QCPLayoutGrid::foColumnsFirst);
    dayChart_->legend->setBorderPen(Qt::NoPen);
    // The legend is taken out of the axis rectangle's inset layout first, because an element can
    // sit in only one layout.
    dayChart_->axisRect()->insetLayout()->take(dayChart_->legend);
    dayChart_->plotLayout()->addElement(1, 0, dayChart_->legend);
    // The near-zero stretch gives the legend row only its minimum height and leaves the rest to
    // the plot.
    dayChart_->plotLayout()->setRowStretchFactor(1, 0.001);
    // Graph indices 0 to 3 follow this order (voltage A, voltage B, temperature A, temperature B),
    // and show() depends on it.
    const std::array<std::pair<const SeriesLook*, QString>, 4> graphs{{
        {&seriesLook(ChartView::Voltage), tr("Spanning A")},
        {&kComparisonLook[0], tr("Spanning B")},
        {&seriesLook(ChartView::Temperature), tr("Temperatuur A")},
        {&kComparisonLook[1], tr("Temperatuur B")},
    }};
    for (const auto& [look, title] : graphs) {
        // Looks marked `right` go on the right axis, which is labelled as temperature.
        QCPGraph* graph = dayChart_->addGraph(dayChart_->xAxis,
                                              look->right ? dayChart_->yAxis2 : dayChart_->yAxis);
        graph->setPen(QPen(look->colour, 2));
        graph->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, 5));
        graph->setName(title);
    }

    // Two rows: the column beside the chart is narrow on a laptop.
    auto* controls = new QHBoxLayout;
    controls->addWidget(compareButton_);
    controls->addWidget(archiveButton_);
    controls->addStretch(1);
    auto* alignmentRow = new QHBoxLayout;
    alignmentRow->addWidget(alignmentLabel);
    alignmentRow->addWidget(alignment_);
    alignmentRow->addWidget(closeButton_);
    alignmentRow->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(controls);
    column->addLayout(alignmentRow);
    column->addWidget(names_);
    column->addWidget(table_, 3);
    column->addWidget(dayChart_, 2);

    compareButton_->setObjectName(QStringLiteral("compareButton"));
    archiveButton_->setObjectName(QStringLiteral("compareFromArchiveButton"));
    alignment_->setObjectName(QStringLiteral("comparisonAlignmentBox"));
    closeButton_->setObjectName(QStringLiteral("closeComparisonButton"));
    names_->setObjectName(QStringLiteral("comparisonNamesLabel"));
    table_->setObjectName(QStringLiteral("comparisonTableView"));
    dayChart_->setObjectName(QStringLiteral("comparisonDayChart"));

    connect(compareButton_, &QPushButton::clicked, this, &ComparisonTab::compareWithFileRequested);
    connect(archiveButton_, &QPushButton::clicked, this,
            &ComparisonTab::compareWithArchiveRequested);
    connect(closeButton_, &QPushButton::clicked, this, &ComparisonTab::closeRequested);
    connect(alignment_, &QComboBox::currentIndexChanged, this,
            [this] { emit alignmentChanged(alignment()); });
    // The tab starts in the no-comparison state, with close disabled and the placeholder text
    // shown.
    clear();
}

ComparisonAlignment ComparisonTab::alignment() const {
    return ComparisonAlignment(alignment_->currentData().toInt());
}

// The current index is reset first, so a disabled clock choice is never left selected; that reset
// emits alignmentChanged() if the index changes. Role Qt::UserRole - 1 holds a QStandardItem's
// flags: 0 disables the item, and an empty value restores its default flags.
void ComparisonTab::setClockAlignmentPossible(bool possible) {
    if (!possible)
        alignment_->setCurrentIndex(0);
    alignment_->setItemData(1, possible ? QVariant() : QVariant(0), Qt::UserRole - 1);
}

void ComparisonTab::setComparingEnabled(bool enabled) {
    compareButton_->setEnabled(enabled);
    archiveButton_->setEnabled(enabled);
}

void ComparisonTab::showWaiting(const QString& name) {
    // Close is enabled here, so a comparison can be closed while B is still being processed.
    comparing_ = true;
    closeButton_->setEnabled(true);
    names_->setText(tr("B: %1 wordt verwerkt…").arg(name));
    names_->show();
}

void ComparisonTab::show(const Side& a, const Side& b) {
    comparing_ = true;
    closeButton_->setEnabled(true);
    names_->hide();
    model_->removeRows(0, model_->rowCount());
    // Each row's first cell is translated, and every cell is read-only.
    const auto addRow = [this](ComparisonRow row) {
        row[0] = shownName(row[0]);
        QList<QStandardItem*> items;
        for (const QString& text : row) {
            auto* item = new QStandardItem(text);
            item->setEditable(false);
            items << item;
        }
        model_->appendRow(items);
    };
    const QLocale locale;
    const std::vector<ComparisonRow> rows =
        comparisonRows(a.name, a.summary, b.name, b.summary, locale);
    // The names first, as "bestand", then the period, then the figures.
    addRow(rows.front());
    addRow({tr("periode"), a.period, b.period, QString()});
    for (std::size_t r = 1; r < rows.size(); ++r)
        addRow(rows[r]);
    table_->resizeColumnsToContents();

    plotDays(dayChart_->graph(0), a.days, &DayRow::voltage);
    plotDays(dayChart_->graph(1), b.days, &DayRow::voltage);
    plotDays(dayChart_->graph(2), a.days, &DayRow::temperature);
    plotDays(dayChart_->graph(3), b.days, &DayRow::temperature);
    // rescaleAxes() fits the data, and scaling by 1.1 around the centre adds 5% on each side: days
    // 1 to 11 (centre 6, width 10) become 0.5 to 11.5.
    dayChart_->rescaleAxes();
    for (QCPAxis* axis : {dayChart_->xAxis, dayChart_->yAxis, dayChart_->yAxis2})
        axis->scaleRange(1.1, axis->range().center());
    dayChart_->replot();
}

// The graphs are emptied but not removed, so show() can still reach them by index.
void ComparisonTab::clear() {
    comparing_ = false;
    closeButton_->setEnabled(false);
    names_->setText(tr("Geen vergelijking."));
    names_->show();
    model_->removeRows(0, model_->rowCount());
    for (int g = 0; g < dayChart_->graphCount(); ++g)
        dayChart_->graph(g)->data()->clear();
    dayChart_->replot();
}

} // namespace veltrano

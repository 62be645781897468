#include "comparisontab.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <qcustomplot.h>

#include "chart/serieslook.h"
#include "eventtable.h"

namespace veltrano {

namespace {

constexpr int kDayChartHeight = 90;

// A quantity's daily means as a line over the day's number, 1 for the first day.
void plotDays(QCPGraph* graph, const DayTable& days, DayFigures DayRow::*quantity) {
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

ComparisonTab::ComparisonTab(QWidget* parent)
    : QWidget(parent), compareButton_(new QPushButton(QStringLiteral("Vergelijken met…"), this)),
      compareMenu_(new QMenu(this)), alignment_(new QComboBox(this)),
      closeButton_(new QPushButton(QStringLiteral("Vergelijking sluiten"), this)),
      names_(new QLabel(this)), model_(new QStandardItemModel(0, 4, this)),
      table_(new QTableView(this)), dayChart_(new QCustomPlot(this)) {
    QAction* fromFile = compareMenu_->addAction(QStringLiteral("Bestand…"));
    QAction* fromArchive = compareMenu_->addAction(QStringLiteral("Uit het archief…"));
    compareButton_->setMenu(compareMenu_);
    alignment_->addItem(QStringLiteral("vanaf de start"), int(ComparisonAlignment::FromStart));
    alignment_->addItem(QStringLiteral("op kloktijd"), int(ComparisonAlignment::OnClock));
    alignment_->setAccessibleName(QStringLiteral("Uitlijning van de vergelijking"));
    auto* alignmentLabel = new QLabel(QStringLiteral("Uitlijning"), this);
    alignmentLabel->setBuddy(alignment_);
    names_->setWordWrap(true);
    names_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    model_->setHorizontalHeaderLabels({QStringLiteral("Grootheid"), QStringLiteral("A"),
                                       QStringLiteral("B"), QStringLiteral("Verschil")});
    table_->setModel(model_);
    setUpTable(table_);
    table_->setSortingEnabled(false);
    table_->setAccessibleName(QStringLiteral("Vergelijking"));

    dayChart_->setMinimumHeight(kDayChartHeight);
    dayChart_->setAccessibleName(QStringLiteral("Gemiddelden per dag"));
    dayChart_->xAxis->setLabel(QStringLiteral("dag"));
    dayChart_->yAxis->setLabel(QStringLiteral("Spanning (V)"));
    dayChart_->yAxis2->setLabel(QStringLiteral("Temperatuur (°C)"));
    dayChart_->yAxis2->setVisible(true);
    dayChart_->legend->setVisible(true);
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.8);
    dayChart_->legend->setFont(small);
    const std::array<std::pair<const SeriesLook*, const char*>, 4> graphs{{
        {&seriesLook(ChartView::Voltage), "Spanning A"},
        {&kComparisonLook[0], "Spanning B"},
        {&seriesLook(ChartView::Temperature), "Temperatuur A"},
        {&kComparisonLook[1], "Temperatuur B"},
    }};
    for (const auto& [look, title] : graphs) {
        QCPGraph* graph = dayChart_->addGraph(dayChart_->xAxis,
                                              look->right ? dayChart_->yAxis2 : dayChart_->yAxis);
        graph->setPen(QPen(look->colour, 2));
        graph->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, 5));
        graph->setName(QString::fromUtf8(title));
    }

    // Two rows: the column beside the chart is narrow on a laptop.
    auto* controls = new QHBoxLayout;
    controls->addWidget(compareButton_);
    controls->addWidget(closeButton_);
    controls->addStretch(1);
    auto* alignmentRow = new QHBoxLayout;
    alignmentRow->addWidget(alignmentLabel);
    alignmentRow->addWidget(alignment_);
    alignmentRow->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(controls);
    column->addLayout(alignmentRow);
    column->addWidget(names_);
    column->addWidget(table_, 2);
    column->addWidget(dayChart_, 1);

    compareButton_->setObjectName(QStringLiteral("compareButton"));
    alignment_->setObjectName(QStringLiteral("comparisonAlignmentBox"));
    closeButton_->setObjectName(QStringLiteral("closeComparisonButton"));
    names_->setObjectName(QStringLiteral("comparisonNamesLabel"));
    table_->setObjectName(QStringLiteral("comparisonTableView"));
    dayChart_->setObjectName(QStringLiteral("comparisonDayChart"));

    connect(fromFile, &QAction::triggered, this, &ComparisonTab::compareWithFileRequested);
    connect(fromArchive, &QAction::triggered, this, &ComparisonTab::compareWithArchiveRequested);
    connect(closeButton_, &QPushButton::clicked, this, &ComparisonTab::closeRequested);
    connect(alignment_, &QComboBox::currentIndexChanged, this,
            [this] { emit alignmentChanged(alignment()); });
    clear();
}

ComparisonAlignment ComparisonTab::alignment() const {
    return ComparisonAlignment(alignment_->currentData().toInt());
}

void ComparisonTab::setClockAlignmentPossible(bool possible) {
    if (!possible)
        alignment_->setCurrentIndex(0);
    alignment_->setItemData(1, possible ? QVariant() : QVariant(0), Qt::UserRole - 1);
}

void ComparisonTab::setComparingEnabled(bool enabled) {
    compareButton_->setEnabled(enabled);
}

void ComparisonTab::showWaiting(const QString& name) {
    comparing_ = true;
    closeButton_->setEnabled(true);
    names_->setText(QStringLiteral("B: %1 wordt verwerkt…").arg(name));
}

void ComparisonTab::show(const Side& a, const Side& b) {
    comparing_ = true;
    closeButton_->setEnabled(true);
    names_->setText(QStringLiteral("A: %1\nB: %2").arg(a.name, b.name));
    model_->removeRows(0, model_->rowCount());
    const auto addRow = [this](const ComparisonRow& row) {
        QList<QStandardItem*> items;
        for (const QString& text : row) {
            auto* item = new QStandardItem(text);
            item->setEditable(false);
            items << item;
        }
        model_->appendRow(items);
    };
    addRow({QStringLiteral("periode"), a.period, b.period, QString()});
    const QLocale locale;
    for (const ComparisonRow& row : comparisonRows(a.name, a.summary, b.name, b.summary, locale))
        if (row[0] != QStringLiteral("bestand")) // the names stand above the table
            addRow(row);
    table_->resizeColumnsToContents();

    plotDays(dayChart_->graph(0), a.days, &DayRow::voltage);
    plotDays(dayChart_->graph(1), b.days, &DayRow::voltage);
    plotDays(dayChart_->graph(2), a.days, &DayRow::temperature);
    plotDays(dayChart_->graph(3), b.days, &DayRow::temperature);
    dayChart_->rescaleAxes();
    for (QCPAxis* axis : {dayChart_->xAxis, dayChart_->yAxis, dayChart_->yAxis2})
        axis->scaleRange(1.1, axis->range().center());
    dayChart_->replot();
}

void ComparisonTab::clear() {
    comparing_ = false;
    closeButton_->setEnabled(false);
    names_->setText(QStringLiteral("Geen vergelijking. Kies met \u201cVergelijken met…\u201d een "
                                   "bestand of een opname uit het archief, of kies in het "
                                   "archief twee opnames en \u201cVergelijken\u201d."));
    model_->removeRows(0, model_->rowCount());
    for (int g = 0; g < dayChart_->graphCount(); ++g)
        dayChart_->graph(g)->data()->clear();
    dayChart_->replot();
}

} // namespace veltrano

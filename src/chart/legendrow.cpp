/*
 * Builds the legend widget from two rows. The first row is always present and holds one checked
 * box per series with its colour swatch, set between stretches; each box's toggle is re-emitted as
 * shownChanged with its index. The second row is made on the first addEntry call, and its boxes
 * are not reached by shown or setHighlighted. Highlighting swaps a box's background and swatch and
 * unlights the previous entry first, so at most one entry is lit.
 */
#include "chart/legendrow.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "chart/serieslook.h"

namespace veltrano {

namespace {

// An 18×10 transparent pixmap with a horizontal line through its middle, in the given pen width.
QIcon swatch(const QColor& colour, int width) {
    QPixmap pixmap(18, 10);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QPen(colour, width));
    p.drawLine(0, 5, 18, 5);
    return QIcon(pixmap);
}

const QColor kLit(214, 214, 218);

} // namespace

LegendRow::LegendRow(QWidget* parent) : QWidget(parent) {
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    auto* row = new QHBoxLayout;
    rows->addLayout(row);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    row->addStretch();
    for (int s = 0; s < kEntries; ++s) {
        const SeriesLook& look = seriesLook(ChartView::Series(s));
        auto* box = new QCheckBox(seriesTitle(look), this);
        // Both swatches are made once, so highlighting only swaps icons.
        icons_[s] = swatch(look.colour, 2);
        wideIcons_[s] = swatch(look.colour, 2 + kHighlightWidth);
        box->setIcon(icons_[s]);
        box->setChecked(true);
        // Lighting an entry changes its background only, so the row keeps its layout.
        box->setAutoFillBackground(true);
        box->setBackgroundRole(QPalette::Window);
        box->setProperty("highlighted", false);
        // The index is captured by value, so each box reports its own series.
        connect(box, &QCheckBox::toggled, this, [this, s](bool on) { emit shownChanged(s, on); });
        boxes_[s] = box;
        row->addWidget(box);
    }
    row->addStretch();
}

QCheckBox* LegendRow::addEntry(const QString& title, const QColor& colour) {
    auto* box = new QCheckBox(title, this);
    box->setIcon(swatch(colour, 2));
    box->setChecked(true);
    box->hide();
    // A row of their own under the series' entries: together they would not fit beside the
    // chart of a laptop's window.
    if (!extraRow_) {
        extraRow_ = new QHBoxLayout;
        extraRow_->setSpacing(2);
        // The two stretches stay at the ends; entries go between them, which centres the row.
        extraRow_->addStretch();
        extraRow_->addStretch();
        static_cast<QVBoxLayout*>(layout())->addLayout(extraRow_);
    }
    extraRow_->insertWidget(extraRow_->count() - 1, box); // before the closing stretch
    return box;
}

bool LegendRow::shown(int series) const {
    // series must be below kEntries; extra entries are not in boxes_.
    return boxes_[series]->isChecked();
}

void LegendRow::setHighlighted(std::optional<int> series) {
    // Also returns early when both are empty.
    if (series == highlighted_) {
        return;
    }
    auto light = [this](int s, bool on) {
        QCheckBox* box = boxes_[s];
        QPalette pal = box->palette();
        // Unlighting takes the legend widget's own window colour back.
        pal.setColor(QPalette::Window, on ? kLit : palette().color(QPalette::Window));
        box->setPalette(pal);
        box->setIcon(on ? wideIcons_[s] : icons_[s]);
        box->setProperty("highlighted", on);
    };
    if (highlighted_) {
        light(*highlighted_, false);
    }
    highlighted_ = series;
    if (highlighted_) {
        light(*highlighted_, true);
    }
}

} // namespace veltrano

/*
 * Draws the plot's axis titles itself, as a layerable on the "axes" layer, rather than through the
 * axes' own labels. setTitle stores the text for one axis, drops that axis's cached pixmap and
 * widens the axis padding by the label padding plus one line of the font, which leaves a free band
 * at the outer edge of the axis rect. draw writes each non-empty title into that band. Vectorized
 * or uncached painters, as used for paper, get the text drawn directly. On screen, the text is
 * rendered once into a pixmap at the buffer's pixel ratio and copied until the band's size or the
 * ratio changes.
 */
#include "chart/axistitles.h"

#include <QFontMetrics>
#include <QPainter>

namespace veltrano {

AxisTitles::AxisTitles(QCustomPlot* plot, const QFont& font)
    : QCPLayerable(plot, QStringLiteral("axes")), font_(font) {
    height_ = QFontMetrics(font_).height();
    // The x axis's padding is taken as the base padding for every axis.
    basePadding_ = plot->xAxis->padding();
    // Only the axes of the axis rect at construction get an entry; setTitle ignores any other axis
    // and title returns an empty string for it.
    for (QCPAxis* axis : plot->axisRect()->axes()) {
        titles_.push_back({axis, {}, {}});
    }
}

// Linear search over the few entries; returns null for an axis without an entry.
AxisTitles::Title* AxisTitles::find(QCPAxis* axis) {
    for (Title& t : titles_) {
        if (t.axis == axis) {
            return &t;
        }
    }
    return nullptr;
}

const AxisTitles::Title* AxisTitles::find(QCPAxis* axis) const {
    // Reuses the non-const search, which changes nothing, so the cast only serves to reach it.
    return const_cast<AxisTitles*>(this)->find(axis);
}

void AxisTitles::setTitle(QCPAxis* axis, const QString& text) {
    Title* t = find(axis);
    // Unchanged text returns early, so the cached pixmap survives and the padding is not set
    // again.
    if (!t || t->text == text) {
        return;
    }
    t->text = text;
    t->pixmap = QPixmap();
    // With a base padding of 0, a label padding of 5 and a line height of 16, a titled axis gets a
    // padding of 21; an empty title gives the base back.
    axis->setPadding(text.isEmpty() ? basePadding_ : basePadding_ + axis->labelPadding() + height_);
}

QString AxisTitles::title(QCPAxis* axis) const {
    const Title* t = find(axis);
    return t ? t->text : QString();
}

void AxisTitles::applyDefaultAntialiasingHint(QCPPainter* painter) const {
    painter->setAntialiasing(false);
}

void AxisTitles::draw(QCPPainter* painter) {
    // Vectorized or uncached painters are export and printing, where a pixmap would turn the text
    // into pixels.
    const bool paper = painter->modes() & (QCPPainter::pmVectorized | QCPPainter::pmNoCaching);
    const double ratio = mParentPlot->bufferDevicePixelRatio();
    for (Title& t : titles_) {
        if (t.text.isEmpty() || !t.axis->visible()) {
            continue;
        }
        const QRect inner = t.axis->axisRect()->rect();
        const QRect outer = t.axis->axisRect()->outerRect();
        // The band along the outer edge that the padding keeps free.
        QRect band(inner.left(), outer.bottom() - basePadding_ - height_, inner.width(), height_);
        int angle = 0;
        // The default band above fits a horizontal axis; left and right axes get a vertical strip
        // one line wide instead, turned by a quarter.
        if (t.axis->axisType() == QCPAxis::atLeft) {
            band = QRect(outer.left() + basePadding_, inner.top(), height_, inner.height());
            angle = -90;
        } else if (t.axis->axisType() == QCPAxis::atRight) {
            // QRect::right() is left + width - 1, hence the + 1 to reach the outer edge.
            band = QRect(outer.right() + 1 - basePadding_ - height_, inner.top(), height_,
                         inner.height());
            angle = 90;
        }
        // Writes the title upright into band's place, turned for a vertical axis.
        auto write = [&](QPainter& p, QPoint at) {
            p.save();
            p.translate(at);
            // For -90 the origin moves to the band's bottom-left before rotating, so the text runs
            // upward; a 16×300 band gives an upright box of 300×16.
            QSize upright = band.size();
            if (angle == -90) {
                p.translate(0, band.height());
                upright.transpose();
            } else if (angle == 90) {
                p.translate(band.width(), 0);
                upright.transpose();
            }
            p.rotate(angle);
            p.setFont(font_);
            p.setPen(t.axis->labelColor());
            p.drawText(QRect(QPoint(0, 0), upright), Qt::AlignCenter, t.text);
            p.restore();
        };
        if (paper) {
            write(*painter, band.topLeft());
            continue;
        }
        // A plot not laid out yet has no room for a title.
        if (band.isEmpty())
            continue;
        // On screen: a pixmap in its final orientation, so that drawing it is a plain copy.
        if (t.pixmap.isNull() || t.pixmap.size() != band.size() * ratio ||
            t.pixmap.devicePixelRatio() != ratio) {
            // The size is in device pixels: a 300×16 band at ratio 2 gives 600×32, and the pixel
            // ratio lets the pixmap be painted in logical coordinates.
            t.pixmap = QPixmap(band.size() * ratio);
            t.pixmap.setDevicePixelRatio(ratio);
            // Transparent, so the plot's background shows around the letters.
            t.pixmap.fill(Qt::transparent);
            // This painter ends at the block's close, before the pixmap is drawn.
            QPainter p(&t.pixmap);
            write(p, QPoint(0, 0));
        }
        painter->drawPixmap(band.topLeft(), t.pixmap);
    }
}

} // namespace veltrano

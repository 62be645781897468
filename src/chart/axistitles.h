#pragma once

#include <vector>

#include <QFont>
#include <QPixmap>
#include <QString>
#include <qcustomplot.h>

namespace veltrano {

// The titles of the three axes. The plot would lay each title out as text at every drawing,
// which costs more than a one-unit page itself; here a title is laid out once, drawn from a
// pixmap on screen and as text on paper. The axes keep room for them as padding.
class AxisTitles : public QCPLayerable {
public:
    AxisTitles(QCustomPlot* plot, const QFont& font);

    void setTitle(QCPAxis* axis, const QString& text);
    QString title(QCPAxis* axis) const;

protected:
    void applyDefaultAntialiasingHint(QCPPainter* painter) const override;
    void draw(QCPPainter* painter) override;

private:
    struct Title {
        QCPAxis* axis = nullptr;
        QString text;
        QPixmap pixmap; // rendered text, upright, at the pixel ratio it was made for
    };
    Title* find(QCPAxis* axis);
    const Title* find(QCPAxis* axis) const;

    QFont font_;
    int height_ = 0;
    int basePadding_ = 0;
    std::vector<Title> titles_;
};

} // namespace veltrano

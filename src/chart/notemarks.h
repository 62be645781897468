#pragma once

#include <optional>
#include <vector>

#include <QColor>
#include <QRect>
#include <QString>
#include <QVector>
#include <qcustomplot.h>

namespace veltrano {

// A note as the chart shows it: a moment or a stretch of the recording, in seconds from its
// start, with its text.
struct NoteMark {
    double beginSeconds = 0;
    std::optional<double> endSeconds; // none: a moment
    QString text;
};

// The notes' colour: apart from every series' and limit's.
inline const QColor kNoteColour{128, 0, 160};
inline const QColor kNoteLineColour{205, 170, 225};

// The notes on the chart: a flag at the top of each moment with a light line down (while few
// are in view), a shaded band over each stretch. Sorted once per change and unit, so that a drawing
// visits only the notes in view.
class NoteMarks : public QCPLayerable {
public:
    static constexpr int kFlagWidth = 8;
    static constexpr int kFlagHeight = 7;
    // The most moments in view that still draw their line down the plot.
    static constexpr int kMostLines = 100;

    NoteMarks(QCustomPlot* plot, QCPAxis* axis);

    void setNotes(std::vector<NoteMark> notes);
    const std::vector<NoteMark>& notes() const { return notes_; }
    void setDivisor(int secondsPerUnit);
    // The text of the notes whose flag or band is under `pos` (plot pixels), one a line;
    // empty when none is.
    QString textAt(QPointF pos) const;

protected:
    QRect clipRect() const override;
    void applyDefaultAntialiasingHint(QCPPainter* painter) const override;
    void draw(QCPPainter* painter) override;

private:
    struct Span {
        double begin, end; // in the unit; equal for a moment
        int note;
    };
    void rebuild();
    // The pixel columns a span covers in the view now.
    std::pair<double, double> columns(const Span& s) const;

    QCPAxis* axis_;
    std::vector<NoteMark> notes_;
    std::vector<Span> spans_; // by begin
    double longest_ = 0;      // the longest span, so that a search by begin finds every overlap
    int divisor_ = 1;
    // What a drawing draws, kept to reuse their memory.
    QVector<QLineF> lines_;
    QVector<QRectF> bands_;
    QVector<QRect> flags_;
};

} // namespace veltrano

#pragma once

#include <QDateTime>
#include <QString>

#include <qcustomplot.h>

namespace veltrano {

// The clock's date and time of a moment `units` after "Datum aansluiting", by the exports'
// clock rule, as the chart writes it: "dd-MM-yyyy HH:mm:ss". Empty where the clock has none.
QString clockText(const QDateTime& start, double units, int secondsPerUnit);

// Clock-time labels on the time axis, whose values are the run's unit since "Datum
// aansluiting": ticks at round steps of the clock (seconds to weeks) that fit the view, each
// labelled with the time and date the exports would write for that moment.
class ClockTicker : public QCPAxisTicker {
public:
    void setClock(const QDateTime& start, int secondsPerUnit);

protected:
    double getTickStep(const QCPRange& range) override;
    int getSubTickCount(double tickStep) override;
    QVector<double> createTickVector(double tickStep, const QCPRange& range) override;
    QString getTickLabel(double tick, const QLocale& locale, QChar formatChar,
                         int precision) override;

private:
    QDateTime start_;
    int secondsPerUnit_ = 60;
    qint64 stepSeconds_ = 60;
};

} // namespace veltrano

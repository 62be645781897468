/*
 * Builds small voltage and temperature sample sets, turns them into a ChartFill that points into
 * those sets, and drives a ChartView with synthetic mouse input. A test fills a Samples and passes
 * fill() to the chart. It calls showChart so the plot has a real size before drawing, then uses
 * pixelOf to aim sendMouse or drag at data coordinates.
 */
#pragma once

#include <vector>

#include <QApplication>
#include <QMouseEvent>
#include <qcustomplot.h>

#include "chart/chartview.h"
#include "recording/decoder.h"

// Small sample arrays in the decoder's layout and a shown chart.
struct Samples {
    std::vector<float> vt, vv, tt, tv;
    // Zero-filled to the decoder's capacity; tests overwrite only the first entries with begin
    // times in seconds.
    std::vector<double> begins = std::vector<double>(veltrano::kBeginPointCapacity, 0.0);

    void voltage(float t, float v) {
        vt.push_back(t);
        vv.push_back(v);
    }
    void temperature(float t, float v) {
        tt.push_back(t);
        tv.push_back(v);
    }
    // The returned fill holds raw pointers into the vectors, so it stays usable only while this
    // Samples lives and its vectors are not appended to.
    veltrano::ChartFill fill(double over = 14.4, double under = 12.0, double hot = 35,
                             double cold = 0) const {
        veltrano::ChartFill f;
        f.voltageTimes = vt.data();
        f.voltageValues = vv.data();
        f.voltageSampleCount = int(vt.size());
        f.temperatureTimes = tt.data();
        f.temperatureValues = tv.data();
        f.temperatureSampleCount = int(tt.size());
        f.beginPointSeconds = begins;
        f.limits = {over, under, hot, cold};
        return f;
    }
};

inline void showChart(veltrano::ChartView& chart) {
    chart.resize(800, 500);
    chart.show();
    // Lets the show and resize events be handled first, so redraw lays out the plot at 800 by 500.
    QApplication::processEvents();
    chart.redraw();
}

inline void sendMouse(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButtons held) {
    // The event's button is always the left one; held carries the buttons still down, which is
    // NoButton on release.
    QMouseEvent e(type, QPointF(p), w->mapToGlobal(QPointF(p)), Qt::LeftButton, held,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Presses at from, moves in a few steps and releases at to, as a user drags.
inline void drag(QWidget* w, QPoint from, QPoint to) {
    sendMouse(w, QEvent::MouseButtonPress, from, Qt::LeftButton);
    for (int k = 1; k <= 4; ++k) {
        // The steps land at a quarter, half, three quarters and all of the way; from (0, 0) to
        // (200, 120) they are (50, 30), (100, 60), (150, 90) and (200, 120).
        sendMouse(w, QEvent::MouseMove, from + (to - from) * k / 4, Qt::LeftButton);
    }
    sendMouse(w, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

// Maps x on the bottom axis and yLeft on the left axis to the nearest widget pixel.
inline QPoint pixelOf(const veltrano::ChartView& chart, double x, double yLeft) {
    QCustomPlot* p = chart.plot();
    return QPoint(int(std::lround(p->xAxis->coordToPixel(x))),
                  int(std::lround(p->yAxis->coordToPixel(yLeft))));
}

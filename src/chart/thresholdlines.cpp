/*
 * Keeps four limit lines against the time axis, the first two on the voltage axis and the last two
 * on the temperature axis. set rebuilds them from the series' first and last sample times, and
 * clear clears each line.
 */
#include "chart/thresholdlines.h"

#include "chart/envelope.h"
#include "chart/limitline.h"

namespace veltrano {

ThresholdLines::ThresholdLines(QCPAxis* time, QCPAxis* voltage, QCPAxis* temperature) {
    for (int i = 0; i < 4; ++i) {
        lines_[i] = new LimitLine(time, i < 2 ? voltage : temperature);
    }
}

void ThresholdLines::set(const Envelope& voltage, const Envelope& temperature,
                         const std::array<double, 4>& limits) {
    // Clearing first means a call with an empty voltage series leaves no line from an earlier set.
    clear();
    if (voltage.empty()) {
        return;
    }
    for (int i = 0; i < 4; ++i) {
        const Envelope& e = i < 2 ? voltage : temperature;
        if (!e.empty()) {
            lines_[i]->set(e.times()[0], e.times()[e.size() - 1], limits[i]);
        }
    }
}

void ThresholdLines::clear() {
    for (LimitLine* l : lines_) {
        l->clear();
    }
}

} // namespace veltrano

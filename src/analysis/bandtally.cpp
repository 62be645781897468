#include "bandtally.h"

#include <algorithm>

#include "analysis/events.h"
#include "analysis/numbers.h"

namespace veltrano {

BandTally::BandTally(int hundredthsPerBand, long double upperLimit, long double lowerLimit)
    : hundredthsPerBand_(hundredthsPerBand), above_(floorFloat(upperLimit)),
      below_(ceilFloat(lowerLimit)) {}

void BandTally::widen(std::int64_t band) {
    // Room around the new band, and on the side that grows as much again as the cells span:
    // values spread over a wide range widen the cells a few times only.
    constexpr std::int64_t kMargin = 64;
    const std::int64_t width = std::int64_t(cells_.size());
    const std::int64_t end = base_ + width;
    const std::int64_t growth = std::max(width, kMargin);
    const std::int64_t from = cells_.empty() ? band - kMargin
                              : band < base_ ? std::min(base_ - growth, band - kMargin)
                                             : base_;
    const std::int64_t to = cells_.empty() ? band + kMargin + 1
                            : band >= end  ? std::max(end + growth, band + kMargin + 1)
                                           : end;
    std::vector<Cell> wider(std::size_t(to - from));
    std::copy(cells_.begin(), cells_.end(), wider.begin() + (base_ - from));
    cells_ = std::move(wider);
    base_ = from;
}

void BandTally::addBlock(const float* values, std::int32_t count, double interval) {
    if (count <= 0)
        return;
    // Four lows and highs side by side: one pair would wait for its own previous compare.
    float lows[4] = {values[0], values[0], values[0], values[0]};
    float highs[4] = {values[0], values[0], values[0], values[0]};
    std::int32_t i = 0;
    for (; i + 4 <= count; i += 4)
        for (int k = 0; k < 4; ++k) {
            lows[k] = values[i + k] < lows[k] ? values[i + k] : lows[k];
            highs[k] = values[i + k] > highs[k] ? values[i + k] : highs[k];
        }
    for (; i < count; ++i) {
        lows[0] = values[i] < lows[0] ? values[i] : lows[0];
        highs[0] = values[i] > highs[0] ? values[i] : highs[0];
    }
    const float low = std::min({lows[0], lows[1], lows[2], lows[3]});
    const float high = std::max({highs[0], highs[1], highs[2], highs[3]});
    const double lowX = double(low) * 100.0, highX = double(high) * 100.0;
    if (!(lowX > -1e8 && highX < 1e8)) { // values that are no measurement, or NaN
        for (std::int32_t i = 0; i < count; ++i)
            add(values[i], interval);
        return;
    }
    const std::int64_t lowest = hundredthsOf(lowX), highest = hundredthsOf(highX);
    // Going over the cells afterwards would cost more than taking the samples one by one.
    if ((highest - lowest) * 8 >= count) {
        for (i = 0; i < count; ++i)
            add(values[i], interval);
        return;
    }
    cellOf(lowest);
    cellOf(highest);
    // Counted from the block's lowest value: the rows are as wide as the block's values spread.
    const auto blockWidth = std::size_t(highest - lowest + 1);
    for (auto& row : blockCounts_)
        if (row.size() < blockWidth)
            row.resize(blockWidth);

    std::int64_t above = 0, below = 0, both = 0, taken = 0;
    const float aboveLimit = above_, belowLimit = below_;
    for (i = 0; i < count; ++i) {
        const float v = values[i];
        const double x = double(v) * 100.0;
        if (!(x >= lowX && x <= highX)) // NaN between the others
            continue;
        ++blockCounts_[i & 3][std::size_t(hundredthsOf(x) - lowest)];
        const bool isAbove = v > aboveLimit, isBelow = v < belowLimit;
        above += isAbove;
        below += isBelow;
        both += isAbove & isBelow;
        ++taken;
    }
    for (std::size_t k = 0; k < blockWidth; ++k) {
        const std::uint32_t n =
            blockCounts_[0][k] + blockCounts_[1][k] + blockCounts_[2][k] + blockCounts_[3][k];
        if (n == 0)
            continue;
        for (auto& row : blockCounts_)
            row[k] = 0;
        // Whole multiples of 1/16 s: the product is the exact sum of the samples' intervals.
        Cell& c = cells_[std::size_t(bandOf(lowest + std::int64_t(k)) - base_)];
        c.samples += n;
        c.seconds += double(n) * interval;
    }
    sideSeconds_[kAbove] += double(above - both) * interval;
    sideSeconds_[kBelow] += double(below - both) * interval;
    sideSeconds_[kAbove | kBelow] += double(both) * interval;
    sideSeconds_[0] += double(taken - above - below + both) * interval;
}

LimitSeconds BandTally::limitSeconds() const {
    return {sideSeconds_[kAbove] + sideSeconds_[kAbove | kBelow], sideSeconds_[0],
            sideSeconds_[kBelow] + sideSeconds_[kAbove | kBelow]};
}

BandTable BandTally::table() const {
    BandTable t = BandTable::ofWidth(hundredthsPerBand_);
    const LimitSeconds sides = limitSeconds();
    t.secondsAbove = sides.above;
    t.secondsBetween = sides.between;
    t.secondsBelow = sides.below;
    const auto holdsSamples = [](const Cell& c) { return c.samples > 0; };
    const auto first = std::find_if(cells_.begin(), cells_.end(), holdsSamples);
    if (first == cells_.end())
        return t;
    const auto last = std::find_if(cells_.rbegin(), cells_.rend(), holdsSamples);
    t.firstBand = base_ + (first - cells_.begin());
    for (auto c = first; c != last.base(); ++c)
        t.bands.push_back({c->samples, c->seconds});
    return t;
}

} // namespace veltrano

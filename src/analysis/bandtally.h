#pragma once

#include <cstdint>
#include <vector>

#include "analysis/bands.h"
#include "analysis/numbers.h"

namespace veltrano {

// Counts one quantity's samples and their time per band while a run goes, and against its
// limits too. A recording holds few distinct values, so the bands stay in the cache, and the
// time in each is an exact sum: every interval is a multiple of 1/16 s.
class BandTally {
public:
    // The limits as the event detection has them.
    BandTally(int hundredthsPerBand, long double upperLimit, long double lowerLimit);

    // A sample with the interval in force when it was taken. Placed by its value rounded to
    // two decimals as the exports write it; a value beyond a million is no measurement and
    // is left out.
    void add(float value, double interval) {
        const double x = double(value) * 100.0;
        if (!(x > -1e8 && x < 1e8)) // NaN too
            return;
        Cell& c = cellOf(hundredthsOf(x));
        ++c.samples;
        c.seconds += interval;
        sideSeconds_[(value > above_ ? kAbove : 0) | (value < below_ ? kBelow : 0)] += interval;
    }

    // `samples` samples of one value, `hundredths` its value rounded as add() rounds it.
    void addCell(std::int64_t hundredths, float value, std::int64_t samples, double interval) {
        // Whole multiples of 1/16 s: the product is the exact sum of the samples' intervals.
        const double seconds = double(samples) * interval;
        Cell& c = cellOf(hundredths);
        c.samples += samples;
        c.seconds += seconds;
        sideSeconds_[(value > above_ ? kAbove : 0) | (value < below_ ? kBelow : 0)] += seconds;
    }
    // A block of samples taken with one interval, as add() takes them one by one.
    void addBlock(const float* values, std::int32_t count, double interval);

    LimitSeconds limitSeconds() const;
    // Every band from the lowest to the highest that holds a sample.
    BandTable table() const;

private:
    static constexpr int kAbove = 1;
    static constexpr int kBelow = 2;
    struct Cell {
        std::int64_t samples = 0;
        double seconds = 0;
    };
    std::int64_t bandOf(std::int64_t hundredths) const {
        // The program's two widths as constants: a multiply instead of a division per sample.
        switch (hundredthsPerBand_) {
        case kVoltageBandHundredths:
            return floorDivide(hundredths, kVoltageBandHundredths);
        case kTemperatureBandHundredths:
            return floorDivide(hundredths, kTemperatureBandHundredths);
        default:
            return floorDivide(hundredths, hundredthsPerBand_);
        }
    }
    Cell& cellOf(std::int64_t hundredths) {
        // A value mostly repeats the one before: its band is known without a division.
        if (hundredths != lastHundredths_) {
            lastHundredths_ = hundredths;
            lastBand_ = bandOf(hundredths);
        }
        const std::int64_t band = lastBand_;
        const auto i = std::uint64_t(band - base_);
        if (i >= cells_.size()) {
            widen(band);
            return cells_[std::size_t(band - base_)];
        }
        return cells_[i];
    }
    void widen(std::int64_t band);
    static std::int64_t hundredthsOf(double x) {
        // Adding and taking away 1.5 * 2^52 rounds to a whole number, halves to even.
        return std::int64_t((x + 0x1.8p52) - 0x1.8p52);
    }

    int hundredthsPerBand_;
    float above_;           // value > limit exactly when value > above_
    float below_;           // value < limit exactly when value < below_
    std::int64_t base_ = 0; // band of cells_[0]
    std::int64_t lastHundredths_ = 0;
    std::int64_t lastBand_ = 0; // of lastHundredths_
    std::vector<Cell> cells_;
    double sideSeconds_[4] = {}; // by kAbove | kBelow
    // A block's counts per hundredth from its lowest value, in four rows taken in turn: a
    // value repeats many times in a row, and one counter would wait for its own previous
    // increment each time.
    std::vector<std::uint32_t> blockCounts_[4];
};

} // namespace veltrano

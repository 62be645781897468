/*
 * Builds a deterministic battery recording for tests and pictures from one seed: a voltage sample
 * per step with a daily charge cycle, noise and rare spikes, plus one temperature sample per 60
 * voltage samples on a daily sine. Both time series are divided by unitSeconds, and restart times
 * go into beginPointSeconds.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "recording/decoder.h"

namespace veltrano::synthetic {

// A battery recording as the decoder leaves it, times in the chosen unit.
struct Recording {
    std::vector<float> voltageTimes, voltageValues;
    std::vector<float> temperatureTimes, temperatureValues;
    // Filled with zeros up to capacity; makeRecording sets only the leading entries.
    std::vector<double> beginPointSeconds = std::vector<double>(veltrano::kBeginPointCapacity, 0.0);
    int voltageSampleCount = 0, temperatureSampleCount = 0;
};

// Voltage every `stepSeconds`, temperature every 60 samples, daily charge and discharge
// with noise and single-sample spikes (cranking dips, charger surges), one restart a week.
inline Recording makeRecording(int voltageSamples, double stepSeconds = 1.0, int unitSeconds = 60,
                               unsigned seed = 1) {
    Recording r;
    r.voltageSampleCount = voltageSamples;
    r.voltageTimes.resize(voltageSamples);
    r.voltageValues.resize(voltageSamples);
    std::mt19937 rng(seed);
    std::normal_distribution<float> noise(0.0f, 0.015f);
    std::uniform_int_distribution<int> spike(0, 40000);
    int restarts = 0;
    for (int i = 0; i < voltageSamples; ++i) {
        const double seconds = i * stepSeconds;
        const double day = std::fmod(seconds / 86400.0, 1.0);
        const double charging = day > 0.3 && day < 0.7 ? 1.0 : 0.0;
        // Discharge runs from day 0.7 to 0.3 of the next day; sag rises linearly, e.g. day 0.7
        // gives 0, day 0.0 gives 0.5, day 0.3 gives 1, so voltage falls from 12.75 to 12.15.
        const double sag =
            charging > 0 ? 0.0 : std::min(1.0, (day < 0.3 ? day + 0.3 : day - 0.7) / 0.6);
        float v =
            float(charging > 0 ? 13.9 + 0.4 * std::sin((day - 0.3) * 7.85) : 12.75 - 0.6 * sag);
        v += noise(rng);
        // Each of the values 0 and 1 comes up once in 40001 draws.
        const int s = spike(rng);
        if (s == 0) {
            v = 9.2f + 0.5f * float(rng() % 10) / 10.0f; // cranking dip
        } else if (s == 1) {
            v = 15.6f;
        }
        r.voltageTimes[i] = float(seconds / unitSeconds);
        r.voltageValues[i] = v;
        // True for one sample per week, so a three-week run records restarts at 0, 604800 and
        // 1209600 seconds while capacity allows.
        if (std::fmod(seconds, 604800.0) < stepSeconds &&
            restarts < veltrano::kBeginPointCapacity) {
            r.beginPointSeconds[restarts++] = seconds;
        }
    }
    // Rounded down, so 59 trailing voltage samples may have no temperature sample.
    r.temperatureSampleCount = voltageSamples / 60;
    r.temperatureTimes.resize(r.temperatureSampleCount);
    r.temperatureValues.resize(r.temperatureSampleCount);
    for (int j = 0; j < r.temperatureSampleCount; ++j) {
        const double seconds = j * 60.0 * stepSeconds;
        const double day = std::fmod(seconds / 86400.0, 1.0);
        r.temperatureTimes[j] = float(seconds / unitSeconds);
        r.temperatureValues[j] = float(18.0 + 8.0 * std::sin((day - 0.25) * 6.2832)) + noise(rng);
    }
    return r;
}

} // namespace veltrano::synthetic

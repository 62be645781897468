/*
 * Simulates a logger's memory and its command handling. makeRecording writes a synthetic recording
 * as two-byte tagged words. memoryFromImage cuts an image file down to the bytes a logger would
 * hold. SimulatedLogger answers command bytes one at a time. Interval commands only set the codes
 * and a changed flag, and the next finishErase rebuilds memory_ from them.
 */
#include "simulatedlogger.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "recording/intervals.h"
#include "recording/memoryimage.h"

namespace veltrano::sim {

namespace {
constexpr int kCalibrationDivisor = 803; // 30 / 803 = 0.03736 V per count

void putWord(Bytes& out, int tagValue, int value) {
    // The value takes the low ten bits and is masked so it can't spill into the tag above it; the
    // high byte goes first. Example: tag 3, value 5 gives 0x0C05, written as 0x0C then 0x05.
    const unsigned w = (unsigned(tagValue) << 10) | (unsigned(value) & 0x3FF);
    out.push_back(std::uint8_t(w >> 8));
    out.push_back(std::uint8_t(w & 0xFF));
}

double voltageSeconds(int code) {
    for (const auto& v : kVoltageIntervals)
        if (v.imageCode == code)
            return v.seconds;
    // An unknown code falls back to 60 s here, and in temperatureSeconds to 18.75 s fast or 300 s
    // normal.
    return 60;
}
double temperatureSeconds(int code, bool fast) {
    for (const auto& t : kTemperatureIntervals)
        if (t.imageCode == code)
            return fast ? t.fastSeconds : t.normalSeconds;
    return fast ? 18.75 : 300;
}
} // namespace

Bytes makeRecording(int voltageCode, int temperatureCode, int voltageSamples) {
    Bytes out;
    putWord(out, tag::Calibration, kCalibrationDivisor);
    putWord(out, tag::RecordingStart, voltageCode);
    putWord(out, tag::TemperatureStart, temperatureCode);
    putWord(out, tag::VoltageInterval, voltageCode);
    putWord(out, tag::TemperatureInterval, temperatureCode);

    const double vStep = voltageSeconds(voltageCode);
    const double tStep = temperatureSeconds(temperatureCode, isFastRecording(voltageCode));
    double nextTemperature = 0;
    // Samples are vStep apart from zero. A temperature word goes before the voltage word whenever
    // elapsed time reaches the next temperature time, so sample 0 always carries one.
    for (int i = 0; i < voltageSamples; ++i) {
        const double t = i * vStep;
        if (t >= nextTemperature) {
            // A sine with a 10800 s period between 16 and 28 degrees, coded as five per degree
            // plus 250: 22 degrees gives 360.
            const double celsius = 22.0 + 6.0 * std::sin(t / 5400.0 * std::numbers::pi);
            putWord(out, tag::TemperatureSample, int(std::lround(5 * celsius + 250)));
            nextTemperature += tStep;
        }
        // A 2400 s sine around 12.3 V, counted with the header's divisor: 12.3 V gives 329.23,
        // rounded to 329.
        const double volts = 12.3 + 0.55 * std::sin(t / 1200.0 * std::numbers::pi);
        putWord(out, tag::VoltageSample, int(std::lround(volts * kCalibrationDivisor / 30.0)));
    }
    return out;
}

Bytes defaultRecording() {
    return makeRecording(2, 1, 3600);
}

Bytes memoryFromImage(const std::uint8_t* image, std::size_t size) {
    static constexpr std::uint8_t kDone[4] = {'D', 'O', 'N', 'E'};
    std::size_t length = 0;
    bool done = false;
    // Only even offsets are searched, as words are two bytes; the first DONE ends the memory and
    // is left out.
    for (std::size_t i = 0; i + 4 <= size; i += 2) {
        if (std::memcmp(image + i, kDone, 4) == 0) {
            length = i;
            done = true;
            break;
        }
    }
    if (!done) {
        length = size;
        while (length > 0 && image[length - 1] == 0)
            --length;
    }
    length = std::min(length, kLoggerMemorySize);
    return Bytes(image, image + length);
}

SimulatedLogger::SimulatedLogger(Bytes memory, int voltageCode, int temperatureCode)
    : memory_(std::move(memory)), voltageCode_(voltageCode), temperatureCode_(temperatureCode) {}

SimulatedLogger::Step SimulatedLogger::feed(std::uint8_t byte) {
    // The byte after '!' or '"' is looked up in the voltage or temperature table. A byte missing
    // from that table gets the unknown-code reply. Either way the pending command is used up.
    if (pendingCommand_ != 0) {
        const bool voltage = pendingCommand_ == '!';
        pendingCommand_ = 0;
        if (voltage) {
            for (const auto& v : kVoltageIntervals)
                if (std::uint8_t(v.command) == byte) {
                    voltageCode_ = v.imageCode;
                    intervalsChanged_ = true;
                    return {Action::Reply, kVoltageSetReply, false};
                }
        } else {
            for (const auto& t : kTemperatureIntervals)
                if (std::uint8_t(t.command) == byte) {
                    temperatureCode_ = t.imageCode;
                    intervalsChanged_ = true;
                    return {Action::Reply, kTemperatureSetReply, false};
                }
        }
        return {Action::Reply, kUnknownCodeReply, false};
    }
    switch (byte) {
    case '#':
        return {Action::Reply, {}, true};
    case '(':
        return {Action::EraseThenReply, {}, false};
    case '!':
    case '"':
        pendingCommand_ = byte;
        return {};
    default:
        return {};
    }
}

std::string SimulatedLogger::finishErase() {
    // Without an interval change every byte stays 0xFF at the old size. With one, memory_ becomes
    // a fresh 120-sample recording with the new codes.
    std::fill(memory_.begin(), memory_.end(), std::uint8_t(0xFF));
    if (intervalsChanged_) {
        memory_ = makeRecording(voltageCode_, temperatureCode_, 120);
        intervalsChanged_ = false;
    }
    return kErasedReply;
}

} // namespace veltrano::sim

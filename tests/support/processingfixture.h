#pragma once

#include <memory>

#include <QStringList>

#include "analysis/processing.h"
#include "imagebuilder.h"

namespace veltrano::testing {

inline QLocale dutch() { return QLocale(QLocale::Dutch, QLocale::Netherlands); }

// One processing run over a built image, with Dutch settings unless given.
struct ProcessedImage {
    DecoderState state;
    std::unique_ptr<ProcessingResult> result = std::make_unique<ProcessingResult>();
    std::optional<SettingsError> error;

    const ProcessingResult& operator*() const { return *result; }
    const ProcessingResult* operator->() const { return result.get(); }
    QString line(int i) const { return result->report.lines().at(std::size_t(i)).text; }
    bool red(int i) const { return result->report.lines().at(std::size_t(i)).red; }
    QStringList texts() const {
        QStringList out;
        for (const auto& l : result->report.lines())
            out << l.text;
        return out;
    }
};

inline ProcessedImage process(const ImageBuilder& b, ProcessingSettings settings,
                              DecoderState state = {}) {
    ProcessedImage p;
    p.state = state;
    const std::vector<std::uint8_t> image = b.image();
    p.error = processImage(image.data(), settings, p.state, *p.result);
    return p;
}

inline ProcessingSettings dutchSettings(int timeUnit = kInitialTimeUnit) {
    ProcessingSettings s = ProcessingSettings::defaults(dutch());
    s.timeUnit = timeUnit;
    return s;
}

// Calibration 0.1 V per count and 20 degrees first, so voltages are exact tenths; intervals of
// one minute for voltage and temperature.
inline ImageBuilder minuteRecording() {
    ImageBuilder b;
    b.calibration(300).recording(7, 2).temperature(20);
    return b;
}

// Voltage every minute from minute 0: 12, 13, 13, 11, then 12 up to minute 9; temperature every
// minute from minute 0: 20, 36, -1, 20. Limits 12.6 and 12 V, 35 and 0 °C.
inline ImageBuilder tenMinutes() {
    ImageBuilder b = minuteRecording();
    b.voltage(12).voltage(13, 2).voltage(11).voltage(12, 6);
    b.temperature(36).temperature(-1).temperature(20);
    return b.done();
}

} // namespace veltrano::testing

#include "recordingfigures.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>

#include <QStringList>
#include <QTimeZone>

#include "recording/memoryimage.h"

namespace veltrano::archive {

namespace {
// The local clock and its zone: the same for a date given in local time and for that date
// read back from the archive in its zone.
QString dateText(const QDateTime& t) {
    return t.isValid() ? t.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz ")) +
                             QString::fromLatin1(t.timeZone().id())
                       : QString();
}
} // namespace

QString settingsText(const ProcessingSettings& s) {
    QStringList parts;
    for (const QString& text : s.filterTexts)
        parts << text;
    parts << QString::number(s.voltageTimeFilterUnit)
          << QString::number(s.temperatureTimeFilterUnit) << QString::number(s.timeUnit)
          << dateText(s.periodStart) << dateText(s.periodEnd) << s.locale.name();
    return parts.join(QLatin1Char(';'));
}

RecordingFigures figuresOf(const ProcessingResult& result, const DecoderState& state,
                           const ProcessingSettings& settings) {
    RecordingFigures f;
    f.settings = settingsText(settings);
    f.summary = summaryLineOf(result, state);
    f.days = result.days;
    f.voltageBands = result.voltageBands;
    f.temperatureBands = result.temperatureBands;
    return f;
}

RecordingFigures processFigures(const QByteArray& file, const ProcessingSettings& settings) {
    const auto failed = [&](const QString& why) {
        RecordingFigures f;
        f.settings = settingsText(settings);
        f.summary = failedSummaryLine(why);
        return f;
    };
    if (file.size() != qsizetype(kImageSize))
        return failed(QStringLiteral("Geen geheugenbeeld: %1 bytes in plaats van %2.")
                          .arg(file.size())
                          .arg(qulonglong(kImageSize)));
    // A file holds the image after its length field; the image's last four bytes stay zero,
    // as in a fresh window.
    thread_local std::unique_ptr<std::uint8_t[]> image;
    thread_local std::unique_ptr<ProcessingResult> result;
    if (!image) {
        image = std::make_unique<std::uint8_t[]>(kImageSize);
        result = std::make_unique<ProcessingResult>();
    }
    std::memcpy(image.get(), file.constData() + 4, kFileDataSize);
    DecoderState state;
    try {
        if (auto error = processImageWithoutSamples(image.get(), settings, state, *result))
            return failed(error->fileMessage);
    } catch (const std::exception& e) {
        return failed(
            QStringLiteral("Verwerken is mislukt: %1").arg(QString::fromLocal8Bit(e.what())));
    }
    return figuresOf(*result, state, settings);
}

} // namespace veltrano::archive

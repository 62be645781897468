/*
 * Builds one image's summary line and renders it as a CSV row, as JSON and as an A/B comparison.
 * summaryLineOfImage loads and processes an image with a fresh decoder state, and summaryLineOf
 * then copies the last summary's figures into a SummaryLine or turns a failure into a status-only
 * line. row and summaryObject walk the same 24 headings in the same order, so each figure's
 * position must match headings(); a failed line fills the remaining columns with empty fields or
 * nulls. comparisonRows reads two summaryObject results by heading, and comparisonCsv writes those
 * rows after a byte-order mark and its own header.
 */
#include "summary.h"

#include <array>
#include <cmath>
#include <exception>

#include <QBuffer>
#include <QJsonValue>
#include <QStringList>

#include "analysis/csvwriter.h"

namespace veltrano {

namespace {
// The column names in output order, built once. row, summaryObject and comparisonRows all emit
// fields by walking this list, so a new heading needs its value inserted at the same place in each
// of them.
const QStringList& headings() {
    static const QStringList h = {
        QStringLiteral("bestand"),
        QStringLiteral("status"),
        QStringLiteral("spanningsmetingen"),
        QStringLiteral("temperatuurmetingen"),
        QStringLiteral("calamiteiten"),
        QStringLiteral("overspanning"),
        QStringLiteral("onderspanning"),
        QStringLiteral("overtemperatuur"),
        QStringLiteral("ondertemperatuur"),
        QStringLiteral("gemiddelde spanning"),
        QStringLiteral("max spanning"),
        QStringLiteral("min spanning"),
        QStringLiteral("gemiddelde temperatuur"),
        QStringLiteral("max temperatuur"),
        QStringLiteral("min temperatuur"),
        QStringLiteral("spanningmeetinterval (s)"),
        QStringLiteral("temperatuurmeetinterval (s)"),
        QStringLiteral("duur (s)"),
        QStringLiteral("uren boven overspanning"),
        QStringLiteral("uren tussen spanningsgrenzen"),
        QStringLiteral("uren onder onderspanning"),
        QStringLiteral("uren boven temperatuurbovengrens"),
        QStringLiteral("uren tussen temperatuurgrenzen"),
        QStringLiteral("uren onder temperatuurondergrens"),
    };
    return h;
}

// The status column stays Dutch in every file; the context lets a window show it translated.
const QString kOk = QStringLiteral("ok");
const QString kNoRecording =
    QStringLiteral(QT_TRANSLATE_NOOP("veltrano::Summary", "Geen afgesloten opname in het beeld"));

// Writes one CSV line into a fresh byte array: the name and status as text fields, then 22 fields
// in headings() order, then a newline.
QByteArray row(const QString& name, const SummaryLine& line, const CsvStyle& style) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CsvWriter out(buffer, style);
    const char sep = style.separator;
    const char dec = style.decimal;
    out.text(name);
    char* p = out.reserve(1);
    *p++ = sep;
    out.commit(p);
    out.text(line.status);
    // One reservation covers every numeric field and its separator, sized per heading with
    // kMaxNumberChars. Every write up to the newline goes through p and is committed once at the
    // end.
    p = out.reserve(std::size_t(headings().size()) * kMaxNumberChars);
    // A failed line still gets one separator per remaining heading (22 of them), so it has as many
    // columns as the header, all of them empty.
    if (!line.ok) {
        for (int i = 2; i < int(headings().size()); ++i)
            *p++ = sep;
    } else {
        const auto& kinds = line.eventsByKind;
        for (const std::int64_t count : {line.voltageSamples, line.temperatureSamples, line.events,
                                         kinds[0], kinds[1], kinds[2], kinds[3]}) {
            *p++ = sep;
            p = putInteger(p, count);
        }
        for (const double v : {line.voltageMean, line.voltageMax, line.voltageMin}) {
            *p++ = sep;
            p = putTwoDecimals(p, v, dec);
        }
        for (const double v : {line.temperatureMean, line.temperatureMax, line.temperatureMin}) {
            *p++ = sep;
            // Without temperature samples the separator is still written but the field stays
            // empty, which keeps the columns aligned.
            if (line.hasTemperatures())
                p = putTwoDecimals(p, v, dec);
        }
        for (const double v :
             {line.voltageInterval, line.temperatureInterval, line.recordingSeconds}) {
            *p++ = sep;
            p = putShortest(p, v, dec);
        }
        for (const LimitSeconds& sides : {line.voltage, line.temperature})
            for (const double seconds : {sides.above, sides.between, sides.below}) {
                *p++ = sep;
                // Limit times are kept in seconds and shown in hours: 5400 s becomes 1.5.
                p = putShortest(p, seconds / 3600, dec);
            }
    }
    *p++ = '\n';
    out.commit(p);
    out.finish();
    return bytes;
}
} // namespace

SummaryLine summaryLineOf(const ProcessingResult& r, const DecoderState& state) {
    // An unfinished run yields a status-only line, and so does a run whose last summary counted no
    // voltage sample.
    if (!r.completed)
        return failedSummaryLine(kNoRecording);
    // As the report's top shows it: the last summary, whatever the ones before it said.
    const SummaryFigures& last = r.lastSummary;
    const Statistics& s = last.stats;
    if (s.voltage.count == 0)
        return failedSummaryLine(kNoSamplesMessage);
    SummaryLine line;
    line.status = kOk;
    line.ok = true;
    line.voltageSamples = s.voltage.count;
    line.temperatureSamples = s.temperature.count;
    line.events = r.eventCount;
    // The per-kind counts come from the closed events listed in the result, indexed by each
    // event's kind, while the total is taken from eventCount.
    for (const ClosedEvent& e : r.events)
        ++line.eventsByKind[std::size_t(e.kind)];
    line.voltageMean = s.voltage.mean;
    line.voltageMax = s.voltage.max;
    line.voltageMin = s.voltage.min;
    // hasTemperatures reads temperatureSamples, so that field must be set above first. Without
    // temperatures these figures stay 0 and are written as empty fields or nulls.
    if (line.hasTemperatures()) {
        line.temperatureMean = s.temperature.mean;
        line.temperatureMax = s.temperature.max;
        line.temperatureMin = s.temperature.min;
    }
    line.voltageInterval = state.voltageInterval;
    line.temperatureInterval = state.temperatureInterval;
    line.recordingSeconds = r.recordingSeconds;
    line.voltage = last.voltage;
    line.temperature = last.temperature;
    return line;
}

QJsonObject summaryObject(const QString& name, const SummaryLine& line) {
    const QStringList& h = headings();
    QJsonObject o;
    qsizetype i = 0;
    o[h[i++]] = name;
    o[h[i++]] = line.status;
    // A failed line gets null for every remaining heading, matching the empty CSV fields.
    if (!line.ok) {
        while (i < h.size())
            o[h[i++]] = QJsonValue();
        return o;
    }
    // The numbers as the CSV row rounds them.
    const auto twoDecimals = [](double v) { return std::round(v * 100.0) / 100.0; };
    const auto& kinds = line.eventsByKind;
    for (const std::int64_t count : {line.voltageSamples, line.temperatureSamples, line.events,
                                     kinds[0], kinds[1], kinds[2], kinds[3]})
        o[h[i++]] = qint64(count);
    // Two decimals, as in the CSV: 230.456 V becomes 230.46. The intervals and hours below are
    // left unrounded.
    for (const double v : {line.voltageMean, line.voltageMax, line.voltageMin})
        o[h[i++]] = twoDecimals(v);
    for (const double v : {line.temperatureMean, line.temperatureMax, line.temperatureMin})
        o[h[i++]] = line.hasTemperatures() ? QJsonValue(twoDecimals(v)) : QJsonValue();
    for (const double v : {line.voltageInterval, line.temperatureInterval, line.recordingSeconds})
        o[h[i++]] = v;
    for (const LimitSeconds& sides : {line.voltage, line.temperature})
        for (const double seconds : {sides.above, sides.between, sides.below})
            o[h[i++]] = seconds / 3600;
    return o;
}

SummaryLine failedSummaryLine(const QString& status) {
    SummaryLine line;
    line.status = status;
    return line;
}

QByteArray summaryRow(const QString& name, const SummaryLine& line, const QLocale& locale) {
    return row(name, line, CsvStyle::of(locale));
}

// The header shares headings() with every row, and the byte-order mark is written only here.
QByteArray summaryHeader(const QLocale& locale) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CsvWriter out(buffer, CsvStyle::of(locale));
    out.byteOrderMark();
    out.textRow(headings());
    out.finish();
    return bytes;
}

SummaryLine summaryLineOfImage(const QString& path, const ProcessingSettings& settings,
                               SummaryWorkspace& workspace) {
    // A fresh decoder state for each image, while the workspace's buffers are reused. An
    // unreadable file, a processing error and a thrown exception each become the line's status.
    DecoderState state;
    if (auto error = workspace.image.load(path, Wording::File))
        return failedSummaryLine(*error);
    try {
        if (auto error = processImageWithoutSamples(workspace.image.data(), settings, state,
                                                    workspace.result))
            return failedSummaryLine(error->fileMessage);
    } catch (const std::exception& e) {
        // An exception from processing ends up as a status line rather than propagating to the
        // caller.
        return failedSummaryLine(
            QStringLiteral("Verwerken is mislukt: %1").arg(QString::fromLocal8Bit(e.what())));
    }
    return summaryLineOf(workspace.result, state);
}

SummaryRow summarizeImage(const QString& path, const ProcessingSettings& settings,
                          SummaryWorkspace& workspace) {
    const SummaryLine line = summaryLineOfImage(path, settings, workspace);
    return {summaryRow(path, line, settings.locale), line.ok};
}

std::vector<ComparisonRow> comparisonRows(const QString& nameA, const SummaryLine& a,
                                          const QString& nameB, const SummaryLine& b,
                                          const QLocale& locale) {
    const QJsonObject objectA = summaryObject(nameA, a), objectB = summaryObject(nameB, b);
    // Formats a JSON value for the table. Strings such as the name and status are shown as they
    // are, and null gives empty text. Whole numbers below 1e15 get no decimals, and other numbers
    // get up to 12 significant digits. The locale's group separator is removed, so 1234567 stays
    // 1234567 without grouping marks.
    const auto text = [&locale](const QJsonValue& v) {
        if (!v.isDouble())
            return v.toString();
        const double d = v.toDouble();
        QString t = d == std::trunc(d) && std::fabs(d) < 1e15 ? locale.toString(qint64(d))
                                                              : locale.toString(d, 'g', 12);
        t.remove(locale.groupSeparator());
        return t;
    };
    std::vector<ComparisonRow> rows;
    // In the summary's order, its names; the difference is B less A where both are numbers.
    for (const QString& name : headings()) {
        const QJsonValue va = objectA[name], vb = objectB[name];
        // Only two numbers give a difference; nulls and strings leave it empty. For A 230.12 and B
        // 229.98 the raw double carries rounding noise, and 12 significant digits turn it into
        // -0.14.
        const QString difference =
            va.isDouble() && vb.isDouble() ? text(vb.toDouble() - va.toDouble()) : QString();
        rows.push_back({name, text(va), text(vb), difference});
    }
    return rows;
}

QByteArray comparisonCsv(const QString& nameA, const SummaryLine& a, const QString& nameB,
                         const SummaryLine& b, const QLocale& locale) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CsvWriter out(buffer, CsvStyle::of(locale));
    // A byte-order mark, a four-column header, then one row per summary heading, 24 in all.
    out.byteOrderMark();
    out.textRow({QStringLiteral("grootheid"), QStringLiteral("A"), QStringLiteral("B"),
                 QStringLiteral("verschil")});
    for (const ComparisonRow& row : comparisonRows(nameA, a, nameB, b, locale))
        out.textRow({row[0], row[1], row[2], row[3]});
    out.finish();
    return bytes;
}

} // namespace veltrano

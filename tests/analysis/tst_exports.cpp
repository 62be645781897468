/*
 * Checks the CSV exports made from processed recordings and the helpers under them. Number
 * formatting is compared with fixed texts and, for floats, with std::to_chars. Further tests cover
 * field quoting, series exports in several time units and locales, the clock column from
 * WallClock, and the range, day, band and event exports. Most tests process an ImageBuilder image
 * and write it through writeCsv into an in-memory QBuffer via exported, comparing the bytes
 * including the leading byte order mark. The saving tests put their files in the QTemporaryDir
 * member, and the last test drives writeRows directly with a CsvWriter and a WriteControl to check
 * how failures and cancels in row blocks end.
 */
#include <charconv>
#include <cstring>
#include <new>
#include <stdexcept>

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include "analysis/csvwriter.h"
#include "analysis/exports.h"
#include "analysis/wallclock.h"
#include "processingfixture.h"
#include "testfiles.h"

using namespace veltrano;
using namespace veltrano::testing;

namespace {
// The UTF-8 byte order mark; every expected export is compared with it prepended.
const QByteArray kBom("\xEF\xBB\xBF");

// A decimal-point locale; its exports separate fields with ',', as the expected texts show.
QLocale english() {
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

// Writes one export into memory. A failure returns "error: " plus the message instead of the
// partial bytes, so a failing QCOMPARE shows the reason.
QByteArray exported(CsvExport kind, const ProcessedImage& p, const ProcessingSettings& s) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const auto error = writeCsv(kind, *p.result, s, buffer);
    return error ? QByteArray("error: ") + error->toUtf8() : bytes;
}

// A wall time in the Amsterdam zone, for the summer time rows.
QDateTime amsterdam(int y, int mo, int d, int h, int mi) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi), QTimeZone("Europe/Amsterdam"));
}

// Four voltages a minute apart after the standard prologue.
ImageBuilder fourVoltages() {
    ImageBuilder b = minuteRecording();
    b.voltage(12.3).voltage(12.8, 2).voltage(12.34).done();
    return b;
}

// An over-voltage event at minute 60 (7 minutes), an over-temperature event at minute 1
// (6 minutes), closed in that order.
ImageBuilder twoEvents() {
    ImageBuilder b = minuteRecording();
    b.voltage(12.3, 60).voltage(12.8, 7).voltage(12.3).temperature(40, 6).temperature(20);
    b.done();
    return b;
}

// Five years of a voltage every five minutes, with a stretch of one-minute samples and a second
// recording on the way: in seconds the stored float times lose whole seconds after six months,
// in weeks they are coarser still.
const ImageBuilder& fiveYears() {
    // A function-local static: the 625,000-sample image is built on the first call only, and each
    // later call reuses it, one call per time unit in clockTimesComeFromTheExactSeconds.
    static const ImageBuilder b = [] {
        ImageBuilder i;
        // 400,000 samples five minutes apart, then voltageInterval(7) switches to a one-minute
        // stretch of 100,000, and a second recording adds 125,000, making 625,000 in all.
        i.calibration(300).recording(8, 6).temperature(20).voltage(12.3, 400'000);
        i.voltageInterval(7).voltage(12.4, 100'000).temperature(21, 3);
        i.recording(8, 6).voltage(12.5, 125'000).done();
        return i;
    }();
    return b;
}

// The lines of an export after its header.
QList<QByteArray> rowsOf(const QByteArray& csv) {
    // Splitting on '\n' yields the header first and an empty element after the final line break;
    // both are removed.
    QList<QByteArray> lines = csv.split('\n');
    lines.removeFirst();
    lines.removeLast(); // after the last line break
    return lines;
}

// A voltage every minute with a temperature every 2.5 of them, for the threaded rows.
ImageBuilder longSeries() {
    ImageBuilder b = minuteRecording();
    for (int i = 0; i < 40'000; ++i)
        b.voltage(12.0 + (i % 9) / 10.0, i % 2 + 2).temperature(20 - i % 3);
    b.done();
    return b;
}
} // namespace

// Registering both types lets the _data slots put them in QTest columns and lets QFETCH take them
// out.
Q_DECLARE_METATYPE(veltrano::CsvExport)
Q_DECLARE_METATYPE(veltrano::ImageBuilder)

class TestExports : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private slots:
    // Each row gives a form, a value and the expected text for a decimal comma and for a decimal
    // point. float and double go through putShortest, sample through the float putTwoDecimals and
    // two through the double one.
    void numberForms_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("comma");
        QTest::addColumn<QString>("point");
        QTest::newRow("float 0") << "float" << 0.0 << "0"
                                 << "0";
        QTest::newRow("float 1/16") << "float" << 0.0625 << "0,0625"
                                    << "0.0625";
        // 1/60 rounded to float prints the shortest float text, 0.016666668, not the digits of the
        // double.
        QTest::newRow("float one minute in hours") << "float" << 60.0 / 3600 << "0,016666668"
                                                   << "0.016666668";
        // A million switches to exponent form, as std::to_chars does for the shortest text.
        QTest::newRow("float a million") << "float" << 1e6 << "1e+06"
                                         << "1e+06";
        QTest::newRow("double 4020 s in hours") << "double" << 4020.0 / 3600 << "1,1166666666666667"
                                                << "1.1166666666666667";
        QTest::newRow("double 1.875") << "double" << 1.875 << "1,875"
                                      << "1.875";
        QTest::newRow("two 12.3f") << "two" << double(12.3f) << "12,30"
                                   << "12.30";
        QTest::newRow("two 200") << "two" << 200.0 << "200,00"
                                 << "200.00";
        QTest::newRow("two -3.2f") << "two" << double(-3.2f) << "-3,20"
                                   << "-3.20";
        // -0.004 rounds to zero and is written without a sign.
        QTest::newRow("two never -0,00") << "two" << -0.004 << "0,00"
                                         << "0.00";
        // 0.125 is exact in binary, so it is a true tie and rounds to the even 2; 0.375 likewise
        // rounds up to the even 8.
        QTest::newRow("two tie to even down") << "two" << 0.125 << "0,12"
                                              << "0.12";
        QTest::newRow("two tie to even up") << "two" << 0.375 << "0,38"
                                            << "0.38";
        // NaN, as for an average with no samples, gives an empty field, and so do the infinities
        // below.
        QTest::newRow("two no average") << "two" << std::nan("") << ""
                                        << "";
        // Too large for two fixed decimals, so the text falls back to exponent form.
        QTest::newRow("two 1e300") << "two" << 1e300 << "1e+300"
                                   << "1e+300";
        QTest::newRow("two infinite") << "two" << -HUGE_VAL << ""
                                      << "";
        // Sample values take a shorter road.
        QTest::newRow("sample 12.3f") << "sample" << double(12.3f) << "12,30"
                                      << "12.30";
        QTest::newRow("sample -3.2f") << "sample" << double(-3.2f) << "-3,20"
                                      << "-3.20";
        QTest::newRow("sample never -0,00") << "sample" << -0.004 << "0,00"
                                            << "0.00";
        QTest::newRow("sample tie to even down") << "sample" << 0.125 << "0,12"
                                                 << "0.12";
        QTest::newRow("sample tie to even up") << "sample" << 0.375 << "0,38"
                                               << "0.38";
        QTest::newRow("sample 1e30") << "sample" << 1e30 << "1e+30"
                                     << "1e+30";
        QTest::newRow("sample no value") << "sample" << std::nan("") << ""
                                         << "";
        QTest::newRow("sample infinite") << "sample" << HUGE_VAL << ""
                                         << "";
    }
    void numberForms() {
        QFETCH(QString, form);
        QFETCH(double, value);
        QFETCH(QString, comma);
        QFETCH(QString, point);
        // Each row is checked with both decimal characters; each put function returns the end of
        // what it wrote into buf, which gets no terminator.
        for (const auto& [decimal, expected] : {std::pair{',', comma}, std::pair{'.', point}}) {
            char buf[kMaxNumberChars];
            // The last branch is the form "two".
            char* end = form == "float"    ? putShortest(buf, float(value), decimal)
                        : form == "double" ? putShortest(buf, value, decimal)
                        : form == "sample" ? putTwoDecimals(buf, float(value), decimal)
                                           : putTwoDecimals(buf, value, decimal);
            QCOMPARE(QString::fromLatin1(buf, end - buf), expected);
        }
    }

    // Floats take their own road to the shortest text where that is quick; it must give what
    // std::to_chars gives. Every float was compared once; here a spread over all bit patterns
    // and every float around the edges of that road and of the text forms.
    void shortestFloatsAsTheLibraryWritesThem() {
        // Stepping by 2,654,435 through all 2^32 bit patterns gives about 1,618 evenly spread
        // patterns.
        std::vector<std::uint32_t> patterns;
        for (std::uint64_t u = 0; u < (std::uint64_t(1) << 32); u += 2654435)
            patterns.push_back(std::uint32_t(u));
        for (const float edge : {0x1p-37f, 0x1p-36f, 0x1p22f, 0x1p23f, 0x1p24f, 1e-5f, 1e-4f, 1e-3f,
                                 1.0f, 10.0f, 100000.0f, 1e6f, 8388607.5f, 0.0f})
            for (int sign = 0; sign < 2; ++sign) {
                std::uint32_t bits;
                const float f = sign ? -edge : edge;
                std::memcpy(&bits, &f, sizeof bits);
                for (std::uint32_t d = 0; d < 2000; ++d)
                    patterns.insert(patterns.end(), {bits + d, bits - d});
            }
        for (const char decimal : {',', '.'})
            for (const std::uint32_t bits : patterns) {
                float f;
                std::memcpy(&f, &bits, sizeof f);
                char ours[kMaxNumberChars];
                char library[kMaxNumberChars];
                // putShortest's text is compared with std::to_chars called with no format, which
                // gives the shortest text that reads back to the same float.
                const QByteArray got(ours, putShortest(ours, f, decimal) - ours);
                QByteArray expected(
                    library, std::to_chars(library, library + sizeof library, f).ptr - library);
                // std::to_chars always writes '.', so the expected text gets the decimal comma by
                // replacement.
                if (decimal != '.')
                    expected.replace('.', decimal);
                // The first mismatch fails the test and names the bit pattern in eight hex digits.
                if (got != expected)
                    QFAIL(qPrintable(
                        QStringLiteral("%1: %2, not %3")
                            .arg(bits, 8, 16, QLatin1Char('0'))
                            .arg(QString::fromLatin1(got), QString::fromLatin1(expected))));
            }
    }

    void fieldsAreQuotedWhenNeeded_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("semicolon");
        QTest::addColumn<QByteArray>("comma");
        // Text with no separator, quote or line break stays bare.
        QTest::newRow("plain") << "tijd (minuten)" << QByteArray("tijd (minuten)")
                               << QByteArray("tijd (minuten)");
        QTest::newRow("separator") << "a;b,c" << QByteArray("\"a;b,c\"") << QByteArray("\"a;b,c\"");
        // A comma needs quoting only when it is the separator, so "12,5" stays bare with ';'.
        QTest::newRow("only a comma") << "12,5" << QByteArray("12,5") << QByteArray("\"12,5\"");
        // Quotes force quoting and are doubled inside the field.
        QTest::newRow("quotes") << "Kan bestand \"x\" niet openen"
                                << QByteArray("\"Kan bestand \"\"x\"\" niet openen\"")
                                << QByteArray("\"Kan bestand \"\"x\"\" niet openen\"");
        QTest::newRow("line break") << "a\nb" << QByteArray("\"a\nb\"") << QByteArray("\"a\nb\"");
        // The degree sign comes out as its two UTF-8 bytes, unquoted; the literal is split so that
        // the C is not read as part of the \xB0 escape.
        QTest::newRow("degrees") << "temperatuur (\u00B0C)"
                                 << QByteArray("temperatuur (\xC2\xB0"
                                               "C)")
                                 << QByteArray("temperatuur (\xC2\xB0"
                                               "C)");
    }
    void fieldsAreQuotedWhenNeeded() {
        QFETCH(QString, text);
        QFETCH(QByteArray, semicolon);
        QFETCH(QByteArray, comma);
        QCOMPARE(csvField(text, ';'), semicolon);
        QCOMPARE(csvField(text, ','), comma);
    }

    void seriesExports_data() {
        QTest::addColumn<CsvExport>("kind");
        QTest::addColumn<ImageBuilder>("image");
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QByteArray>("expected");
        // A QDateTime without a zone, in local time; the clock column starts at it to the second.
        const QDateTime july(QDate(2016, 7, 18), QTime(16, 30, 30));
        // The Dutch defaults separate fields with ';', and unit 1 labels the time column in
        // minutes.
        QTest::newRow("voltages, decimal comma")
            << CsvExport::Voltage << fourVoltages() << dutch() << 1 << july
            << QByteArray("tijd (minuten);spanning (V);datum en tijd\n"
                          "0;12,30;2016-07-18T16:30:30\n"
                          "1;12,80;2016-07-18T16:31:30\n"
                          "2;12,80;2016-07-18T16:32:30\n"
                          "3;12,30;2016-07-18T16:33:30\n");
        // Unit 2 gives hours: minute 1 is 1/60 h, written as the float 0.016666668, and the
        // English locale makes ',' the separator.
        QTest::newRow("voltages, decimal point, in hours")
            << CsvExport::Voltage << fourVoltages() << english() << 2 << july
            << QByteArray("tijd (uren),spanning (V),datum en tijd\n"
                          "0,12.30,2016-07-18T16:30:30\n"
                          "0.016666668,12.80,2016-07-18T16:31:30\n"
                          "0.033333335,12.80,2016-07-18T16:32:30\n"
                          "0.05,12.30,2016-07-18T16:33:30\n");

        ImageBuilder frost;
        // The two-decimal form keeps the sign of -3,20 and -0,20 and writes 0 as 0,00.
        frost.calibration(300).recording(7, 2).temperature(-3.2).temperature(-0.2);
        frost.temperature(0).temperature(25).done();
        QTest::newRow("temperatures below zero")
            << CsvExport::Temperature << frost << dutch() << 1 << july
            << QByteArray("tijd (minuten);temperatuur (\xC2\xB0"
                          "C);datum en tijd\n"
                          "0;-3,20;2016-07-18T16:30:30\n"
                          "1;-0,20;2016-07-18T16:31:30\n"
                          "2;0,00;2016-07-18T16:32:30\n"
                          "3;25,00;2016-07-18T16:33:30\n");

        // Sixteen a second: the clock moves on at the half second.
        ImageBuilder fast;
        // Samples are 0.0625 s apart; row 9, at 0,5 s, is the first whose clock reads 16:30:31.
        fast.calibration(300).recording(18, 1).temperature(20).voltage(12.3, 10).done();
        QTest::newRow("16 per second") << CsvExport::Voltage << fast << dutch() << 0 << july
                                       << QByteArray("tijd (seconden);spanning (V);datum en tijd\n"
                                                     "0;12,30;2016-07-18T16:30:30\n"
                                                     "0,0625;12,30;2016-07-18T16:30:30\n"
                                                     "0,125;12,30;2016-07-18T16:30:30\n"
                                                     "0,1875;12,30;2016-07-18T16:30:30\n"
                                                     "0,25;12,30;2016-07-18T16:30:30\n"
                                                     "0,3125;12,30;2016-07-18T16:30:30\n"
                                                     "0,375;12,30;2016-07-18T16:30:30\n"
                                                     "0,4375;12,30;2016-07-18T16:30:30\n"
                                                     "0,5;12,30;2016-07-18T16:30:31\n"
                                                     "0,5625;12,30;2016-07-18T16:30:31\n");
        // The ten voltages cover only 0.5625 s, less than one temperature interval, so only the
        // temperature at 0 is written.
        QTest::newRow("16 per second, temperature every 1.875 s")
            << CsvExport::Temperature << fast << dutch() << 0 << july
            << QByteArray("tijd (seconden);temperatuur (\xC2\xB0"
                          "C);datum en tijd\n"
                          "0;20,00;2016-07-18T16:30:30\n");

        // The clock jumps from 01:59 to 03:00, since 02:00 does not exist that night.
        QTest::newRow("summer time begins")
            << CsvExport::Voltage << fourVoltages() << dutch() << 1 << amsterdam(2016, 3, 27, 1, 58)
            << QByteArray("tijd (minuten);spanning (V);datum en tijd\n"
                          "0;12,30;2016-03-27T01:58:00\n"
                          "1;12,80;2016-03-27T01:59:00\n"
                          "2;12,80;2016-03-27T03:00:00\n"
                          "3;12,30;2016-03-27T03:01:00\n");
        // 00:58 UTC is 02:58 summer time; the clock goes back an hour at 01:00 UTC.
        QTest::newRow("summer time ends")
            << CsvExport::Voltage << fourVoltages() << dutch() << 1
            << QDateTime(QDate(2016, 10, 30), QTime(0, 58), QTimeZone::utc())
                   .toTimeZone(QTimeZone("Europe/Amsterdam"))
            << QByteArray("tijd (minuten);spanning (V);datum en tijd\n"
                          "0;12,30;2016-10-30T02:58:00\n"
                          "1;12,80;2016-10-30T02:59:00\n"
                          "2;12,80;2016-10-30T02:00:00\n"
                          "3;12,30;2016-10-30T02:01:00\n");
    }
    void seriesExports() {
        QFETCH(CsvExport, kind);
        QFETCH(ImageBuilder, image);
        QFETCH(QLocale, locale);
        QFETCH(int, unit);
        QFETCH(QDateTime, start);
        QFETCH(QByteArray, expected);
        // Takes the locale's defaults, then the row's unit and start; the export must come from a
        // completed processing.
        ProcessingSettings s = ProcessingSettings::defaults(locale);
        s.timeUnit = unit;
        s.periodStart = start;
        const auto p = process(image, s);
        QVERIFY(p->completed);
        QCOMPARE(exported(kind, p, s), kBom + expected);
    }

    // The clock column comes from the exact seconds, not from the stored time in the unit: the
    // same in all five units, "Datum aansluiting" plus the seconds (at the first sample, the
    // stretches' edges, the second recording's start, which repeats the time before it, and
    // the last sample), and consecutive samples exactly one interval apart.
    void clockTimesComeFromTheExactSeconds() {
        // Unit 0, seconds, counted from midnight UTC so that the pinned clocks do not shift with
        // summer time.
        ProcessingSettings s = dutchSettings(0);
        s.periodStart = QDateTime(QDate(2016, 1, 1), QTime(0, 0), QTimeZone::utc());
        auto p = process(fiveYears(), s);
        const SampleTimeline& timeline = p->samples.voltageTimeline;
        QCOMPARE(p->samples.voltageSampleCount, 625'000);
        // The five-minute, one-minute and five-minute runs make three stretches.
        QCOMPARE(timeline.stretches().size(), std::size_t(3));
        // Takes the text after each row's last ';', which is the clock column.
        const auto clockColumn = [](const QByteArray& csv) {
            QList<QByteArray> column;
            for (const QByteArray& row : rowsOf(csv))
                column << row.mid(row.lastIndexOf(';') + 1);
            return column;
        };
        // The clock column of the seconds run is the reference that the other units are compared
        // with.
        const QList<QByteArray> clocks = clockColumn(exported(CsvExport::Voltage, p, s));
        QCOMPARE(clocks.size(), qsizetype(625'000));
        // Every five minutes, from 400,001 on every minute, from 500,001 every five again.
        const std::pair<std::int32_t, const char*> pinned[] = {
            {1, "2016-01-01T00:00:00"},       {2, "2016-01-01T00:05:00"},
            {400'000, "2019-10-20T21:15:00"}, {400'001, "2019-10-20T21:16:00"},
            {500'000, "2019-12-29T07:55:00"}, {500'001, "2019-12-29T07:55:00"},
            {500'002, "2019-12-29T08:00:00"}, {625'000, "2021-03-07T08:30:00"}};
        // Pinned rows are numbered from 1. Row 2 is 300 s after row 1, at 00:05:00, and row
        // 500,001 (the second recording's first sample) repeats the time of row 500,000.
        for (const auto& [row, clock] : pinned)
            QCOMPARE(clocks[row - 1], QByteArray(clock));
        std::int64_t before = 0;
        for (std::int32_t k = 0; k < 625'000; ++k) {
            const QByteArray& clock = clocks[k];
            // Seconds of the day, read from the HH, mm and ss fields of the ISO text.
            const std::int64_t ofDay = clock.mid(11, 2).toInt() * 3600 +
                                       clock.mid(14, 2).toInt() * 60 + clock.mid(17, 2).toInt();
            // Only pairs within one stretch whose seconds increase are checked, which skips the
            // stretch edges and the repeated time.
            const bool sameStretch = k > 0 && timeline.interval(k) == timeline.interval(k - 1) &&
                                     timeline.seconds(k) > timeline.seconds(k - 1);
            if (sameStretch &&
                (ofDay - before + 86'400) % 86'400 != std::int64_t(timeline.interval(k)))
                QFAIL(qPrintable(QString("row %1: %2 after %3 s of the day")
                                     .arg(k + 1)
                                     .arg(QString::fromLatin1(clock))
                                     .arg(before)));
            before = ofDay;
        }
        // Units 1 to 4 reprocess the same image, and their clock columns must equal that of the
        // seconds run.
        for (int unit = 1; unit < 5; ++unit) {
            s.timeUnit = unit;
            p = process(fiveYears(), s);
            QVERIFY2(clockColumn(exported(CsvExport::Voltage, p, s)) == clocks,
                     qPrintable(QString("unit %1").arg(unit)));
        }
    }

    // Only the rows whose stored time lies between the two ends, both included, either order;
    // on a long series, whose rows are formatted in blocks on several threads, too.
    void rangeExport_data() {
        QTest::addColumn<CsvExport>("kind");
        QTest::addColumn<ImageBuilder>("image");
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        QTest::addColumn<int>("rows");
        // Both ends are included, so the rows at minutes 1 and 2 are kept.
        QTest::newRow("two of four") << CsvExport::Voltage << fourVoltages() << 1.0 << 2.0 << 2;
        QTest::newRow("ends swapped") << CsvExport::Voltage << fourVoltages() << 2.0 << 1.0 << 2;
        // 0.5 to 2.5 holds only the rows at minutes 1 and 2.
        QTest::newRow("ends between rows")
            << CsvExport::Voltage << fourVoltages() << 0.5 << 2.5 << 2;
        QTest::newRow("one moment") << CsvExport::Voltage << fourVoltages() << 3.0 << 3.0 << 1;
        // The last row is at minute 3, so no row falls in the range.
        QTest::newRow("after the last") << CsvExport::Voltage << fourVoltages() << 3.5 << 9.0 << 0;
        QTest::newRow("all of it") << CsvExport::Voltage << fourVoltages() << -1.0 << 1e9 << 4;
        // There is one voltage a minute, so 12,345 to 70,000 holds 70,000 - 12,345 + 1 = 57,656
        // rows.
        QTest::newRow("long series, voltages")
            << CsvExport::Voltage << longSeries() << 70'000.0 << 12'345.0 << 57'656;
        QTest::newRow("long series, temperatures")
            << CsvExport::Temperature << longSeries() << 99'999.5 << 2'000.0 << 38'001;
    }
    void rangeExport() {
        QFETCH(CsvExport, kind);
        QFETCH(ImageBuilder, image);
        QFETCH(double, from);
        QFETCH(double, to);
        const ProcessingSettings s = dutchSettings();
        const auto p = process(image, s);
        const QByteArray whole = exported(kind, p, s);
        // The expected file is the header plus each row of the whole export whose first column
        // lies in the range.
        QByteArray expected = whole.left(whole.indexOf('\n') + 1);
        int rows = 0;
        for (const QByteArray& row : rowsOf(whole)) {
            // The time column is parsed after turning the decimal comma into a point.
            const double t = row.left(row.indexOf(';')).replace(',', '.').toDouble();
            if (t >= std::min(from, to) && t <= std::max(from, to)) {
                expected += row + '\n';
                ++rows;
            }
        }
        QTEST(rows, "rows");
        const QString path = dir.filePath("bereik.csv");
        // A result that tests false means the range was saved without error.
        QVERIFY(!saveCsvRange(kind, *p.result, s, from, to, path));
        QCOMPARE(readFile(path), expected);
    }

    // The per-day and band exports, with the figures of two days around midnight: voltages on
    // both, temperatures on the first only, events on the day they begin.
    void dayAndBandExports_data() {
        QTest::addColumn<CsvExport>("kind");
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QByteArray>("expected");
        const QByteArray daysHeader = "datum;spanningsmetingen;min spanning;tijd min spanning;"
                                      "max spanning;tijd max spanning;gemiddelde spanning;"
                                      "temperatuurmetingen;min temperatuur;tijd min temperatuur;"
                                      "max temperatuur;tijd max temperatuur;"
                                      "gemiddelde temperatuur;calamiteiten\n";
        QTest::newRow("days, decimal comma")
            << CsvExport::Days << dutch()
            << daysHeader + "2016-07-18;2;12,34;23:58:30;12,84;23:59:30;12,59;"
                            "2;-0,20;23:58:30;1,00;23:59:30;0,40;2\n"
                            "2016-07-19;3;12,34;00:00:30;12,84;00:01:30;12,51;0;;;;;;1\n";
        QTest::newRow("days, decimal point")
            << CsvExport::Days << english()
            << QByteArray(daysHeader).replace(';', ',') +
                   "2016-07-18,2,12.34,23:58:30,12.84,23:59:30,12.59,"
                   "2,-0.20,23:58:30,1.00,23:59:30,0.40,2\n"
                   "2016-07-19,3,12.34,00:00:30,12.84,00:01:30,12.51,0,,,,,,1\n";
        // Bands are 0.1 V or 1 degree wide, and each sample counts a minute: 3 samples give 3/60 =
        // 0.05 hours and 2 give 2/60, written as shortest doubles.
        QTest::newRow("bands, decimal comma")
            << CsvExport::Bands << dutch()
            << QByteArray("soort;van;tot;metingen;uren\n"
                          "spanning;12,3;12,4;3;0,05\n"
                          "spanning;12,4;12,5;0;0\n"
                          "spanning;12,5;12,6;0;0\n"
                          "spanning;12,6;12,7;0;0\n"
                          "spanning;12,7;12,8;0;0\n"
                          "spanning;12,8;12,9;2;0,03333333333333333\n"
                          "temperatuur;-1;0;1;0,016666666666666666\n"
                          "temperatuur;0;1;0;0\n"
                          "temperatuur;1;2;1;0,016666666666666666\n");
        QTest::newRow("bands, decimal point")
            << CsvExport::Bands << english()
            << QByteArray("soort,van,tot,metingen,uren\n"
                          "spanning,12.3,12.4,3,0.05\n"
                          "spanning,12.4,12.5,0,0\n"
                          "spanning,12.5,12.6,0,0\n"
                          "spanning,12.6,12.7,0,0\n"
                          "spanning,12.7,12.8,0,0\n"
                          "spanning,12.8,12.9,2,0.03333333333333333\n"
                          "temperatuur,-1,0,1,0.016666666666666666\n"
                          "temperatuur,0,1,0,0\n"
                          "temperatuur,1,2,1,0.016666666666666666\n");
    }
    void dayAndBandExports() {
        QFETCH(CsvExport, kind);
        QFETCH(QLocale, locale);
        QFETCH(QByteArray, expected);
        // At 1 degree the compensation makes 12.3 and 12.8 V read as 12.34 and 12.84.
        ImageBuilder b;
        // From 23:58:30 there is one sample a minute: the voltages at 23:58:30 and 23:59:30 fall
        // on the 18th and the other three on the 19th, while both temperatures fall on the 18th.
        b.calibration(300).recording(7, 2).temperature(-0.2).temperature(1);
        b.voltage(12.3).voltage(12.8).voltage(12.3).voltage(12.8).voltage(12.3).done();
        ProcessingSettings s = ProcessingSettings::defaults(locale);
        s.periodStart = QDateTime(QDate(2016, 7, 18), QTime(23, 58, 30), QTimeZone::utc());
        // Zeroed time filters keep the one-minute events, so three are expected.
        s.filterText(FilterField::VoltageTimeFilter) = "0";
        s.filterText(FilterField::TemperatureTimeFilter) = "0";
        const auto p = process(b, s);
        QCOMPARE(p->eventCount, 3);
        QCOMPARE(exported(kind, p, s), kBom + expected);
    }

    void eventExport_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QByteArray>("expected");
        // Over-voltage from minute 60 to 67 lasts 420 s and over-temperature from 1 to 7 lasts 360
        // s; they are numbered in the order they close.
        QTest::newRow("minutes, decimal comma")
            << dutch() << 1
            << QByteArray("nummer;soort;hoeveelste;begin (minuten);einde (minuten);duur (s);"
                          "gemiddelde;extreem\n"
                          "1;overspanning;1;60;67;420;12,80;12,80\n"
                          "2;overtemperatuur;1;1;7;360;40,00;40,00\n");
        // In hours, 67/60 = 1.1166666666666667 and 7/60 = 0.11666666666666667 as shortest doubles,
        // while the duration stays in seconds.
        QTest::newRow("hours, decimal point")
            << english() << 2
            << QByteArray("nummer,soort,hoeveelste,begin (uren),einde (uren),duur (s),"
                          "gemiddelde,extreem\n"
                          "1,overspanning,1,1,1.1166666666666667,420,12.80,12.80\n"
                          "2,overtemperatuur,1,0.016666666666666666,0.11666666666666667,360,"
                          "40.00,40.00\n");
    }
    void eventExport() {
        QFETCH(QLocale, locale);
        QFETCH(int, unit);
        QFETCH(QByteArray, expected);
        ProcessingSettings s = ProcessingSettings::defaults(locale);
        s.timeUnit = unit;
        const auto p = process(twoEvents(), s);
        QCOMPARE(p->eventCount, 2);
        QCOMPARE(exported(CsvExport::Events, p, s), kBom + expected);
    }

    // The event list stops at 9,999; the export goes on, as the report does.
    void moreEventsThanTheListHolds() {
        ImageBuilder b = minuteRecording();
        for (int i = 0; i < 10'001; ++i)
            b.voltage(12.8).voltage(12.3);
        b.done();
        ProcessingSettings s = dutchSettings();
        s.filterText(FilterField::VoltageTimeFilter) = "0";
        const auto p = process(b, s);
        // The header, 10,001 rows and the empty piece after the last line break.
        const QList<QByteArray> lines = exported(CsvExport::Events, p, s).split('\n');
        QCOMPARE(lines.size(), qsizetype(1 + 10'001 + 1));
        // Index 9,999 is row 9,999: it begins at minute 2 × 9,998 = 19,996 and lasts one minute.
        QCOMPARE(lines.at(9'999), QByteArray("9999;overspanning;9999;19996;19997;60;12,80;12,80"));
        QCOMPARE(lines.at(10'001),
                 QByteArray("10001;overspanning;10001;20000;20001;60;12,80;12,80"));
        QCOMPARE(lines.last(), QByteArray());
    }

    // The clock's shortcut gives what QDateTime::addSecs gives, for local time, zones, UTC and
    // fixed offsets, forwards, backwards and across the transitions of a year.
    void wallClockIsAddSecs_data() {
        QTest::addColumn<QDateTime>("start");
        QTest::newRow("Amsterdam") << amsterdam(2016, 3, 26, 12, 0);
        QTest::newRow("Sao Paulo")
            << QDateTime(QDate(2016, 2, 20), QTime(0, 30, 15), QTimeZone("America/Sao_Paulo"));
        QTest::newRow("Lord Howe, half-hour shift")
            << QDateTime(QDate(2016, 4, 2), QTime(23, 0), QTimeZone("Australia/Lord_Howe"));
        QTest::newRow("UTC") << QDateTime(QDate(2016, 3, 26), QTime(12, 0), QTimeZone::utc());
        QTest::newRow("fixed offset")
            << QDateTime(QDate(2016, 3, 26), QTime(12, 0), QTimeZone(19800));
        QTest::newRow("local time") << QDateTime(QDate(2016, 3, 26), QTime(12, 0));
        QTest::newRow("year 1") << QDateTime(QDate(1, 1, 1), QTime(0, 0), QTimeZone::utc());
    }
    void wallClockIsAddSecs() {
        QFETCH(QDateTime, start);
        WallClock clock(start);
        std::vector<std::int64_t> offsets;
        // Offsets run from one day before to 400 days after in steps of 3,599 s, then back from 3
        // days after to 2 days before in steps of 7,201 s; neither step is a whole number of
        // minutes, so the texts land on varied times.
        for (std::int64_t s = -86'400; s < 400 * 86'400; s += 3'599)
            offsets.push_back(s);
        for (std::int64_t s = 3 * 86'400; s > -2 * 86'400; s -= 7'201)
            offsets.push_back(s);
        for (const std::int64_t s : offsets) {
            char buf[WallClock::kMaxChars];
            // put writes into buf and returns its end; the text is compared with addSecs formatted
            // in the same pattern.
            const QString ours = QString::fromLatin1(buf, clock.put(buf, s) - buf);
            const QString qt = start.addSecs(s).toString(u"yyyy-MM-ddTHH:mm:ss");
            if (ours != qt)
                QFAIL(qPrintable(QString("%1 s: %2, Qt %3").arg(s).arg(ours, qt)));
        }
    }

    void savedExportIsWhatIsWritten() {
        const ProcessingSettings s = dutchSettings();
        const auto p = process(twoEvents(), s);
        const QString path = dir.filePath("calamiteiten.csv");
        // The older content must be replaced entirely.
        writeFile(path, "an older export");
        QVERIFY(!saveCsv(CsvExport::Events, *p.result, s, path));
        // The saved file must equal the export written into memory.
        QCOMPARE(readFile(path), exported(CsvExport::Events, p, s));
    }

    void failedSaveKeepsTheOldFile_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("disk full") << "full";
        QTest::newRow("target is a directory") << "directory";
        QTest::newRow("folder missing") << "nofolder";
    }
    void failedSaveKeepsTheOldFile() {
        QFETCH(QString, kind);
        // About 3.5 MB of rows.
        ImageBuilder b = minuteRecording();
        b.voltage(12.3, 100'000).done();
        const ProcessingSettings s = dutchSettings();
        const auto p = process(b, s);
        QString path = dir.filePath("keep-" + kind + ".csv");
        const QByteArray old("the old export, whole");
        std::optional<QString> error;
        if (kind == "full") {
            writeFile(path, old);
            // 1 << 20 bytes is well under the roughly 3.5 MB export, and the limit object lives
            // only for this block.
            FileSizeLimit limit(1 << 20);
            error = saveCsv(CsvExport::Voltage, *p.result, s, path);
        } else if (kind == "directory") {
            // A directory stands where the file should go.
            QVERIFY(QDir().mkpath(path));
            error = saveCsv(CsvExport::Voltage, *p.result, s, path);
        } else {
            // The path is replaced before saving, so the message must name the missing folder's
            // path.
            path = dir.filePath("no/such/folder/x.csv");
            error = saveCsv(CsvExport::Voltage, *p.result, s, path);
        }
        QVERIFY(error.has_value());
        // The message must name the path, and a reason must follow the colon.
        QVERIFY2(error->startsWith("Kan bestand \"" + path + "\" niet opslaan: "),
                 qPrintable(*error));
        QVERIFY2(error->size() > QString("Kan bestand \"" + path + "\" niet opslaan: ").size(),
                 "the reason is given");
        // The old content survives the failed save, and no other file starting with keep-full is
        // left next to it.
        if (kind == "full") {
            QCOMPARE(readFile(path), old);
            QCOMPARE(QDir(dir.path()).entryList({"keep-full*"}, QDir::Files),
                     QStringList{"keep-full.csv"});
        }
    }

    // A device that refuses a write is reported, not taken for success.
    void refusedWriteIsReported() {
        const ProcessingSettings s = dutchSettings();
        const auto p = process(twoEvents(), s);
        // The file is opened read-only, so QFile refuses any write through it.
        QFile readOnly(dir.filePath("read-only"));
        writeFile(readOnly.fileName(), "x");
        QVERIFY(readOnly.open(QIODevice::ReadOnly));
        const auto error = writeCsv(CsvExport::Voltage, *p.result, s, readOnly);
        QVERIFY(error.has_value());
        QVERIFY2(error->startsWith("Schrijven is mislukt"), qPrintable(*error));
    }

    // Rows written on several threads that stop on the way say why: an allocation that failed
    // as "te weinig geheugen", anything else in its own words, a cancel as such; and a
    // cancel stops the writing between blocks. Whichever block fails (every one after the
    // first, only the one with the last row or only the one with the middle row), what was
    // written is the rows before it, each as formatted.
    void stoppedRowsSayWhy_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("why");
        QTest::newRow("no memory") << "memory"
                                   << "after the first"
                                   << "te weinig geheugen";
        QTest::newRow("a fault of its own") << "fault"
                                            << "after the first"
                                            << "kapot";
        QTest::newRow("cancelled") << "cancel"
                                   << "nowhere" << writeCancelledText();
        QTest::newRow("only the last block fails") << "fault"
                                                   << "last"
                                                   << "kapot";
        QTest::newRow("only a middle block fails") << "memory"
                                                   << "middle"
                                                   << "te weinig geheugen";
    }
    void stoppedRowsSayWhy() {
        QFETCH(QString, how);
        QFETCH(QString, where);
        // A million rows of 8 bytes each.
        constexpr std::int64_t kRows = 1'000'000;
        QByteArray bytes;
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        CsvWriter writer(buffer, CsvStyle{});
        // Decides for each block [from, to) whether it fails: every block but the first, the block
        // ending at kRows, or the block holding row 500,000.
        const auto fails = [where](std::int64_t from, std::int64_t to) {
            if (where == "after the first")
                return from > 0;
            if (where == "last")
                return to == kRows;
            if (where == "middle")
                return from <= kRows / 2 && kRows / 2 < to;
            return false;
        };
        // Each row its number in seven digits: rows out of place or twice show.
        constexpr std::size_t kRowBytes = 8;
        // Writes the row number in seven digits from right to left, then '\n'; numbers below
        // 10,000,000 fit.
        const auto putRow = [](char* out, std::int64_t row) {
            for (int digit = 6; digit >= 0; --digit, row /= 10)
                out[digit] = char('0' + row % 10);
            out[7] = '\n';
            return out + kRowBytes;
        };
        // Formats one block by writing its rows, unless fails picks the block, in which case it
        // throws bad_alloc or runtime_error as how says.
        const RowFormat format = [how, fails, putRow](char* out, std::int64_t from,
                                                      std::int64_t to) -> char* {
            if (fails(from, to) && how == "memory")
                throw std::bad_alloc();
            if (fails(from, to) && how == "fault")
                throw std::runtime_error("kapot");
            for (std::int64_t i = from; i < to; ++i)
                out = putRow(out, i);
            return out;
        };
        WriteControl control;
        double shown = 0;
        // progressed keeps the last share shown, and in the cancel row cancelled turns true once
        // any share has been shown.
        control.progressed = [&shown](double share) { shown = share; };
        control.cancelled = [&] { return how == "cancel" && shown > 0; };
        writeRows(writer, kRows, kRowBytes, format, control);
        // finish reports failure, and errorString gives the reason expected by the row.
        QVERIFY(!writer.finish());
        QTEST(writer.errorString(), "why");
        // All rows as an unbroken write would give them.
        QByteArray rows(kRows * qsizetype(kRowBytes), '\0');
        for (std::int64_t i = 0; i < kRows; ++i)
            putRow(rows.data() + i * qsizetype(kRowBytes), i);
        // The output must be a strict prefix: shorter than all the rows and equal to their start,
        // so no row before the stop is lost, repeated or out of place.
        QVERIFY(bytes.size() < rows.size());
        // The failing middle block holds row 500,000, so no more than the bytes of the first
        // 500,000 rows can appear.
        if (where == "middle")
            QVERIFY(bytes.size() <= kRows / 2 * qsizetype(kRowBytes));
        QVERIFY(bytes == rows.left(bytes.size()));
    }
};

QTEST_GUILESS_MAIN(TestExports)
#include "tst_exports.moc"

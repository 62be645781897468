/*
 * Tests the number helpers and the report text built from processed recordings. Event blocks are
 * written through an EventBlockWriter into a Report, and the helpers below read back each line's
 * text or red flag from a given index, so one block can be compared as a list or as one string.
 * The summary tests process an image built with ImageBuilder and check the summary lines and the
 * statistics behind them. The last test runs processImage twice with one DecoderState and
 * ProcessingResult: first with valid settings, then with one bad field, whose error must leave the
 * first result untouched.
 */
#include <QTest>

#include "analysis/numbers.h"
#include "processingfixture.h"

using namespace veltrano;
using namespace veltrano::testing;

namespace {
struct Written {
    Report report;
    Limits limits;
};
Limits defaultLimits() {
    Limits l;
    // The L suffix keeps this literal in extended precision instead of first rounding it to
    // double; 12 and 0 are exact in either type.
    l.overVoltage = 12.6L;
    l.underVoltage = 12;
    l.overTemperature = 35;
    l.underTemperature = 0;
    return l;
}
// Lines before index from are skipped; the tests pass 19, where an event block's leading blank
// line is expected.
QStringList texts(const Report& r, int from) {
    QStringList out;
    for (std::size_t i = std::size_t(from); i < r.lines().size(); ++i)
        out << r.lines()[i].text;
    return out;
}
// One character per line, 'R' for red and 'n' otherwise, so a block's colouring compares as a
// single string such as "nnnnnRRnnn".
QString colours(const Report& r, int from) {
    QString out;
    for (std::size_t i = std::size_t(from); i < r.lines().size(); ++i)
        out += r.lines()[i].red ? 'R' : 'n';
    return out;
}
} // namespace

// Needed so that CrossGroup can be used as a QTest column type in redCarriesOver_data.
Q_DECLARE_METATYPE(veltrano::CrossGroup)

class TestReport : public QObject {
    Q_OBJECT
private slots:
    // At most two decimals, with trailing zeros dropped. The values 0.125 and 0.375 are exact in
    // binary, so they are true ties and show rounding to even: 0.12 and 0.38. The value -0.001
    // rounds to zero and is shown without a sign.
    void measuredValueFormat_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("dutch");
        QTest::addColumn<QString>("plain");
        QTest::newRow("12.8") << 12.8 << "12,8"
                              << "12.8";
        QTest::newRow("12.0") << 12.0 << "12"
                              << "12";
        QTest::newRow("12.3456") << 12.3456 << "12,35"
                                 << "12.35";
        QTest::newRow("200") << 200.0 << "200"
                             << "200";
        QTest::newRow("tie to even down") << 0.125 << "0,12"
                                          << "0.12";
        QTest::newRow("tie to even up") << 0.375 << "0,38"
                                        << "0.38";
        QTest::newRow("negative zero") << -0.001 << "0"
                                       << "0";
        QTest::newRow("negative") << -12.0 << "-12"
                                  << "-12";
    }
    void measuredValueFormat() {
        QFETCH(double, value);
        QFETCH(QString, dutch);
        QFETCH(QString, plain);
        QCOMPARE(formatMeasured(value, testing::dutch()), dutch);
        QCOMPARE(formatMeasured(value, QLocale::c()), plain);
    }

    // The moment is seconds divided by 60 in long double, rounded half to even: 90 s is 1.5 and
    // becomes 2, 150 s is 2.5 and also becomes 2, and -30 s is -0.5 and is shown as 0.
    void momentsRoundHalfToEven_data() {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("shown");
        QTest::newRow("90 s") << 90.0 << "2";
        QTest::newRow("150 s") << 150.0 << "2";
        QTest::newRow("-30 s") << -30.0 << "0";
        QTest::newRow("7500 s") << 7500.0 << "125";
    }
    void momentsRoundHalfToEven() {
        QFETCH(double, seconds);
        QFETCH(QString, shown);
        QCOMPARE(formatMoment(static_cast<long double>(seconds) / 60), shown);
    }

    // Only the locale's own decimal separator is accepted, so "12,6" passes in Dutch and "12.6" in
    // English. Repeated separators, full-width digits and a value beyond the extended range are
    // rejected. Blanks around a number are allowed.
    void numbersTypedByTheUser_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("dutchOk");
        QTest::addColumn<bool>("englishOk");
        QTest::newRow("12,6") << "12,6" << true << false;
        QTest::newRow("12.6") << "12.6" << false << true;
        QTest::newRow("empty") << "" << false << false;
        QTest::newRow("minus only") << "-" << false << false;
        QTest::newRow("separator only") << "," << false << false;
        QTest::newRow("1,2,3") << "1,2,3" << false << false;
        QTest::newRow("full-width digits") << "\uFF11\uFF12" << false << false;
        QTest::newRow("1e308") << "1e308" << true << true;
        QTest::newRow("beyond extended range") << "1e5000" << false << false;
        QTest::newRow("blanks around") << " -5 " << true << true;
        QTest::newRow("300 digits") << QString(300, '9') << true << true;
    }
    void numbersTypedByTheUser() {
        QFETCH(QString, text);
        QFETCH(bool, dutchOk);
        QFETCH(bool, englishOk);
        QCOMPARE(parseLocaleNumber(text, dutch()).has_value(), dutchOk);
        QCOMPARE(parseLocaleNumber(text, QLocale(QLocale::English)).has_value(), englishOk);
    }

    // The example block: over-voltage 2, first of its kind, 7500 s, 420 s.
    void exampleBlock() {
        Report report;
        const Limits limits = defaultLimits();
        // The 60 and "minuut" turn the moment into minutes: 7500 s becomes "minuut 125".
        EventBlockWriter writer(report, limits, dutch(), 60, "minuut");
        // A duration of 420 s gives 7 minutes. The cross group {41.5, 2, 21, 20.5} yields a mean
        // temperature of 41.5 / 2 = 20.75, a highest of 21 and a lowest of 20.5.
        writer.write({EventKind::OverVoltage, 2, 1, 7500, 420, 12.84, 13.1, {41.5, 2, 21, 20.5}});
        QCOMPARE(
            texts(report, 19),
            QStringList({"", "Calamiteit nummer\t2", "Hoeveelste overspanning\t1",
                         "Moment van overspanning\tminuut 125",
                         "Duur van de overspanning\t0 dagen 0 uren 7 minuten 0 seconden ",
                         "Gemiddelde overspanning\t12,84 Volt", "Hoogste spanning\t13,1 Volt",
                         "Gemiddelde temperatuur\t20,75 \u00B0C", "Hoogste temperatuur\t21 \u00B0C",
                         "Laagste temperatuur\t20,5 \u00B0C"}));
        // The mean and highest voltage lines are red. The three temperature lines lie within 0 to
        // 35 °C and stay plain.
        QCOMPARE(colours(report, 19), QString("nnnnnRRnnn"));
    }

    // Once a cross line turns red the rest of the block and the next block's head stay red.
    void redCarriesOver_data() {
        // In the first row the mean 114 / 3 = 38 exceeds 35, so every temperature line is red. Red
        // then continues through the second block's seven head lines, while that block's own
        // temperatures (mean 30, max 21, min 19) stay plain. In the second row only the lowest,
        // -1, is below 0. With a negative sum or an empty group, no temperature lines are written
        // at all, which makes the first block seven lines long.
        QTest::addColumn<CrossGroup>("cross");
        QTest::addColumn<QString>("colours");
        QTest::newRow("hot during under-voltage") << CrossGroup{114, 3, 40, 36}
                                                  << "nnnnnRRRRR"
                                                     "RRRRRRRnnn";
        QTest::newRow("only the lowest below the limit") << CrossGroup{1, 2, 2, -1}
                                                         << "nnnnnRRnnR"
                                                            "RRRRRRRnnn";
        QTest::newRow("frost: sum below zero, no lines") << CrossGroup{-7, 2, -3, -4}
                                                         << "nnnnnRR"
                                                            "nnnnnRRnnn";
        QTest::newRow("nothing gathered") << CrossGroup{}
                                          << "nnnnnRR"
                                             "nnnnnRRnnn";
    }
    void redCarriesOver() {
        QFETCH(CrossGroup, cross);
        QFETCH(QString, colours);
        Report report;
        const Limits limits = defaultLimits();
        EventBlockWriter writer(report, limits, dutch(), 60, "minuut");
        writer.write({EventKind::UnderVoltage, 1, 1, 0, 600, 11.5, 11.2, cross});
        writer.write({EventKind::OverVoltage, 2, 1, 900, 600, 12.9, 13.0, {60, 3, 21, 19}});
        // The global qualifier is needed because the fetched QString named colours hides the
        // helper function.
        QCOMPARE(::colours(report, 19), colours);
    }

    // Each part is truncated, not rounded. For example, 93784.5 s is 86400 + 7200 + 180 + 4.5,
    // which gives 1 day, 2 hours, 3 minutes and 4 seconds. The text ends with a blank.
    void durationFigures_data() {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("figures");
        QTest::newRow("one week") << 604800.0 << "7 dagen 0 uren 0 minuten 0 seconden ";
        QTest::newRow("half a second") << 0.5 << "0 dagen 0 uren 0 minuten 0 seconden ";
        QTest::newRow("93784.5 s") << 93784.5 << "1 dagen 2 uren 3 minuten 4 seconden ";
    }
    void durationFigures() {
        QFETCH(double, seconds);
        QFETCH(QString, figures);
        Report report;
        const Limits limits = defaultLimits();
        EventBlockWriter writer(report, limits, dutch(), 60, "minuut");
        writer.write({EventKind::UnderTemperature, 1, 1, 0, seconds, -2, -3, {}});
        // Counting from 19, the lines are blank, number, kind and moment, so index 23 is the
        // duration and 24 the mean.
        QCOMPARE(report.lines()[23].text, "Duur van ondertemperatuur\t" + figures);
        QCOMPARE(report.lines()[24].text, QString("gemiddelde ondertemperatuur\t-2 \u00B0C"));
    }

    // 874800 s is 10 days and 3 hours.
    void summaryOfARecording() {
        ImageBuilder b;
        b.calibration(300).recording(8, 6).temperature(20);
        b.voltage(12.1).voltage(13.4, 2915).voltage(12.1).temperature(22).done();
        ProcessingSettings s = dutchSettings();
        s.periodStart = QDateTime(QDate(2024, 3, 1), QTime(9, 0));
        s.periodEnd = QDateTime(QDate(2024, 3, 11), QTime(12, 0));
        // No sample reaches 14, and the number of events is 0.
        s.filterText(FilterField::OverVoltage) = "14";
        const auto p = process(b, s);
        const QLocale nl = dutch();
        QCOMPARE(p.line(0), "Periode gemeten vanaf " +
                                nl.toString(QDate(2024, 3, 1), QLocale::ShortFormat) + " tot " +
                                nl.toString(QDate(2024, 3, 11), QLocale::ShortFormat));
        // There are 2,917 voltages 300 s apart, spanning 2,916 × 300 = 874800 s. That is 1 week, 3
        // days and 3 hours, or 874800 / 604800 ≈ 1,45 weeks. The mean (2 × 12.1 + 2915 × 13.4) /
        // 2917 ≈ 13.399 is shown as 13,4.
        QCOMPARE(p.texts().mid(1, 17),
                 QStringList({"Gemiddelde spanning\t13,4 Volt", "Max spanning\t13,4 Volt",
                              "Min spanning\t12,1 Volt", "", "Gemiddelde temperatuur\t21 \u00B0C",
                              "Max temperatuur\t22 \u00B0C", "Min temperatuur\t20 \u00B0C", "",
                              "Spanningmeetinterval\t5 minuten",
                              "Temperatuurmeetinterval\t30 minuten", "", "0 seconden", "0 minuten",
                              "3 uren", "3 dagen", "1,45 weken", "Aantal calamiteiten \t0"}));
        // The statistics hold the stored float values widened to double, so 12.1f is used and not
        // 12.1.
        QCOMPARE(p->stats.voltage.min, double(12.1f));
        QCOMPARE(p->stats.voltage.max, double(13.4f));
        // The time is kept in minutes: 874800 / 60 = 14580.
        QCOMPARE(p->lastVoltageTime, 874800.0 / 60);
    }

    void summaryOfFrostTemperatures() {
        ImageBuilder b;
        b.recording(2, 1).temperature(-12).temperature(-7).temperature(-3).done();
        const auto p = process(b, dutchSettings());
        // The mean (-12 - 7 - 3) / 3 = -7.333… is shown with two decimals as -7,33.
        QCOMPARE(p.texts().mid(5, 3),
                 QStringList({"Gemiddelde temperatuur\t-7,33 \u00B0C",
                              "Max temperatuur\t-3 \u00B0C", "Min temperatuur\t-12 \u00B0C"}));
        QCOMPARE(p->stats.temperature.min, -12.0);
        QCOMPARE(p->stats.temperature.max, -3.0);
    }

    void summaryWithoutTemperatures() {
        ImageBuilder b;
        b.calibration(300).recording(18, 1).voltage(12.3, 959).done();
        const auto p = process(b, dutchSettings(0));
        // Without any temperature sample, the mean temperature line reads "geen metingen" instead
        // of a value.
        QCOMPARE(p.line(5), QString("Gemiddelde temperatuur\tgeen metingen"));
        QCOMPARE(p.texts().mid(12, 3), QStringList({"59 seconden", "0 minuten", "0 uren"}));
    }

    // A text that is not a number stops the run before anything changes.
    void badSettingsChangeNothing_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("caption");
        // The field column is cast to FilterField, and the caption must appear in the error
        // message.
        QTest::newRow("empty over") << 0 << ""
                                    << "Overspanning";
        QTest::newRow("minus under") << 1 << "-"
                                     << "Onderspanning";
        QTest::newRow("1,2,3 temp high") << 2 << "1,2,3"
                                         << "Temperatuur bovengrens";
        QTest::newRow("point in dutch filter") << 4 << "1.5"
                                               << "Tijdfilter spanning";
        QTest::newRow("letters temp filter") << 5 << "vijf"
                                             << "Tijdfilter temperatuur";
    }
    void badSettingsChangeNothing() {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, caption);
        ImageBuilder b = minuteRecording();
        b.voltage(12.8, 6).voltage(12.3).done();
        const std::vector<std::uint8_t> image = b.image();
        ProcessingSettings s = dutchSettings();
        DecoderState state;
        ProcessingResult result;
        // The first run must succeed, because its report and its 7 voltage samples (6 + 1) are the
        // baseline that the failing run must leave as they are.
        QVERIFY(!processImage(image.data(), s, state, result));
        const QString before = result.report.plainText();
        s.filterText(FilterField(field)) = text;
        // The same DecoderState and ProcessingResult are reused, so any change made by the failing
        // run would show up in the checks below.
        const auto error = processImage(image.data(), s, state, result);
        QVERIFY(error.has_value());
        QCOMPARE(error->field, std::optional(FilterField(field)));
        QVERIFY2(error->message.contains(caption), qPrintable(error->message));
        QCOMPARE(result.report.plainText(), before);
        QCOMPARE(result.samples.voltageSampleCount, 7);
    }
};

QTEST_GUILESS_MAIN(TestReport)
#include "tst_report.moc"

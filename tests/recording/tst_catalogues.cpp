/*
 * Checks the tables and lookups that translate between the interval lists offered to the user, the
 * command characters sent to the logger, the codes stored in a recording image, the seconds those
 * codes stand for and the Dutch report texts. Voltage and temperature intervals each have a row
 * table indexed by list position, plus functions keyed by image code, and the tests check row by
 * row that both routes agree. Codes outside the tables are tested on their own, because the
 * functions fall back to fixed values for them. The last two slots fix the divisors and words of
 * the time units used in the main window and in the tables.
 */
#include <QTest>

#include "recording/intervals.h"
#include "recording/timeunits.h"

using namespace veltrano;

class TestCatalogues : public QObject {
    Q_OBJECT
private slots:
    // Rows are indexed by list position, which is not the image code: position 0 stores code 18
    // and position 7 stores code 8.
    void voltageRows_data() {
        QTest::addColumn<int>("pos");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("table");
        QTest::addColumn<char>("command");
        QTest::addColumn<int>("code");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("report");
        // The strings are compared exactly, leading and trailing spaces included, as " Snelmeten"
        // and "5 sec " show.
        QTest::newRow("16/sec") << 0 << "16/sec"
                                << "16/sec" << '0' << 18 << 0.0625 << " Snelmeten";
        QTest::newRow("1sec") << 1 << "1sec"
                              << "1 sec" << '1' << 2 << 1.0 << " 1 seconde";
        QTest::newRow("5sec") << 2 << "5sec"
                              << "5 sec " << '2' << 3 << 5.0 << "5 seconden";
        QTest::newRow("10sec") << 3 << "10sec"
                               << "10 sec" << '3' << 4 << 10.0 << "10 seconden";
        QTest::newRow("20sec") << 4 << "20sec"
                               << "20 sec" << '4' << 5 << 20.0 << "20 seconden";
        QTest::newRow("30sec") << 5 << "30sec"
                               << "30 sec" << '5' << 6 << 30.0 << "30 seconden";
        QTest::newRow("1min") << 6 << "1min"
                              << "1 min" << '6' << 7 << 60.0 << "1 minuut";
        QTest::newRow("5min") << 7 << "5min"
                              << "5 min" << '7' << 8 << 300.0 << "5 minuten";
    }
    void voltageRows() {
        QFETCH(int, pos);
        QFETCH(QString, list);
        QFETCH(QString, table);
        QFETCH(char, command);
        QFETCH(int, code);
        QFETCH(double, seconds);
        QFETCH(QString, report);
        // kVoltageIntervals takes the same list position that voltageCommand and voltageListLabels
        // take.
        const auto& row = kVoltageIntervals[std::size_t(pos)];
        QCOMPARE(voltageListLabels().at(pos), list);
        QCOMPARE(QString::fromLatin1(row.tableLabel), table);
        QCOMPARE(voltageCommand(pos), command);
        QCOMPARE(row.imageCode, code);
        // For listed codes the interval word and the start of a recording give the same seconds;
        // otherVoltageCodes shows where the two part.
        QCOMPARE(voltageIntervalWordSeconds(code), seconds);
        QCOMPARE(voltageStartSeconds(code), seconds);
        QCOMPARE(voltageReportText(code), "Spanningmeetinterval\t" + report);
        // Fast mode is the first row in each of its three forms.
        QCOMPARE(isFastRecording(code), pos == 0);
        QCOMPARE(isFastListIndex(pos), pos == 0);
        // isFastInterval is given seconds, not a code: 0.0625 s, a sixteenth of a second, for code
        // 18.
        QCOMPARE(isFastInterval(voltageIntervalWordSeconds(code)), pos == 0);
    }

    // Codes no list offers: the two word kinds read them differently.
    void otherVoltageCodes_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<double>("intervalWordSeconds");
        // Codes 9, 16 and 17 still have their own interval-word seconds of 10, 20 and 30 minutes,
        // while other unlisted codes, including 0, 1 and the 10-bit maximum 1023, fall back to 60
        // s.
        QTest::newRow("9") << 9 << 600.0;
        QTest::newRow("16") << 16 << 1200.0;
        QTest::newRow("17") << 17 << 1800.0;
        QTest::newRow("0") << 0 << 60.0;
        QTest::newRow("1") << 1 << 60.0;
        QTest::newRow("1023") << 1023 << 60.0;
    }
    void otherVoltageCodes() {
        QFETCH(int, code);
        QFETCH(double, intervalWordSeconds);
        QCOMPARE(voltageIntervalWordSeconds(code), intervalWordSeconds);
        // Whatever the code, the start seconds and the report text fall back to one minute here.
        QCOMPARE(voltageStartSeconds(code), 60.0);
        QCOMPARE(voltageReportText(code), QString("Spanningmeetinterval\t1 minuten"));
        QVERIFY(!isFastRecording(code));
        QVERIFY(!isFastInterval(intervalWordSeconds));
    }

    void temperatureRows_data() {
        QTest::addColumn<int>("pos");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("normalLabel");
        QTest::addColumn<QString>("fastLabel");
        QTest::addColumn<QString>("table");
        QTest::addColumn<char>("command");
        QTest::addColumn<double>("normal");
        QTest::addColumn<double>("fast");
        QTest::addColumn<QString>("normalReport");
        QTest::addColumn<QString>("fastReport");
        // Each temperature row has a normal and a fast interval, the fast one a sixteenth of the
        // normal: 30 s gives 1.875 s and 30 min gives 112.5 s.
        QTest::newRow("30sec") << 0 << 1 << "30sec"
                               << "1,875/sec"
                               << "30 sec" << ';' << 30.0 << 1.875 << "30 seconden"
                               << "1.875 seconden";
        QTest::newRow("1min") << 1 << 2 << "1min"
                              << "0,9375/sec"
                              << "1 min" << '<' << 60.0 << 3.75 << "1 minuut"
                              << "3.75 seconden";
        QTest::newRow("5min") << 2 << 3 << "5min"
                              << "0.1875/sec"
                              << "5 min" << '=' << 300.0 << 18.75 << "5 minuten"
                              << "18.75 seconden";
        QTest::newRow("10min") << 3 << 4 << "10min"
                               << "0,09375/sec"
                               << "10 min" << '8' << 600.0 << 37.5 << "10 minuten"
                               << "37.5 seconden";
        QTest::newRow("20min") << 4 << 5 << "20min"
                               << "0,046875/sec"
                               << "20 min" << '>' << 1200.0 << 75.0 << "20 minuten"
                               << "75 seconden";
        QTest::newRow("30min") << 5 << 6 << "30min"
                               << "0,03125/sec"
                               << "30 min" << '?' << 1800.0 << 112.5 << "30 minuten"
                               << "112.5 seconden";
        // Position -1 marks codes with no row; codes 0 and 7 fall back to the 5-minute values, 300
        // s normal and 18.75 s fast.
        QTest::newRow("other code 0") << -1 << 0 << ""
                                      << ""
                                      << "" << '\0' << 300.0 << 18.75 << "5 minuten"
                                      << "18.75 seconden";
        QTest::newRow("other code 7") << -1 << 7 << ""
                                      << ""
                                      << "" << '\0' << 300.0 << 18.75 << "5 minuten"
                                      << "18.75 seconden";
    }
    void temperatureRows() {
        QFETCH(int, pos);
        QFETCH(int, code);
        QFETCH(QString, normalLabel);
        QFETCH(QString, fastLabel);
        QFETCH(QString, table);
        QFETCH(char, command);
        QFETCH(double, normal);
        QFETCH(double, fast);
        QFETCH(QString, normalReport);
        QFETCH(QString, fastReport);
        // Table checks run only for listed rows; the seconds and report texts below run for every
        // code.
        if (pos >= 0) {
            const auto& row = kTemperatureIntervals[std::size_t(pos)];
            QCOMPARE(row.imageCode, code);
            QCOMPARE(temperatureListLabels(false).at(pos), normalLabel);
            QCOMPARE(temperatureListLabels(true).at(pos), fastLabel);
            QCOMPARE(QString::fromLatin1(row.tableLabel), table);
            QCOMPARE(temperatureCommand(pos), command);
            // The factor of 16 is checked on the row itself, not only through temperatureSeconds.
            QCOMPARE(row.fastSeconds * 16, row.normalSeconds);
        }
        QCOMPARE(temperatureSeconds(code, false), normal);
        QCOMPARE(temperatureSeconds(code, true), fast);
        // The fast report texts use a decimal point whatever separator the list labels use.
        QCOMPARE(temperatureReportText(code, false), "Temperatuurmeetinterval\t" + normalReport);
        QCOMPARE(temperatureReportText(code, true), "Temperatuurmeetinterval\t" + fastReport);
    }

    void mainWindowTimeUnits_data() {
        QTest::addColumn<int>("pos");
        QTest::addColumn<int>("divisor");
        QTest::addColumn<QString>("singular");
        QTest::addColumn<QString>("plural");
        // The divisor is the number of seconds in one unit: 60 for a minute, 3600 for an hour,
        // 86400 for a day and 604800 for a week.
        QTest::newRow("0") << 0 << 1 << "seconde"
                           << "seconden";
        QTest::newRow("1") << 1 << 60 << "minuut"
                           << "minuten";
        QTest::newRow("2") << 2 << 3600 << "uur"
                           << "uren";
        QTest::newRow("3") << 3 << 86400 << "dag"
                           << "dagen";
        QTest::newRow("4") << 4 << 604800 << "week"
                           << "weken";
    }
    void mainWindowTimeUnits() {
        QFETCH(int, pos);
        QFETCH(int, divisor);
        QFETCH(QString, singular);
        QFETCH(QString, plural);
        const auto& u = kTimeUnits[std::size_t(pos)];
        QCOMPARE(u.divisor, divisor);
        QCOMPARE(QString(u.singular), singular);
        QCOMPARE(QString(u.plural), plural);
    }

    void tableTimeUnits_data() {
        QTest::addColumn<int>("pos");
        QTest::addColumn<QString>("word");
        QTest::addColumn<double>("seconds");
        QTest::newRow("0") << 0 << "seconden" << 1.0;
        QTest::newRow("1") << 1 << "minuten" << 60.0;
        QTest::newRow("2") << 2 << "uren" << 3600.0;
        QTest::newRow("3") << 3 << "dagen" << 86400.0;
        QTest::newRow("4") << 4 << "weken" << 604800.0;
        // The table units have a sixth entry beyond the main window's five; a year counts as 52
        // weeks, 52 × 604800 = 31449600 s, not 365 days.
        QTest::newRow("jaren is 52 weeks") << 5 << "jaren" << 52 * 604800.0;
    }
    void tableTimeUnits() {
        QFETCH(int, pos);
        QFETCH(QString, word);
        QFETCH(double, seconds);
        QCOMPARE(QString(kTableTimeUnits[std::size_t(pos)].plural), word);
        QCOMPARE(kTableTimeUnits[std::size_t(pos)].seconds, seconds);
    }
};

// Runs without a GUI application, since none of these lookups needs widgets.
QTEST_GUILESS_MAIN(TestCatalogues)
#include "tst_catalogues.moc"

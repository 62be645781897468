/*
 * Drives a LinkController against one end of a raw pseudo-terminal: the test reads the bytes the
 * controller sends from the other end and writes replies back, so the link is exercised without a
 * serial device. Each slot builds its own MemoryImage, device finder and RecordingWindow, whose
 * log records every confirm, info and progress call in order. A fresh pty is opened before each
 * slot and closed after it, so bytes left over from one slot never reach the next. Replies come
 * either from a sim::SimulatedLogger fed byte by byte or from a ServedLogger that answers on the
 * master end by itself.
 */
#include <cstring>

#include <QTest>
#include <poll.h>
#include <unistd.h>

#include "link/linkcontroller.h"
#include "link/linktexts.h"
#include "linkfixture.h"
#include "recordingwindow.h"

using namespace veltrano;
using namespace veltrano::testing;

namespace {
using NoDevices = ListedDevices;

} // namespace

class TestWire : public QObject {
    Q_OBJECT
    int master = -1;
    // Name of the pty's other end as left by sim::openRawPty; this is the path LinkController
    // opens, and connectFailures expects it to start with /dev/.
    std::string path;

private slots:
    void init() {
        master = sim::openRawPty(path);
        QVERIFY(master >= 0);
    }
    void cleanup() { ::close(master); }

    // The interval transaction's bytes, as the simulated logger reads and answers them.
    void intervalBytes_data() {
        QTest::addColumn<int>("voltageIndex");
        QTest::addColumn<int>("temperatureIndex");
        QTest::addColumn<QByteArray>("wire");
        QTest::addColumn<int>("voltageCode");
        QTest::addColumn<int>("temperatureCode");
        // Each row pairs list indices with the five bytes the controller must send and the codes
        // the logger then stores; index and code differ, e.g. voltage index 7 stores code 8 and
        // index 0 stores code 18.
        QTest::newRow("5min and 30min") << 7 << 5 << QByteArray("\x21\x37\x22\x3F\x28") << 8 << 6;
        QTest::newRow("16/sec and 10min")
            << 0 << 3 << QByteArray("\x21\x30\x22\x38\x28") << 18 << 4;
        QTest::newRow("1sec and 30sec") << 1 << 0 << QByteArray("\x21\x31\x22\x3B\x28") << 2 << 1;
    }
    void intervalBytes() {
        QFETCH(int, voltageIndex);
        QFETCH(int, temperatureIndex);
        QFETCH(QByteArray, wire);
        QFETCH(int, voltageCode);
        QFETCH(int, temperatureCode);

        MemoryImage image;
        NoDevices finder;
        RecordingWindow window;
        LinkController link(image, finder, window);
        // The port is opened directly, because the finder here lists no devices.
        QVERIFY(link.link().open(QString::fromStdString(path)));

        // The window answers the confirm with yes here, so setIntervals sends and leaves all three
        // receiver flags set until the logger's answer arrives.
        QVERIFY(link.setIntervals(voltageIndex, temperatureIndex));
        // The bytes must match the row exactly and in order.
        QCOMPARE(readWire(master, 5), wire);
        QVERIFY(link.receiver().awaitingConfigurationStart());
        QVERIFY(link.receiver().awaitingEraseAnswer());
        QVERIFY(link.receiver().awaitingIntervalAnswer());

        // The simulated logger reads the same bytes and answers.
        sim::SimulatedLogger logger(sim::defaultRecording(), 2, 1);
        std::string reply;
        for (char c : wire) {
            // Replies are collected in byte order; an erase step runs the logger's erase first and
            // takes its reply from finishErase instead of step.text.
            const auto step = logger.feed(std::uint8_t(c));
            reply += step.action == sim::SimulatedLogger::Action::EraseThenReply
                         ? logger.finishErase()
                         : step.text;
        }
        QCOMPARE(logger.voltageCode(), voltageCode);
        QCOMPARE(logger.temperatureCode(), temperatureCode);
        // One write hands the whole reply to the controller; a short write fails the test rather
        // than leaving part unsent.
        QCOMPARE(::write(master, reply.data(), reply.size()), ssize_t(reply.size()));
        // QTRY_VERIFY spins the event loop until the receiver has read the reply from the pty.
        QTRY_VERIFY(window.log.contains("info:" + linktext::IntervalsDone()));
        // The exact log fixes the order: the confirm, erase start, a notice, erase end, and only
        // then the intervals message.
        QCOMPARE(window.log,
                 (QStringList{"confirm:" + linktext::IntervalsQuestion(), "eraseStarted", "notice",
                              "eraseFinished", "info:" + linktext::IntervalsDone()}));
        QVERIFY(!link.receiver().awaitingEraseAnswer() &&
                !link.receiver().awaitingConfigurationStart() &&
                !link.receiver().awaitingIntervalAnswer());
        // The next download starts a recording with the new codes.
        const sim::Bytes& m = logger.memory();
        // Worked layout: m[2] holds 3 in its upper six bits and the voltage code's top two bits in
        // its lower two, and m[3] holds the code's low eight bits, so code 8 gives m[2] = 12 and
        // m[3] = 8; m[4] and m[5] hold the temperature code the same way.
        QVERIFY(m.size() >= 10);
        QCOMPARE(int(m[2]) >> 2, 3);
        QCOMPARE(((int(m[2]) & 3) << 8) | m[3], voltageCode);
        QCOMPARE(((int(m[4]) & 3) << 8) | m[5], temperatureCode);
    }

    void cancelledIntervalsSendNothing() {
        MemoryImage image;
        NoDevices finder;
        RecordingWindow window;
        // With the confirm answered no, setIntervals must return false and send nothing.
        window.answer = false;
        LinkController link(image, finder, window);
        QVERIFY(link.link().open(QString::fromStdString(path)));
        QVERIFY(!link.setIntervals(7, 5));
        QCOMPARE(window.log, (QStringList{"confirm:" + linktext::IntervalsQuestion(),
                                          "info:" + linktext::IntervalsCancelled()}));
        QVERIFY(!link.receiver().awaitingConfigurationStart());
        // An empty read shows that no byte reached the pty after the refusal.
        QCOMPARE(readWire(master, 1), QByteArray());
    }

    // Commands on a closed port: the window says so and nothing is left waiting, except
    // the configuration flag, which is set before the first send.
    void closedPort() {
        MemoryImage image;
        NoDevices finder;
        RecordingWindow window;
        LinkController link(image, finder, window);

        // erase still asks first and only then finds the port closed.
        link.erase();
        QCOMPARE(window.log, (QStringList{"confirm:" + linktext::EraseQuestion(),
                                          "info:" + linktext::NotConnected()}));
        QVERIFY(!link.receiver().awaitingEraseAnswer());

        window.log.clear();
        QVERIFY(!link.setIntervals(1, 0));
        QCOMPARE(window.log.last(), "info:" + linktext::NotConnected());
        QVERIFY(!window.log.contains("eraseStarted"));
        QVERIFY(link.receiver().awaitingConfigurationStart());
        QVERIFY(!link.receiver().awaitingEraseAnswer());

        window.log.clear();
        // With no devices listed and no port open, connecting only reports that nothing is
        // connected.
        link.connectLogger();
        QCOMPARE(window.log, QStringList{"info:" + linktext::NotConnected()});
    }

    // A port that will not open: the window says why and keeps the port found before.
    void connectFailures_data() {
        QTest::addColumn<QStringList>("ports");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<bool>("open");
        // The directory does not exist, so opening this port always fails; the system's reason
        // follows the prefix, hence startsWith below.
        const QString bad = QStringLiteral("/nonexistent/ttyACM9");
        const QString why = QStringLiteral("info:Kan poort /nonexistent/ttyACM9 niet openen: ");
        QTest::newRow("only device fails") << QStringList{bad} << QStringList{why} << false;
        // Devices are tried in order and the first failure stops the attempt while keeping a port
        // already opened; a failing first device leaves the pty untried and the link closed.
        QTest::newRow("second fails, first kept")
            << QStringList{"pty", bad} << QStringList{"connected", why} << true;
        QTest::newRow("first fails, second never tried")
            << QStringList{bad, "pty"} << QStringList{why} << false;
    }
    void connectFailures() {
        QFETCH(QStringList, ports);
        QFETCH(QStringList, calls);
        QFETCH(bool, open);
        MemoryImage image;
        ListedDevices finder;
        for (const QString& p : ports)
            finder.devices.append(
                {QStringLiteral("QLO01"), p == "pty" ? QString::fromStdString(path) : p});
        RecordingWindow window;
        LinkController link(image, finder, window);
        link.connectLogger();
        QCOMPARE(window.log.size(), calls.size());
        for (int i = 0; i < calls.size(); ++i)
            QVERIFY2(window.log[i].startsWith(calls[i]), qPrintable(window.log[i]));
        QCOMPARE(link.link().isOpen(), open);
        if (open)
            QCOMPARE(QStringLiteral("/dev/") + link.link().portName(),
                     QString::fromStdString(path));
    }

    // A download from the simulated logger over a plain pty: the memory, then "DONE".
    void downloadFromSimulator() {
        const sim::Bytes memory = sim::defaultRecording();
        ServedLogger served(memory, master, std::chrono::milliseconds(10));
        MemoryImage image;
        NoDevices finder;
        RecordingWindow window;
        LinkController link(image, finder, window);
        QVERIFY(link.link().open(QString::fromStdString(path)));
        link.startDownload();
        QTRY_VERIFY(window.log.contains("complete"));
        QCOMPARE(window.log, (QStringList{"downloadStarting", "complete"}));
        // The receiver stores the whole memory plus the four bytes of "DONE".
        QCOMPARE(std::size_t(link.receiver().storedBytes()), memory.size() + 4);
        QVERIFY(std::memcmp(image.data(), memory.data(), memory.size()) == 0);
        // Comparing six bytes also expects the two bytes after "DONE" to be zero, so nothing past
        // the stored count was written.
        QVERIFY(std::memcmp(image.data() + memory.size(), "DONE\0\0", 6) == 0);
    }
};

// Runs without a GUI application; the event loop that QTRY_VERIFY spins is still there.
QTEST_GUILESS_MAIN(TestWire)
#include "tst_wire.moc"

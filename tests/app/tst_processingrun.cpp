// ProcessingRun on its own: what it tells of the last finished run while the next one is on
// its way.
#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include "app/processingrun.h"
#include "heldwork.h"

using namespace veltrano;
using namespace veltrano::testing;

class TestProcessingRun : public QObject {
    Q_OBJECT

private slots:
    // outcome() tells the last finished run at every moment of the next one, as result()
    // does: never the next run's before it is over, and never half of it. The worker's end
    // comes through the event loop; until then the run is in progress, also when the worker
    // itself is done.
    void outcomeStaysTheLastFinishedRun() {
        HeldRuns held;
        const ProcessingRun::ProcessFunction heldRun = held.function();
        int started = 0;
        ProcessingRun run([&](const std::uint8_t* image, const ProcessingSettings& settings,
                              DecoderState& decoder, ProcessingResult& result,
                              const ProgressCallback& progress,
                              const std::function<bool()>& stopRequested) {
            // Only the second run reads `started` after the first one has been joined.
            const int number = ++started;
            heldRun(image, settings, decoder, result, progress, stopRequested);
            return std::optional<SettingsError>(
                SettingsError{std::nullopt, QStringLiteral("run %1 of the window").arg(number)});
        });
        const MemoryImage image;
        const ReportStyle style;
        QSignalSpy finished(&run, &ProcessingRun::finished);

        QVERIFY(run.start(image, ProcessingSettings::defaults(), DecoderState(), style));
        QVERIFY(finished.wait(20000));
        const QString first = QStringLiteral("run 1 of the window");
        QCOMPARE(run.outcome().failure, first);

        held.hold();
        QVERIFY(run.start(image, ProcessingSettings::defaults(), DecoderState(), style));
        QCOMPARE(run.outcome().failure, first);
        held.release();
        // The worker ends now, without the event loop turning: the run stays in progress.
        const QDeadlineTimer meanwhile(300);
        while (!meanwhile.hasExpired()) {
            QVERIFY(run.running());
            QCOMPARE(run.outcome().failure, first);
            QThread::msleep(2);
        }
        QVERIFY(finished.wait(20000));
        QCOMPARE(run.outcome().failure, QStringLiteral("run 2 of the window"));
        QVERIFY(!run.running());
    }
};

QTEST_MAIN(TestProcessingRun)
#include "tst_processingrun.moc"

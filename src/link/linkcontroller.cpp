/*
 * Turns the main window's link actions into calls on a LoggerLink and reports each step back
 * through LinkWindow. As the sink the link is built with, it relays the receiver's progress,
 * completion, overflow and erase answers to the window. Two single-shot timers guard the waits:
 * silenceWatch_ for a download that stays silent, and answerWatch_ for an erase or interval
 * setting whose answer does not come. Disconnecting, losing the device and both timers end in
 * breakOff, endDownload or endConversation. These stop the timer, reset the receiver and return
 * the text to show.
 */
#include "linkcontroller.h"

#include <QLocale>

#include "link/linktexts.h"
#include "recording/intervals.h"

namespace veltrano {

LinkController::LinkController(MemoryImage& image, const DeviceFinder& finder, LinkWindow& window,
                               LinkTimeouts timeouts, QObject* parent)
    : QObject(parent), finder_(finder), window_(window), link_(image, *this),
      downloadSilence_(timeouts.downloadSilence), answerWait_(timeouts.answerWait) {
    // An unplugged device arrives as deviceLost; onDeviceLost breaks off whatever is running and
    // closes the port.
    connect(&link_, &LoggerLink::deviceLost, this, &LinkController::onDeviceLost);
    // Single-shot: checkDownloadSilence re-arms silenceWatch_ itself with the time still left.
    silenceWatch_.setSingleShot(true);
    answerWatch_.setSingleShot(true);
    answerWatch_.setTimerType(Qt::PreciseTimer); // a coarse one may end the wait early
    connect(&silenceWatch_, &QTimer::timeout, this, &LinkController::checkDownloadSilence);
    connect(&answerWatch_, &QTimer::timeout, this, &LinkController::answerOverdue);
}

void LinkController::connectLogger() {
    const QList<FoundDevice> devices = finder_.findLoggers();
    if (devices.isEmpty()) {
        window_.information(linktext::NotConnected());
        return;
    }
    QString opened;
    // Each successful open replaces the port opened before, so after the loop only the last device
    // found is open.
    for (const FoundDevice& device : devices) {
        if (!link_.open(device.portName)) {
            window_.information(
                linktext::PortOpenFailed().arg(device.portName, link_.errorString()));
            // Opening closed the port found before; keep that one rather than a dead state.
            if (!opened.isEmpty() && !link_.open(opened))
                window_.showDisconnected();
            return;
        }
        // Remembered so that a later failed open can reopen this port.
        opened = device.portName;
        window_.showConnected();
    }
}

void LinkController::disconnectLogger() {
    const QStringList told = breakOff();
    window_.showDisconnected();
    link_.close();
    for (const QString& text : told)
        window_.information(text);
}

QStringList LinkController::breakOff() {
    // Download and conversation are checked separately, and each adds at most one text, so told
    // holds zero to two entries.
    QStringList told;
    if (receiver().downloading())
        told << endDownload();
    if (receiver().awaitingEraseAnswer())
        told << (endConversation() ? linktext::IntervalsBrokenOff() : linktext::EraseBrokenOff());
    // A "Gelu" of an interval setting that never got as far as its erase belongs to nothing
    // after this.
    receiver().endConversation();
    return told;
}

QString LinkController::endDownload() {
    silenceWatch_.stop();
    Receiver& r = receiver();
    r.abortDownload();
    window_.downloadBrokenOff();
    // The count is read after abortDownload, and QLocale() groups it the way the default locale
    // writes numbers.
    return linktext::DownloadBrokenOff().arg(QLocale().toString(r.storedBytes()));
}

bool LinkController::endConversation() {
    answerWatch_.stop();
    // Taken before the receiver's endConversation, so it describes the conversation being ended;
    // the caller uses it to choose between the interval and erase wording.
    const bool intervals = receiver().awaitingIntervalAnswer();
    receiver().endConversation();
    window_.conversationBrokenOff();
    return intervals;
}

void LinkController::checkDownloadSilence() {
    if (!receiver().downloading())
        return;
    using namespace std::chrono;
    // Silence counts from the later of the "#" send time and the last byte received. Example with
    // downloadSilence_ at 10 000 ms: a last byte 7 400 ms ago gives silent = 7 400 ms, so the
    // watch is re-armed for 2 600 ms. At 10 000 ms or more with no read running, the download is
    // broken off.
    const auto silent = steady_clock::now() - std::max(downloadSent_, link_.lastReceived());
    if (link_.receiving() || silent < downloadSilence_) {
        const auto left =
            link_.receiving() ? downloadSilence_ : ceil<milliseconds>(downloadSilence_ - silent);
        silenceWatch_.start(std::max(left, milliseconds(1)));
        return;
    }
    window_.information(endDownload());
}

void LinkController::answerOverdue() {
    // A timeout that fires when no erase answer is awaited any more is ignored.
    if (!receiver().awaitingEraseAnswer())
        return;
    window_.information(endConversation() ? linktext::IntervalsNoAnswer()
                                          : linktext::EraseNoAnswer());
}

void LinkController::startDownload() {
    // Checked first: a download clears the image.
    if (!link_.isOpen()) {
        window_.information(linktext::NotConnected());
        return;
    }
    // Per LinkWindow, downloadStarting must come before link_.startDownload clears the image and
    // sends "#".
    window_.downloadStarting();
    if (!link_.startDownload()) {
        // The window already heard downloadStarting, so a failed send is reported to it as a
        // broken-off download.
        receiver().abortDownload();
        window_.downloadBrokenOff();
        window_.information(linktext::NotConnected());
        return;
    }
    // The silence measurement starts here until the first byte arrives.
    downloadSent_ = std::chrono::steady_clock::now();
    silenceWatch_.start(downloadSilence_);
}

void LinkController::downloadComplete() {
    silenceWatch_.stop();
    window_.downloadComplete();
}

void LinkController::erase() {
    if (!window_.confirm(linktext::EraseQuestion()))
        return;
    if (!link_.send(QByteArrayView(&command::Erase, 1))) {
        window_.information(linktext::NotConnected());
        return;
    }
    // false marks a plain erase rather than an interval setting, both for the window and for the
    // receiver's awaited answer.
    window_.eraseStarted(false);
    receiver().awaitEraseAnswer(false);
    answerWatch_.start(answerWait_);
}

bool LinkController::setIntervals(int voltageIndex, int temperatureIndex) {
    // An index outside either interval table returns false without asking the user.
    if (voltageIndex < 0 || voltageIndex >= int(kVoltageIntervals.size()) || temperatureIndex < 0 ||
        temperatureIndex >= int(kTemperatureIntervals.size()))
        return false;
    if (!window_.confirm(linktext::IntervalsQuestion())) {
        window_.information(linktext::IntervalsCancelled());
        return false;
    }
    receiver().awaitConfigurationStart();
    // Each interval command is followed by the byte for its chosen list position; the erase goes
    // as a separate one-byte send.
    const char intervals[4] = {command::VoltageInterval, voltageCommand(voltageIndex),
                               command::TemperatureInterval, temperatureCommand(temperatureIndex)};
    // A failure leaves the "Gelu" awaited: a later one still shows the notice.
    if (!link_.send(QByteArrayView(intervals, 4)) ||
        !link_.send(QByteArrayView(&command::Erase, 1))) {
        window_.information(linktext::NotConnected());
        return false;
    }
    window_.eraseStarted(true);
    receiver().awaitEraseAnswer(true);
    answerWatch_.start(answerWait_);
    return true;
}

void LinkController::tellAfterRead(const QString& text) {
    // Qt::QueuedConnection defers the box to the event loop, so it appears after the current read
    // has returned; text is captured by value for that later call.
    QMetaObject::invokeMethod(
        this, [this, text] { window_.information(text); }, Qt::QueuedConnection);
}

void LinkController::eraseFinished(bool intervalsSet) {
    answerWatch_.stop();
    window_.eraseFinished();
    tellAfterRead(intervalsSet ? linktext::IntervalsDone() : linktext::EraseDone());
}

void LinkController::downloadOverflow() {
    tellAfterRead(linktext::DownloadTooLong());
}

void LinkController::onDeviceLost() {
    // Same order as disconnectLogger: break off, show disconnected, close the port, then tell the
    // user.
    QStringList told = breakOff();
    window_.showDisconnected();
    link_.close();
    // One message: what was broken off says enough.
    if (told.isEmpty())
        told << linktext::NotConnected();
    for (const QString& text : told)
        window_.information(text);
}

} // namespace veltrano

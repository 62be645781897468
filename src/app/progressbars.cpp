#include "progressbars.h"

#include <algorithm>
#include <utility>

#include <QProgressBar>
#include <QTimer>

#include "link/linkcontroller.h"

namespace veltrano {

namespace {

constexpr int kRunOutStepMs = 20;
constexpr int kEraseTickMs = 2100;

// The program's pace: a timer that runs only while a bar runs out.
class TimerPacing final : public BarPacing {
public:
    explicit TimerPacing(QObject* parent) : BarPacing(parent) {
        timer_.setInterval(kRunOutStepMs);
        connect(&timer_, &QTimer::timeout, this, &BarPacing::paced);
    }
    void start() override { timer_.start(); }
    void stop() override { timer_.stop(); }

private:
    QTimer timer_;
};

// One step of a bar that runs out: shown while its work runs; once it has finished, up to
// 100 one step at a time, then hidden.
void stepBar(QProgressBar& bar, bool finished) {
    if (!finished)
        bar.show();
    else if (bar.value() >= 100)
        bar.hide();
    else
        bar.setValue(bar.value() + 1);
}

void advance(QProgressBar& bar) {
    bar.setValue(std::min(100, bar.value() + 1));
}

} // namespace

ProgressBars::ProgressBars(QProgressBar* download, QProgressBar* erase, QProgressBar* processing,
                           QProgressBar* exporting, BarPacing* pacing, QObject* parent)
    : QObject(parent), download_(download), erase_(erase), processing_(processing),
      export_(exporting), pacing_(pacing ? pacing : new TimerPacing(this)),
      eraseTicker_(new QTimer(this)) {
    connect(pacing_, &BarPacing::paced, this, &ProgressBars::runOut);
    eraseTicker_->setInterval(kEraseTickMs);
    connect(eraseTicker_, &QTimer::timeout, this, &ProgressBars::advanceErase);
    // The bars stand full until their work starts; the download bar shows from the start.
    download_->setValue(100);
    processing_->setValue(100);
    processing_->hide();
}

void ProgressBars::apply(const ControlStates& c) {
    const ControlStates before = std::exchange(states_, c);
    if (c.downloadRunning && !before.downloadRunning)
        download_->setValue(0);
    if (c.processingRunning && !before.processingRunning)
        processing_->setValue(0);
    if (c.eraseBar && !before.eraseBar) {
        erase_->setValue(0);
        eraseTicker_->start();
    } else if (!c.eraseBar) {
        eraseTicker_->stop();
    }
    if (c.downloadRunning)
        download_->show();
    if (c.processingRunning)
        processing_->show();
    erase_->setVisible(c.eraseBar);
    erase_->setEnabled(c.eraseBar);
    export_->setVisible(c.exportBar);
    if (!c.exportBar)
        export_->setValue(0);
    // A bar whose work has ended runs out; the pace runs only meanwhile.
    const bool toRunOut = (!c.downloadRunning && !download_->isHidden()) ||
                          (!c.processingRunning && !processing_->isHidden());
    if (toRunOut && !halted_)
        pacing_->start();
}

void ProgressBars::halt() {
    halted_ = true;
    pacing_->stop();
    eraseTicker_->stop();
}

void ProgressBars::runOut() {
    const bool downloaded = !states_.downloadRunning;
    const bool processed = !states_.processingRunning;
    stepBar(*download_, downloaded);
    stepBar(*processing_, processed);
    if (!(downloaded && !download_->isHidden()) && !(processed && !processing_->isHidden()))
        pacing_->stop();
}

void ProgressBars::stepDownload() {
    advance(*download_);
}

void ProgressBars::dropDownload() {
    download_->setValue(100);
    download_->hide();
}

void ProgressBars::stepProcessing() {
    advance(*processing_);
}

void ProgressBars::showExportProgress(int percent) {
    export_->setValue(percent);
}

void ProgressBars::advanceErase() {
    erase_->setValue(LinkController::nextErasePosition(erase_->value()));
}

} // namespace veltrano

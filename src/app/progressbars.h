#pragma once

#include <QObject>

#include "windowstate.h"

class QProgressBar;
class QTimer;

namespace veltrano {

// Paces the bars that run out after their work: paced() comes at every step from start() to
// stop(). In the program a timer of 20 ms; tests step the bars by hand.
class BarPacing : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Starting again while running changes nothing but the time to the next step.
    virtual void start() = 0;
    virtual void stop() = 0;

signals:
    void paced();
};

// The four progress bars over the chart, in one place. Which of them shows follows the
// window's state (applied with apply()); how far each stands follows its work's progress
// reports; a download or a run that has ended runs its bar out to 100, a step at each pace,
// and then hides it.
class ProgressBars : public QObject {
    Q_OBJECT
public:
    // Without `pacing` the bars step at a timer of their own.
    ProgressBars(QProgressBar* download, QProgressBar* erase, QProgressBar* processing,
                 QProgressBar* exporting, BarPacing* pacing, QObject* parent = nullptr);

    // Shows and hides the bars as the window's state says; a bar whose work starts begins at 0.
    void apply(const ControlStates& states);
    // The window closes: no bar runs out any more.
    void halt();

public slots:
    // One step of the download, as the link reports it.
    void stepDownload();
    // A download broken off, or the logger disconnected: its bar goes at once, nothing was
    // completed.
    void dropDownload();
    // One report of the run (every 85,000 image words).
    void stepProcessing();
    void showExportProgress(int percent);

private:
    // One step of the bars that run out.
    void runOut();
    // Advances the erase bar while the logger erases: it reports nothing until it is done.
    void advanceErase();

    QProgressBar* download_;
    QProgressBar* erase_; // erase and interval setting
    QProgressBar* processing_;
    QProgressBar* export_;
    BarPacing* pacing_;
    QTimer* eraseTicker_;
    ControlStates states_;
    bool halted_ = false;
};

} // namespace veltrano

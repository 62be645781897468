/*
 * Runs one Job at a time on a BackgroundJob, sharing the atomic `cancel_` and `percent_` and the
 * `result_` slot with the worker. BackgroundJob's done signal leads to jobDone(), which moves
 * `result_` into `outcome_` and emits finished().
 */
#include "exportrun.h"

#include <exception>
#include <new>
#include <utility>

namespace veltrano {

ExportRun::ExportRun(BeforeJob beforeJob, QObject* parent)
    : QObject(parent), beforeJob_(std::move(beforeJob)) {
    connect(&job_, &BackgroundJob::done, this, &ExportRun::jobDone);
}

ExportRun::~ExportRun() {
    cancel_ = true;
    // The job's lambdas capture `this`, so the destructor waits for them to end.
    job_.wait();
}

bool ExportRun::start(const QString& path, Job job) {
    if (running())
        return false;
    cancel_ = false;
    percent_ = 0;
    job_.start([this, path, job = std::move(job)] {
        WriteControl control;
        control.cancelled = [this] { return bool(cancel_); };
        control.progressed = [this](double share) {
            const int percent = int(share * 100);
            // exchange stores every share but emits only on a rise: going from 30 to 50 emits 50.
            // The emit is queued to this object's thread.
            if (percent > percent_.exchange(percent))
                QMetaObject::invokeMethod(
                    this, [this, percent] { emit progressed(percent); }, Qt::QueuedConnection);
        };
        if (beforeJob_)
            beforeJob_(control);
        // What went wrong where the job could not say it itself; the old file stays.
        try {
            // A cancel that came before or during beforeJob skips the job entirely.
            result_ = control.stopRequested() ? std::optional(writeCancelledText()) : job(control);
        } catch (const std::bad_alloc&) {
            result_ = cannotSave(path, tr("te weinig geheugen"));
        } catch (const std::exception& e) {
            result_ = cannotSave(path, QString::fromLocal8Bit(e.what()));
        }
    });
    return true;
}

void ExportRun::cancel() {
    cancel_ = true;
}

void ExportRun::cancelAndWait() {
    if (!running())
        return;
    cancel_ = true;
    job_.wait();
    jobDone();
}

void ExportRun::jobDone() {
    // A file written to the end counts as written, even when the cancel came late.
    outcome_.error = std::exchange(result_, std::nullopt);
    // Only an error together with a cancel counts as cancelled; that error is then dropped.
    outcome_.cancelled = cancel_ && outcome_.error;
    if (outcome_.cancelled)
        outcome_.error.reset();
    emit finished();
}

} // namespace veltrano

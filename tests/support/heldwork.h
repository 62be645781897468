#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <utility>

#include <QSemaphore>

#include "analysis/processing.h"
#include "app/exportrun.h"
#include "app/processingrun.h"
#include "app/progressbars.h"

namespace veltrano::testing {

// Where work waits while a test holds it. Work that comes to the gate while it is held waits
// until release() or the next hold(), or until the work is to stop.
class Gate {
public:
    ~Gate() { release(); }

    void hold() { open(shared_->replace(std::make_shared<QSemaphore>())); }
    void release() { open(shared_->replace(nullptr)); }

protected:
    // What the window's worker threads and the test share.
    struct Shared {
        std::mutex mutex;
        std::shared_ptr<QSemaphore> closed;

        std::shared_ptr<QSemaphore> replace(std::shared_ptr<QSemaphore> gate) {
            const std::lock_guard lock(mutex);
            return std::exchange(closed, std::move(gate));
        }
        // On a worker.
        void pass(const std::function<bool()>& stop) {
            std::shared_ptr<QSemaphore> gate;
            {
                const std::lock_guard lock(mutex);
                gate = closed;
            }
            while (gate && !gate->tryAcquire(1, 5) && !stop()) {
            }
        }
    };
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();

private:
    static void open(const std::shared_ptr<QSemaphore>& gate) {
        if (gate)
            gate->release();
    }
};

// Runs held at their start, for a window made with function() as its processing; it also
// notes the result buffers the runs wrote into.
class HeldRuns : public Gate {
public:
    ProcessingRun::ProcessFunction function() const {
        return [shared = shared_, buffers = buffers_](
                   const std::uint8_t* image, const ProcessingSettings& settings,
                   DecoderState& decoder, ProcessingResult& result,
                   const ProgressCallback& progress, const std::function<bool()>& stopRequested) {
            shared->pass(stopRequested);
            buffers->add(&result);
            return processImage(image, settings, decoder, result, progress);
        };
    }
    // The result buffers the runs have written into so far.
    std::size_t resultBuffers() const { return buffers_->count(); }

private:
    class Buffers {
    public:
        void add(const ProcessingResult* buffer) {
            const std::lock_guard lock(mutex_);
            seen_.insert(buffer);
        }
        std::size_t count() const {
            const std::lock_guard lock(mutex_);
            return seen_.size();
        }

    private:
        mutable std::mutex mutex_;
        std::set<const ProcessingResult*> seen_;
    };
    std::shared_ptr<Buffers> buffers_ = std::make_shared<Buffers>();
};

// Exports held before they write, for a window made with function() as its before-job hook.
class HeldExports : public Gate {
public:
    ExportRun::BeforeJob function() const {
        return [shared = shared_](const WriteControl& control) {
            shared->pass([&control] { return control.stopRequested(); });
        };
    }
};

// Bars that run out only when the test steps them.
class BarsByHand final : public BarPacing {
public:
    void start() override { running_ = true; }
    void stop() override { running_ = false; }
    // One step, whether the window asks for steps or not.
    void step() { emit paced(); }
    // The window asks for steps: a bar is running out.
    bool running() const { return running_; }

private:
    bool running_ = false;
};

} // namespace veltrano::testing

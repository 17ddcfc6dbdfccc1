/*
 * Calls a function periodically on its own thread. Start first ends and joins an earlier worker;
 * Stop sets stopped_ under the mutex and wakes the worker, but does not wait for a tick in
 * progress.
 */
#include "engine/WorkerTimer.h"

#include <utility>

namespace engine {

WorkerTimer::~WorkerTimer() {
    Stop();
    if (worker_.joinable()) worker_.join();
}

void WorkerTimer::Start(std::chrono::milliseconds firstDelay, std::chrono::milliseconds period, Tick tick) {
    Stop();
    if (worker_.joinable()) worker_.join();
    {
        std::lock_guard lock(mutex_);
        stopped_ = false;
    }
    try {
        worker_ = std::thread([this, firstDelay, period, tick = std::move(tick)] { Run(firstDelay, period, tick); });
    } catch (...) {  // no thread to be had: the timer stays stopped
        Stop();
        throw;
    }
}

void WorkerTimer::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    wake_.notify_all();
}

bool WorkerTimer::stopped() const {
    std::lock_guard lock(mutex_);
    return stopped_;
}

void WorkerTimer::Run(std::chrono::milliseconds firstDelay, std::chrono::milliseconds period, const Tick& tick) {
    auto next = std::chrono::steady_clock::now() + firstDelay;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            if (wake_.wait_until(lock, next, [this] { return stopped_; })) return;
        }
        // The next time is counted from the planned one, so tick duration causes no drift. The
        // tick runs without the lock, so it may call Stop.
        next += period;
        tick();
    }
}

}  // namespace engine

#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

// Runs a callback on a worker thread of its own: first `firstDelay` after Start,
// then every `period` after the previous tick began, ticks never overlapping (a
// tick that runs long delays the next). Stop() may be called from inside a tick
// or from any thread; destruction stops the timer and waits for a running tick.
class WorkerTimer {
public:
    using Tick = std::function<void()>;

    WorkerTimer() = default;
    ~WorkerTimer();
    WorkerTimer(const WorkerTimer&) = delete;
    WorkerTimer& operator=(const WorkerTimer&) = delete;

    // Starts ticking; a timer that was started before is stopped (and waited for) first.
    // Throws std::system_error (and stays stopped) where no thread can be made.
    void Start(std::chrono::milliseconds firstDelay, std::chrono::milliseconds period, Tick tick);
    // No tick begins after this returns; a running one finishes.
    void Stop();
    [[nodiscard]] bool stopped() const;

private:
    void Run(std::chrono::milliseconds firstDelay, std::chrono::milliseconds period, const Tick& tick);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stopped_ = true;
    std::thread worker_;
};

}  // namespace engine

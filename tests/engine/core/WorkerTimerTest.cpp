/*
 * Drives a timer whose callback runs on a worker thread and checks its two endings: a stop from
 * inside the callback, and destruction before the first tick.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/WorkerTimer.h"
#include "support/Eventually.h"

namespace {

using namespace std::chrono_literals;

TEST(WorkerTimerTest, TicksOnAWorkerUntilATickStopsIt) {
    engine::WorkerTimer timer;
    std::atomic<int> ticks{0};
    std::atomic<bool> onMainThread{false};
    const auto mainThread = std::this_thread::get_id();
    timer.Start(1ms, 1ms, [&] {
        if (std::this_thread::get_id() == mainThread) onMainThread = true;
        // Stopping from the callback must not deadlock on the worker's own thread.
        if (++ticks == 4) timer.Stop();
    });
    ASSERT_TRUE(testsupport::Eventually([&] { return timer.stopped(); }));
    // Twenty more periods fit in here, so a fifth tick would show in the count.
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(ticks.load(), 4);
    EXPECT_FALSE(onMainThread.load());
}

TEST(WorkerTimerTest, StoppingBeforeTheFirstTickRunsNothing) {
    std::atomic<int> ticks{0};
    {
        engine::WorkerTimer timer;
        timer.Start(std::chrono::hours(1), 1ms, [&] { ++ticks; });
        EXPECT_FALSE(timer.stopped());
    }  // destruction stops it at once, without waiting an hour
    EXPECT_EQ(ticks.load(), 0);
}

}  // namespace

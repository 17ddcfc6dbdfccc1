#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/ResourceLoader.h"
#include "engine/World.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// A poll that takes the main thread for `busy` and then is finished.
ResourceLoader::Poll BusyPoll(std::chrono::microseconds busy, std::vector<int>& polled, int id) {
    return [busy, &polled, id](float, bool) {
        const Clock::time_point until = Clock::now() + busy;
        while (Clock::now() < until) {
        }
        polled.push_back(id);
        return true;
    };
}

TEST(ResourceLoaderSliceTest, PollsPastTheFrameSliceWaitForTheNextFrameInTheirTurn) {
    World world;
    ResourceLoader loader(world);
    std::vector<int> polled;
    const auto longerThanTheSlice = ResourceLoader::kFrameSlice + std::chrono::microseconds(500);
    for (int id = 1; id <= 3; ++id) loader.Submit({}, BusyPoll(longerThanTheSlice, polled, id));

    loader.PollJobs();
    EXPECT_EQ(polled, (std::vector<int>{1})) << "one job a frame at least, and no more past the slice";
    EXPECT_EQ(loader.pendingCount(), 2u);
    loader.PollJobs();
    loader.PollJobs();
    EXPECT_EQ(polled, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(loader.pendingCount(), 0u);
}

TEST(ResourceLoaderSliceTest, QuickPollsShareOneFrame) {
    // A busy machine may take the thread away for longer than a slice in any one
    // frame; it does not in every one of a few.
    constexpr int kTries = 5;
    bool sharedOneFrame = false;
    for (int attempt = 0; attempt < kTries && !sharedOneFrame; ++attempt) {
        World world;
        ResourceLoader loader(world);
        std::vector<int> polled;
        for (int id = 1; id <= 5; ++id) loader.Submit({}, BusyPoll(std::chrono::microseconds(0), polled, id));
        loader.PollJobs();
        sharedOneFrame = polled == std::vector<int>{1, 2, 3, 4, 5};
    }
    EXPECT_TRUE(sharedOneFrame) << "five quick polls never shared one frame in " << kTries << " tries";
}

TEST(ResourceLoaderSliceTest, AStepwisePollMayBuildOnlyUntilTheSliceEnds) {
    World world;
    ResourceLoader loader(world);
    Clock::time_point sliceEnd{};
    Clock::time_point longDeadline{};
    const Clock::time_point start = Clock::now();
    loader.Submit({}, [&](float, bool) {
        sliceEnd = loader.Deadline(std::chrono::hours(1));
        longDeadline = loader.Deadline(std::chrono::microseconds(1));
        return true;
    });
    loader.PollJobs();
    EXPECT_LE(sliceEnd, Clock::now() + ResourceLoader::kFrameSlice);
    EXPECT_GE(sliceEnd, start);
    EXPECT_LT(longDeadline, sliceEnd + std::chrono::microseconds(1)) << "a shorter budget of its own holds";
    // Outside a frame's polls a budget is the budget.
    EXPECT_GT(loader.Deadline(std::chrono::hours(1)), Clock::now() + std::chrono::minutes(59));
}

constexpr float kFrame = 1.0f / 60.0f;

struct JobLog {
    std::thread::id workThread;
    int frameDone = -1;
};

class ResourceLoaderTest : public ::testing::TestWithParam<ResourceLoader::Mode> {
protected:
    // Frames until every job was polled as finished (a worker may take a while; no timing is assumed).
    int RunUntilIdle(ResourceLoader& loader) {
        int frames = 0;
        while (loader.pendingCount() > 0 && frames < 100000) {
            ++frame;
            world.RunFrame(kFrame);
            ++frames;
            if (loader.mode() == ResourceLoader::Mode::WorkerThread) std::this_thread::yield();
        }
        return frames;
    }

    World world;
    int frame = 0;
    const std::thread::id mainThread = std::this_thread::get_id();
};

TEST_P(ResourceLoaderTest, EveryJobRunsOnceAndIsPolledDoneOnTheMainThread) {
    ResourceLoader& loader = ResourceLoader::For(world);
    loader.SetMode(GetParam());
    std::vector<JobLog> logs(3);
    std::atomic<int> runs{0};
    for (JobLog& log : logs) {
        loader.Submit(
            [&log, &runs](std::atomic<float>& progress) {
                log.workThread = std::this_thread::get_id();
                progress = 1.0f;
                ++runs;
            },
            [&log, this](float progress, bool done) {
                EXPECT_EQ(std::this_thread::get_id(), mainThread);
                if (!done) return false;
                EXPECT_EQ(progress, 1.0f);
                log.frameDone = frame;
                return true;
            });
    }
    RunUntilIdle(loader);
    EXPECT_EQ(runs.load(), 3);
    for (const JobLog& log : logs) {
        EXPECT_GE(log.frameDone, 0);
        if (GetParam() == ResourceLoader::Mode::MainThread) {
            EXPECT_EQ(log.workThread, mainThread);
        } else {
            EXPECT_NE(log.workThread, mainThread);
        }
    }
    if (GetParam() == ResourceLoader::Mode::MainThread) {
        // One job's work a frame: the loads spread over frames.
        EXPECT_LT(logs[0].frameDone, logs[1].frameDone);
        EXPECT_LT(logs[1].frameDone, logs[2].frameDone);
    }
}

TEST_P(ResourceLoaderTest, AFailingJobIsLoggedAndStillCountsAsDone) {
    ResourceLoader& loader = ResourceLoader::For(world);
    loader.SetMode(GetParam());
    bool polledDone = false;
    loader.Submit([](std::atomic<float>&) { throw std::runtime_error("no such file"); },
                  [&polledDone](float, bool done) { return polledDone = done; });
    RunUntilIdle(loader);
    EXPECT_TRUE(polledDone);
}

// In lockstep the frame after a submission finds the background work done, however long it took
// (without a worker thread the frame does the work itself rather than wait for it forever).
TEST_P(ResourceLoaderTest, InLockstepTheFirstPollFindsTheWorkDone) {
    ResourceLoader& loader = ResourceLoader::For(world);
    loader.SetMode(GetParam());
    ResourceLoader::SetLockstep(true);
    bool doneAtFirstPoll = false;
    int polls = 0;
    loader.Submit([](std::atomic<float>&) { std::this_thread::sleep_for(std::chrono::milliseconds(50)); },
                  [&](float, bool workDone) {
                      if (polls++ == 0) doneAtFirstPoll = workDone;
                      return workDone;
                  });
    loader.PollJobs();
    ResourceLoader::SetLockstep(false);
    EXPECT_TRUE(doneAtFirstPoll);
    EXPECT_EQ(loader.pendingCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(BothModes, ResourceLoaderTest,
                         ::testing::Values(ResourceLoader::Mode::WorkerThread, ResourceLoader::Mode::MainThread),
                         [](const auto& info) {
                             return info.param == ResourceLoader::Mode::MainThread ? "MainThread" : "WorkerThread";
                         });

TEST(ResourceLoaderSliceTest, InLockstepEveryJobIsPolledEachFrameWhateverTheSlice) {
    World world;
    ResourceLoader loader(world);
    std::vector<int> polled;
    const auto longerThanTheSlice = ResourceLoader::kFrameSlice + std::chrono::microseconds(500);
    for (int id = 1; id <= 3; ++id) loader.Submit({}, BusyPoll(longerThanTheSlice, polled, id));
    ResourceLoader::SetLockstep(true);
    loader.PollJobs();
    ResourceLoader::SetLockstep(false);
    EXPECT_EQ(polled, (std::vector<int>{1, 2, 3})) << "a replay's loads take the frames the recording's took";
}

}  // namespace
}  // namespace engine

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

}  // namespace
}  // namespace engine

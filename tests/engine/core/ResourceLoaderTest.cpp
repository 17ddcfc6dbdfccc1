#include <gtest/gtest.h>

#include <chrono>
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

TEST(ResourceLoaderTest, PollsPastTheFrameSliceWaitForTheNextFrameInTheirTurn) {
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

TEST(ResourceLoaderTest, QuickPollsShareOneFrame) {
    World world;
    ResourceLoader loader(world);
    std::vector<int> polled;
    for (int id = 1; id <= 5; ++id) loader.Submit({}, BusyPoll(std::chrono::microseconds(0), polled, id));
    loader.PollJobs();
    EXPECT_EQ(polled, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(ResourceLoaderTest, AStepwisePollMayBuildOnlyUntilTheSliceEnds) {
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

// In lockstep the frame after a submission finds the background work done, however long it took.
TEST(ResourceLoaderTest, InLockstepTheFirstPollFindsTheWorkDone) {
    World world;
    ResourceLoader& loader = ResourceLoader::For(world);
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

TEST(ResourceLoaderTest, InLockstepEveryJobIsPolledEachFrameWhateverTheSlice) {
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

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/ResourceLoader.h"
#include "engine/World.h"

namespace engine {
namespace {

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

}  // namespace
}  // namespace engine

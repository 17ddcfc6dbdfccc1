/*
 * Exercises coroutines that a component owns and World steps. The routines append lines to
 * Host::steps as they get on, mostly with the frame number, so a test can start one, run a known
 * number of frames and compare the list to see when each wait ended. Starting a routine runs its
 * body up to the first wait; later progress comes from the frames the test runs. The fixture
 * resets the clock before each test, so frame numbers count from 0.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/AsyncOperation.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace engine {
namespace {

struct Host : ComponentT<Host> {
    std::vector<std::string> steps;
};

Routine CountFrames(Host& host, int frames) {
    for (int i = 0; i < frames; ++i) {
        host.steps.push_back("frame " + std::to_string(Time::frameCount()));
        co_await NextFrame{};
    }
    host.steps.push_back("done " + std::to_string(Time::frameCount()));
}

// flag is held by reference, so the caller's variable has to outlive the routine. operation is
// taken by value, yet completing the caller's copy ends the wait, because copies share their
// state.
Routine WaitsForEverything(Host& host, const bool& flag, AsyncOperation operation) {
    co_await EndOfFrame{};
    host.steps.push_back("end of frame " + std::to_string(Time::frameCount()));
    co_await NextPhysicsStep{};
    host.steps.push_back("physics " + std::to_string(Time::frameCount()));
    co_await WaitUntil{[&flag] { return flag; }};
    host.steps.push_back("flag " + std::to_string(Time::frameCount()));
    co_await WaitFor(operation);
    host.steps.push_back("operation " + std::to_string(Time::frameCount()));
    co_await WaitForSeconds{0.5f};
    host.steps.push_back("half a second " + std::to_string(Time::frameCount()));
}

Routine Child(Host& host) {
    co_await NextFrame{};
    co_await NextFrame{};
    host.steps.push_back("child done");
}

Routine Parent(Host& host) {
    RoutineHandle child = host.StartCoroutine(Child(host));
    co_await child;
    host.steps.push_back("parent done");
}

Routine Throws(Host& host) {
    co_await NextFrame{};
    host.steps.push_back("before");
    throw std::runtime_error("boom");
}

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }
    World world;
    // Its initializer uses world, so world must stay declared above it.
    Host& host = world.CreateGameObject("host").AddComponent<Host>();
};

TEST_F(RoutineTest, RunsAtOnceThenOncePerFrame) {
    RoutineHandle handle = host.StartCoroutine(CountFrames(host, 2));
    EXPECT_EQ(host.steps, (std::vector<std::string>{"frame 0"}));
    // One frame more than the routine needs, to show that nothing is added after it ends.
    world.RunFrames(3);
    EXPECT_EQ(host.steps, (std::vector<std::string>{"frame 0", "frame 1", "done 2"}));
    EXPECT_TRUE(handle.done());
    EXPECT_EQ(world.runningRoutineCount(), 0u);
}

TEST_F(RoutineTest, AwaitsEachKindOfWait) {
    bool flag = false;
    AsyncOperation operation;
    host.StartCoroutine(WaitsForEverything(host, flag, operation));
    world.RunFrame();  // frame 1: end of frame, then its physics step comes in frame 2's loop
    world.RunFrame();
    flag = true;
    world.RunFrame();
    operation.Complete();
    // Runs frames 4 to 43. The half second begins in frame 4 and ends in frame 34, which fits 30
    // steps of a sixtieth of a second.
    world.RunFrames(40);
    ASSERT_EQ(host.steps.size(), 5u);
    EXPECT_EQ(host.steps[0], "end of frame 1");
    EXPECT_EQ(host.steps[1], "physics 2");
    EXPECT_EQ(host.steps[2], "flag 3");
    EXPECT_EQ(host.steps[3], "operation 4");
    EXPECT_EQ(host.steps[4], "half a second 34");
}

TEST_F(RoutineTest, AwaitingAnotherRoutineResumesWhenItEnds) {
    host.StartCoroutine(Parent(host));
    world.RunFrames(4);
    EXPECT_EQ(host.steps, (std::vector<std::string>{"child done", "parent done"}));
}

TEST_F(RoutineTest, StopsWhenItsOwnerIsDestroyedOrStopped) {
    RoutineHandle handle = host.StartCoroutine(CountFrames(host, 100));
    world.RunFrame();
    host.StopCoroutine(handle);
    world.RunFrame();
    // "frame 0" comes from the start and "frame 1" from the first RunFrame; the frame after the
    // stop adds nothing.
    EXPECT_EQ(host.steps.size(), 2u);
    EXPECT_TRUE(handle.done());

    RoutineHandle second = host.StartCoroutine(CountFrames(host, 100));
    GameObject::Destroy(host.gameObject());
    world.RunFrames(3);
    EXPECT_TRUE(second.done());
    EXPECT_EQ(world.runningRoutineCount(), 0u);
}

TEST_F(RoutineTest, AFailingRoutineIsLoggedAndEnds) {
    RoutineHandle handle = host.StartCoroutine(Throws(host));
    // The exception ends the routine but doesn't come out of RunFrames, and the handle still
    // reports done.
    world.RunFrames(2);
    EXPECT_TRUE(handle.done());
    EXPECT_EQ(host.steps, (std::vector<std::string>{"before"}));
}

}  // namespace
}  // namespace engine

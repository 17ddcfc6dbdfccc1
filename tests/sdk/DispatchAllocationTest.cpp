// A message is dispatched with no allocation beyond parsing it: the test program
// counts the allocations of this thread while a counter is switched on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>

#include "data/DataTestSupport.h"
#include "engine/JsonText.h"
#include "engine/World.h"
#include "sdk/AndroidSDKMsgHandler.h"
#include "sdk/RecordingSdkBackend.h"
#include "sdk/SDKSupervisorDemo.h"

namespace {

// Per thread, so allocations made by other threads at the same time do not disturb the count.
thread_local bool counting = false;
thread_local int allocations = 0;

// The allocations `work` makes on this thread.
template <typename Work>
int AllocationsOf(Work&& work) {
    // The count is reset before the switch goes on and read after it goes off, so only the work
    // itself is measured.
    allocations = 0;
    counting = true;
    work();
    counting = false;
    return allocations;
}

}  // namespace

// Replaces the global operator new for the whole program, which is why it stands outside the
// unnamed namespace.
void* operator new(std::size_t size) {
    if (counting) ++allocations;
    // malloc(0) may return null, which would look like a failure, so at least one byte is asked
    // for.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
// Memory from the replaced operator new comes from malloc, so both forms of delete have to give it
// back with free.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace {

using Zentrik::SDKManager::SDKSupervisorDemo;

TEST(DispatchAllocationTest, AnAdvertisementMessageAllocatesOnlyWhatParsingItDoes) {
    testsupport::GameDataFixture data;
    // The supervisor keeps static state, so it is reset before the backend is installed and again
    // at the end for the tests that follow.
    SDKSupervisorDemo::ResetClassState();
    SDKSupervisorDemo::sdkLogic = std::make_shared<Zentrik::SDKManager::RecordingSdkBackend>();
    engine::World world;
    SDKSupervisorDemo& supervisor = world.CreateGameObject("SDKSupervisor").AddComponent<SDKSupervisorDemo>();
    Zentrik::SDKManager::AndroidSDKMsgHandler* bridge = supervisor._androidSDKMsgHandler.get();
    ASSERT_NE(bridge, nullptr);
    static int paid = 0;
    // Leaves a reward callback waiting, so the second message below has something to pay.
    supervisor.ShowADS(SDKSupervisorDemo::kRewardedVideo, 0, [] { ++paid; });

    const std::string messages[] = {
        R"({"function":"receivedAdMsg","msgType":0,"adType":1,"hasAd":1})",
        R"({"function":"receivedAdMsg","msgType":"1","adType":"2","reward":"1"})",
        R"({"function":"receivedAdMsg","msgType":2,"adType":2,"adPlayStatus":0})",
    };
    for (const std::string& json : messages) {
        SCOPED_TRACE(json);
        // Parsing the same text alone gives the baseline. Dispatching parses it once too, so equal
        // counts leave no room for a further allocation.
        const int parsing = AllocationsOf([&] { (void)engine::ParseJson(json); });
        const int dispatching = AllocationsOf([&] { bridge->ReceiveMessage(json); });
        EXPECT_GT(parsing, 0);
        EXPECT_EQ(dispatching, parsing);
    }
    // Shows that the measured messages took effect: the reward ran once, the first message made an
    // interstitial available and the third ended the playing.
    EXPECT_EQ(paid, 1);
    EXPECT_TRUE(supervisor.HasScreenADS());
    EXPECT_FALSE(supervisor.ADSPlaying());
    SDKSupervisorDemo::ResetClassState();
}

}  // namespace

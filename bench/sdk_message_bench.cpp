// The cost of one SDK message from its text to the advertisement state: the
// bridge parses it, finds its receiver and the supervisor applies it. The
// desktop SDK's Update (load timers, a shown advertisement, delivery) is timed
// on its own, as it runs every frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "sdk/DesktopSdk.h"
#include "sdk/NullAnalytics.h"
#include "sdk/RecordingSdkBackend.h"
#include "sdk/SDKSupervisorDemo.h"

namespace {

using Zentrik::SDKManager::SDKSupervisorDemo;

void BM_AdvertisementMessageDispatch(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    SDKSupervisorDemo::ResetClassState();
    SDKSupervisorDemo::sdkLogic = std::make_shared<Zentrik::SDKManager::RecordingSdkBackend>();
    engine::World world;
    SDKSupervisorDemo& supervisor = world.CreateGameObject("SDKSupervisor").AddComponent<SDKSupervisorDemo>();
    Zentrik::SDKManager::AndroidSDKMsgHandler& bridge = *supervisor._androidSDKMsgHandler.get();
    const std::string messages[] = {
        R"({"function":"receivedAdMsg","msgType":0,"adType":2,"hasAd":1})",
        R"({"function":"receivedAdMsg","msgType":1,"adType":2,"reward":1})",
        R"({"function":"receivedAdMsg","msgType":2,"adType":2,"adPlayStatus":0})",
    };
    std::size_t next = 0;
    for (auto _ : state) {
        bridge.ReceiveMessage(messages[next]);
        next = (next + 1) % 3;
    }
    benchmark::DoNotOptimize(supervisor.HasVideoADS());
    SDKSupervisorDemo::ResetClassState();
}
BENCHMARK(BM_AdvertisementMessageDispatch);

void BM_DesktopSdkFrameWhileAVideoPlays(benchmark::State& state) {
    auto analytics = std::make_shared<Zentrik::SDKManager::NullAnalytics>();
    Zentrik::SDKManager::DesktopSdkConfig config;
    config.loadDelaySeconds = 0.0;
    config.videoSeconds = 3600.0;
    Zentrik::SDKManager::DesktopSdk sdk(config, analytics, analytics);
    int delivered = 0;
    sdk.SetMessageReceiver([&delivered](std::string_view) { ++delivered; });
    sdk.Update(1.0f / 60);
    sdk.Call("cc", {std::string(R"({"adType":2,"adPlace":0})")});
    for (auto _ : state) sdk.Update(1.0f / 60);
    benchmark::DoNotOptimize(delivered);
}
BENCHMARK(BM_DesktopSdkFrameWhileAVideoPlays);

}  // namespace

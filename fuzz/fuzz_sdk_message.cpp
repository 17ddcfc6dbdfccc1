// The SDK's messages: the input is one message as the SDK would send it, given to the
// message bridge of a real supervisor. Whatever it holds, the advertisement state
// stays one of the states messages can make, and the pending callback runs at most once.
#include <cstdlib>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "sdk/DesktopSdk.h"
#include "sdk/NullAnalytics.h"
#include "sdk/RecordingSdkBackend.h"
#include "sdk/SDKSupervisorDemo.h"

namespace {

using Zentrik::SDKManager::SDKSupervisorDemo;

struct Harness {
    engine::World world;
    SDKSupervisorDemo* supervisor = nullptr;
    std::shared_ptr<Zentrik::SDKManager::NullAnalytics> analytics =
        std::make_shared<Zentrik::SDKManager::NullAnalytics>();
    Zentrik::SDKManager::DesktopSdk desktop{{}, analytics, analytics};
};

Harness* harness = nullptr;
std::shared_ptr<Zentrik::SDKManager::RecordingSdkBackend> recording;
int paid = 0;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false);
    engine::Resources::SetRoot(GIFTCARVER_CONTENT_DIR);
    recording = std::make_shared<Zentrik::SDKManager::RecordingSdkBackend>();
    SDKSupervisorDemo::sdkLogic = recording;
    harness = new Harness();
    harness->supervisor = &harness->world.CreateGameObject("SDKSupervisor").AddComponent<SDKSupervisorDemo>();
    if (harness->supervisor->_androidSDKMsgHandler.get() == nullptr) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzzsupport::AsText(data, size);
    SDKSupervisorDemo& supervisor = *harness->supervisor;
    paid = 0;
    supervisor.ShowADS(SDKSupervisorDemo::kRewardedVideo, 0, [] { ++paid; });
    supervisor._androidSDKMsgHandler.get()->ReceiveMessage(text);
    supervisor._androidSDKMsgHandler.get()->ReceiveMessage(text);
    if (paid > 1) std::abort();
    // The same text as an advertisement request of the game to the desktop SDK.
    harness->desktop.Call("cc", {std::string(text)});
    harness->desktop.Update(1.0f / 60);
    // Clear what is left pending, so that each input starts alike.
    supervisor.receivedAdMsg(engine::Json{{"msgType", 1}, {"adType", 2}, {"reward", 1}});
    recording->Clear();
    return 0;
}

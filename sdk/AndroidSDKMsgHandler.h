#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "sdk/IinteractionEntity.h"

namespace Zentrik::SDKManager {

// The message bridge: forwards calls to the SDK object by method name and hands
// each JSON message the SDK sends back to the receiver registered under its
// "function". Every message is outside input: one that is not a JSON object, or
// names its receiver with something other than text, is logged and dropped.
// Registrations are never removed. Main thread only.
class AndroidSDKMsgHandler final : public engine::ComponentT<AndroidSDKMsgHandler>, public IinteractionEntity {
public:
    AndroidSDKMsgHandler() = default;
    // A copy has no receivers and no SDK object.
    AndroidSDKMsgHandler(const AndroidSDKMsgHandler& other);

    void init() override;
    void InvokeSDKFunc(std::string_view Funcname, const SdkArguments& args) override;
    void ReceiveMessage(std::string_view json) override;
    void DeployFunc(std::string_view Funcname, const SdkArguments& args) override;
    void DeployFunc(std::string_view Funcname, SdkMessageCallback _cb, const SdkArguments& args) override;
    // Registers `_cb` for the messages named `Funcname`; a name registered before keeps its first receiver.
    void DeployReceiveFunc(std::string_view Funcname, SdkMessageCallback _cb);

    // The SDK object the calls go to; without one they go nowhere.
    void UseSdk(std::shared_ptr<ISdkBackend> sdk) { sdk_ = std::move(sdk); }
    [[nodiscard]] std::size_t ReceiverCount() const { return _funcCollection.size(); }

    void Awake() override { init(); }

private:
    std::map<std::string, SdkMessageCallback, std::less<>> _funcCollection;
    std::shared_ptr<ISdkBackend> sdk_;
};

}  // namespace Zentrik::SDKManager

#pragma once

#include <functional>
#include <string_view>

#include "engine/JsonValue.h"
#include "sdk/ISdkBackend.h"

namespace Zentrik::SDKManager {

// A receiver of the SDK's messages: called with the parsed JSON object of each message sent to it.
using SdkMessageCallback = std::function<void(const engine::Json& message)>;

// The bridge between the game and the platform's SDK, in the order its operations are declared.
class IinteractionEntity {
public:
    virtual ~IinteractionEntity() = default;
    virtual void init() = 0;
    // Calls `Funcname` on the SDK object with `args`, without result.
    virtual void InvokeSDKFunc(std::string_view Funcname, const SdkArguments& args) = 0;
    // The entry point of the SDK's JSON messages.
    virtual void ReceiveMessage(std::string_view json) = 0;
    virtual void DeployFunc(std::string_view Funcname, const SdkArguments& args) = 0;
    // Calls `Funcname`, then registers `_cb` as the receiver of the messages named `Funcname`.
    virtual void DeployFunc(std::string_view Funcname, SdkMessageCallback _cb, const SdkArguments& args) = 0;
};

}  // namespace Zentrik::SDKManager

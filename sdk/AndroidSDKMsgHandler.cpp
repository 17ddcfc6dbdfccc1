/*
 * Carries calls out to the SDK object and messages back from it. Outgoing calls pass through
 * InvokeSDKFunc, and the overload with a callback also files that callback under the method's
 * name. ReceiveMessage parses the incoming text, reads the name of its receiver and runs the
 * callback stored under that name. The map of callbacks is the state both directions share, so a
 * receiver has to be registered before its message arrives.
 */
#include "sdk/AndroidSDKMsgHandler.h"

#include <string>
#include <utility>

#include "engine/JsonText.h"
#include "engine/Log.h"
#include "sdk/AdMessage.h"

namespace Zentrik::SDKManager {
namespace {

constexpr std::string_view kFrame = "-------------------  ";
constexpr std::string_view kFrameEnd = " -------------------";
// A bad message is quoted in its log line up to this length.
constexpr std::size_t kQuotedBytes = 160;

std::string Quoted(std::string_view json) {
    if (json.size() <= kQuotedBytes) return std::string(json);
    return std::string(json.substr(0, kQuotedBytes)) + "…";
}

void DropMessage(std::string_view why, std::string_view json) {
    engine::Log::Error("AndroidSDKMsgHandler: a message from the SDK " + std::string(why) +
                       ", dropped: " + Quoted(json));
}

}  // namespace

AndroidSDKMsgHandler::AndroidSDKMsgHandler(const AndroidSDKMsgHandler& other) : ComponentT(other) {}

// Awake calls this, so a receiver registered before Awake is lost; register afterwards.
void AndroidSDKMsgHandler::init() { _funcCollection.clear(); }

void AndroidSDKMsgHandler::InvokeSDKFunc(std::string_view Funcname, const SdkArguments& args) {
    if (sdk_) sdk_->Call(Funcname, args);
}

void AndroidSDKMsgHandler::DeployFunc(std::string_view Funcname, const SdkArguments& args) {
    InvokeSDKFunc(Funcname, args);
}

void AndroidSDKMsgHandler::DeployFunc(std::string_view Funcname, SdkMessageCallback _cb, const SdkArguments& args) {
    // The call goes out first, and it goes out even when the registration below is refused for a
    // repeated name or an empty callback.
    InvokeSDKFunc(Funcname, args);
    DeployReceiveFunc(Funcname, std::move(_cb));
}

void AndroidSDKMsgHandler::DeployReceiveFunc(std::string_view Funcname, SdkMessageCallback _cb) {
    // The map's transparent comparison accepts a string_view here, so a lookup builds no temporary
    // string.
    if (_funcCollection.find(Funcname) != _funcCollection.end()) {
        engine::Log::Error(std::string(kFrame) + std::string(Funcname) + "  配置方法已存在" + std::string(kFrameEnd));
        return;
    }
    if (!_cb) {
        engine::Log::Error(std::string(kFrame) + std::string(Funcname) + "  配置方法的回调不能为空" +
                           std::string(kFrameEnd));
        return;
    }
    _funcCollection.emplace(std::string(Funcname), std::move(_cb));
}

void AndroidSDKMsgHandler::ReceiveMessage(std::string_view json) {
    std::string problem;
    const std::optional<engine::Json> message = engine::ParseJson(json, &problem);
    if (!message) return DropMessage("is no JSON (" + problem + ")", json);
    if (!message->is_object()) return DropMessage("is not a JSON object", json);
    const auto function = message->find(AdMessage::kFunction);
    if (function != message->end() && !function->is_string()) {
        return DropMessage("names its receiver with something other than text", json);
    }
    // A message without the key gets an empty name and normally ends in the branch for
    // unregistered names. The view points into the parsed message, which lives until this method
    // returns.
    const std::string_view name =
        function != message->end() ? std::string_view(function->get_ref<const std::string&>()) : std::string_view();
    const auto receiver = _funcCollection.find(name);
    if (receiver == _funcCollection.end()) {
        engine::Log::Error(std::string(kFrame) + "没有配置 该方法的回调  " + std::string(json) + " Funcname " +
                           std::string(name) + " _funcCollection " + std::to_string(_funcCollection.size()) +
                           std::string(kFrameEnd));
        return;
    }
    if (!receiver->second) {
        engine::Log::Error(std::string(kFrame) + "该方法的回调 丢失" + std::string(kFrameEnd));
        return;
    }
    // The receiver gets the whole object, including the key that named it. Adding to a std::map
    // leaves existing entries in place, so a receiver may register others while it runs.
    receiver->second(*message);
}

}  // namespace Zentrik::SDKManager

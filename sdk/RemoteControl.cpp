/*
 * Asks an ad-control server for a remote flag on a repeating timer until an answer arrives or too
 * many requests fail. Start stores the device facts and sets the timer going; each tick runs
 * GetBTConf, which builds a signed body, posts it, decodes the answer and lets FlagOfAnswer check
 * it. Only a missing or empty answer is tried again; an answer with content ends the polling even
 * when it cannot be read. The flag then keeps kNoAnswerYet.
 */
#include "sdk/RemoteControl.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/HttpClient.h"
#include "engine/JsonText.h"
#include "engine/Log.h"
#include "sdk/RemoteControlWire.h"
#include "sdk/SdkJson.h"

namespace Zentrik::SDKManager {
namespace {

constexpr std::string_view kContentType = "application/x-www-form-urlencoded";

// Compares without regard to case, so a digest written "AB12" equals "ab12"; texts of different
// length are never equal. The casts matter because std::tolower is undefined for negative char
// values.
bool SameLetters(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

void LogTick(const std::string& what) { engine::Log::Error("GetBTConf: " + what); }

}  // namespace

RemoteControl::RemoteControl(RemoteControlSettings settings) : settings_(std::move(settings)) {}

RemoteControl::~RemoteControl() {
    // Raised before the timer is stopped, because HttpPost hands this flag to the request and one
    // may be under way.
    cancel_ = true;
    configJobTimer_.Stop();
}

void RemoteControl::Start(DeviceFacts facts, bool hasBTDir, std::chrono::milliseconds firstTick,
                          std::chrono::milliseconds period) {
    // The facts must be in place before the timer starts, since its ticks read them from the
    // worker thread.
    facts_ = std::move(facts);
    hasBTDir_ = hasBTDir;
    if (!settings_.HasAdControl()) {
        engine::Log::Info("initBT: no ad-control server is set; the remote flag stays off");
        return;
    }
    try {
        configJobTimer_.Start(firstTick, period, [this] { GetBTConf(); });
    } catch (const std::system_error& error) {  // a platform without threads (the web build)
        engine::Log::Error(std::string("initBT: no worker thread for the ad-control server: ") + error.what());
    }
}

void RemoteControl::GetBTConf() {
    // The test is "greater than", so kMaxFailedRequests + 1 requests may fail; the tick after that
    // stops the timer without sending anything.
    if (reqBTFailTimes.load() > kMaxFailedRequests || isBT.load() != kNoAnswerYet) {
        configJobTimer_.Stop();
        return;
    }
    const std::optional<std::string> body = RequestBody();
    if (!body) {
        // The facts never change during a run: a request that cannot be built now never can.
        configJobTimer_.Stop();
        return;
    }
    // A poster_, when set, takes the place of the real HTTP request; the rest of the tick is the
    // same for both.
    const std::optional<std::string> answer =
        poster_ ? poster_(settings_.adControlAddress, *body) : HttpPost(settings_.adControlAddress, *body);
    if (!answer || answer->empty()) {
        // The timer keeps running, so the next tick tries again.
        ++reqBTFailTimes;
        return;
    }
    // The flag is in place before the timer reads as stopped, so whoever waits for the stop reads it.
    const std::optional<std::string> text = RemoteControlWire::DeRespStr(*answer);
    if (text && !text->empty()) {
        if (const std::optional<std::int32_t> flag = FlagOfAnswer(*text)) isBT = *flag;
    }
    configJobTimer_.Stop();
}

std::optional<std::string> RemoteControl::RequestBody() const {
    nlohmann::ordered_json request{{"deviceId", facts_.deviceId},
                                   {"packageName", facts_.identifier},
                                   {"timestamp", RemoteControlWire::GetTimeStamp()},
                                   {"appName", facts_.productName}};
    // The signature covers the values joined by "_" in this order, with the key last, as in
    // "d1_com.x_Game_<timestamp>_<key>". The timestamp is read back from the request so that the
    // signed and the sent one are the same.
    const std::string signedText = facts_.deviceId + "_" + facts_.identifier + "_" + facts_.productName + "_" +
                                   request["timestamp"].get<std::string>() + "_" + settings_.signingKey;
    request["sign"] = RemoteControlWire::Md5(signedText);
    try {
        return RemoteControlWire::EnReqStr(request.dump());
    } catch (const nlohmann::json::exception& error) {  // a device fact that is not UTF-8
        LogTick(std::string("the request was not built: ") + error.what());
        return std::nullopt;
    }
}

// Gives no value when the answer cannot be read or its result is not 1, and 0 when it is readable
// but its ids or signature do not match. The caller stores the 0 as a real answer.
std::optional<std::int32_t> RemoteControl::FlagOfAnswer(std::string_view text) const {
    std::string problem;
    const auto answer = engine::ParseJson(text, &problem);
    if (!answer || !answer->is_object()) {
        LogTick("the answer is not a JSON object" + (problem.empty() ? std::string() : ": " + problem));
        return std::nullopt;
    }
    const auto result = SdkJson::ReadInt32(*answer, "result", &problem);
    if (!result || *result != 1) {
        LogTick(result ? "the server answered result " + std::to_string(*result) : problem);
        return std::nullopt;
    }
    const auto config = answer->find("config");
    if (config == answer->end() || !config->is_object()) {
        LogTick("the answer has no \"config\" object");
        return std::nullopt;
    }
    const auto deviceId = SdkJson::ReadText(*config, "deviceId");
    const auto packageName = SdkJson::ReadText(*config, "packageName");
    const auto sign = SdkJson::ReadText(*config, "sign");
    // The limits span all of int64, so no whole number of that type is refused for its size.
    const auto timestamp = SdkJson::ReadWhole(*config, "timestamp", std::numeric_limits<std::int64_t>::min(),
                                              std::numeric_limits<std::int64_t>::max(), &problem);
    // Read only after a good timestamp, so `problem` still describes the timestamp when that was
    // the one at fault.
    const auto flag = timestamp ? SdkJson::ReadInt32(*config, "isBT", &problem) : std::nullopt;
    if (!deviceId || !packageName || !sign || !timestamp || !flag) {
        LogTick("the answer's \"config\" is not readable" + (problem.empty() ? std::string() : ": " + problem));
        return std::nullopt;
    }
    // The answer signs other fields than the request does: with timestamp 1700 and flag 1 the text
    // is "d1_com.x_1700_1_<key>". It is built from the answer's own ids, which are compared with
    // this device's separately below.
    const std::string expected =
        RemoteControlWire::Md5(*deviceId + "_" + *packageName + "_" + std::to_string(*timestamp) + "_" +
                               std::to_string(*flag) + "_" + settings_.signingKey);
    const bool forUs = SameLetters(*deviceId, facts_.deviceId) && SameLetters(*packageName, facts_.identifier) &&
                       SameLetters(expected, *sign);
    return forUs ? *flag : 0;
}

std::optional<std::string> RemoteControl::HttpPost(const std::string& url, const std::string& data) const {
    engine::HttpRequest request;
    request.method = engine::HttpRequest::Method::Post;
    request.url = url;
    request.body = data;
    request.contentType = kContentType;
    // The same limit serves for connecting and for the whole exchange, so a slow connect leaves
    // less time for the answer.
    request.connectTimeout = kRequestTimeout;
    request.totalTimeout = kRequestTimeout;
    request.maxAnswerBytes = kMaxAnswerBytes;
    // The pinned host is taken from the address being called, so it follows a changed server
    // setting; the serial comes from the settings.
    request.pinnedHost = RemoteControlSettings::HostOf(url);
    request.pinnedSerial = settings_.pinnedSerial;
    engine::HttpResponse response = engine::HttpClient::Send(request, &cancel_);
    if (!response.answered) {
        engine::Log::Error("HttpPost: " + response.error);
        return std::nullopt;
    }
    // The move is needed to avoid a copy: a member of a local object is not moved on return by
    // itself.
    return std::move(response.body);
}

}  // namespace Zentrik::SDKManager

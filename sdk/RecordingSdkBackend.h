#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sdk/ISdkBackend.h"
#include "sdk/RecordingAnalytics.h"

namespace Zentrik::SDKManager {

// The SDK of the tests: it shows no advertisement and vibrates nothing, keeps
// what the game asked of it so that a test can read it back, and delivers the
// messages a test posts at the next Update, as a phone's SDK would.
class RecordingSdkBackend final : public ISdkBackend {
public:
    struct SdkCall {
        std::string method;
        SdkArguments args;
    };
    // An advertisement request as the game sent it ("cc").
    struct AdRequest {
        std::int32_t adType = 0;
        std::int32_t adPlace = 0;
        std::string json;  // the request's JSON text as sent
    };

    void Call(std::string_view method, const SdkArguments& args) override;
    // The answer set with SetIntAnswer; 0 otherwise.
    [[nodiscard]] std::int32_t CallInt(std::string_view method) override;
    [[nodiscard]] std::string CallString(std::string_view method) override;
    [[nodiscard]] std::string ReadStringField(std::string_view field) override;
    void SetMessageReceiver(SdkMessageReceiver receiver) override { receiver_ = std::move(receiver); }
    // Delivers the posted messages, in posting order.
    void Update(float deltaSeconds) override;
    [[nodiscard]] IEventAnalytics& EventAnalytics() override { return analytics_; }
    [[nodiscard]] IChannelAnalytics& ChannelAnalytics() override { return analytics_; }
    [[nodiscard]] bool ExternalStorageHas(std::string_view path) override { return externalStorage_.contains(path); }

    void SetIntAnswer(std::string_view method, std::int32_t value) { intAnswers_[std::string(method)] = value; }
    // The answer of CallString and ReadStringField for `name`.
    void SetTextAnswer(std::string_view name, std::string value) { textAnswers_[std::string(name)] = std::move(value); }
    // A message the SDK sends; it reaches the receiver at the next Update.
    void PostMessage(std::string json) { posted_.push_back(std::move(json)); }
    void AddExternalStorageEntry(std::string_view path) { externalStorage_.emplace(path); }

    // Every call, in call order.
    [[nodiscard]] const std::vector<SdkCall>& Calls() const { return calls_; }
    // The advertisement requests among them; one that is not readable JSON is logged and left out.
    [[nodiscard]] std::vector<AdRequest> AdRequests() const;
    [[nodiscard]] const std::vector<std::string>& DesignEvents() const { return analytics_.DesignEvents(); }
    [[nodiscard]] RecordingAnalytics& Analytics() { return analytics_; }
    void Clear();

private:
    std::vector<SdkCall> calls_;
    RecordingAnalytics analytics_;
    std::map<std::string, std::int32_t, std::less<>> intAnswers_;
    std::map<std::string, std::string, std::less<>> textAnswers_;
    std::vector<std::string> posted_;
    SdkMessageReceiver receiver_;
    std::set<std::string, std::less<>> externalStorage_;
};

}  // namespace Zentrik::SDKManager

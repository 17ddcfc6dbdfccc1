#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sdk/ISdkBackend.h"

namespace Zentrik::SDKManager {

// The stand-in SDK of every platform without the Android one: it shows no
// advertisement and vibrates nothing, and keeps what the game asked of it so
// that tests (and a curious developer) can read it back.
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
    void SendDesignEvent(std::string_view event) override;
    [[nodiscard]] std::string CallString(std::string_view method) override;
    [[nodiscard]] std::string ReadStringField(std::string_view field) override;
    [[nodiscard]] bool ExternalStorageHas(std::string_view path) override { return externalStorage_.contains(path); }

    void SetIntAnswer(std::string_view method, std::int32_t value) { intAnswers_[std::string(method)] = value; }
    // The answer of CallString and ReadStringField for `name`.
    void SetTextAnswer(std::string_view name, std::string value) { textAnswers_[std::string(name)] = std::move(value); }
    void AddExternalStorageEntry(std::string_view path) { externalStorage_.emplace(path); }

    // Every call, in call order.
    [[nodiscard]] const std::vector<SdkCall>& Calls() const { return calls_; }
    // The advertisement requests among them; one that is not readable JSON is logged and left out.
    [[nodiscard]] std::vector<AdRequest> AdRequests() const;
    [[nodiscard]] const std::vector<std::string>& DesignEvents() const { return designEvents_; }
    void Clear();

private:
    std::vector<SdkCall> calls_;
    std::vector<std::string> designEvents_;
    std::map<std::string, std::int32_t, std::less<>> intAnswers_;
    std::map<std::string, std::string, std::less<>> textAnswers_;
    std::set<std::string, std::less<>> externalStorage_;
};

}  // namespace Zentrik::SDKManager

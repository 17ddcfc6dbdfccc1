#include "sdk/RecordingSdkBackend.h"

#include <nlohmann/json.hpp>

#include "engine/JsonText.h"
#include "engine/Log.h"
#include "sdk/AdMessage.h"

namespace Zentrik::SDKManager {
namespace {

constexpr std::string_view kShowAdvertisement = "cc";

}  // namespace

void RecordingSdkBackend::Call(std::string_view method, const SdkArguments& args) {
    calls_.push_back({std::string(method), args});
}

std::int32_t RecordingSdkBackend::CallInt(std::string_view method) {
    const auto found = intAnswers_.find(method);
    return found != intAnswers_.end() ? found->second : 0;
}

std::string RecordingSdkBackend::CallString(std::string_view method) {
    const auto found = textAnswers_.find(method);
    return found != textAnswers_.end() ? found->second : std::string();
}

std::string RecordingSdkBackend::ReadStringField(std::string_view field) {
    const auto found = textAnswers_.find(field);
    return found != textAnswers_.end() ? found->second : std::string();
}

void RecordingSdkBackend::Update(float /*deltaSeconds*/) {
    // A receiver may post again while it runs; that message waits for the next frame.
    std::vector<std::string> due;
    due.swap(posted_);
    for (const std::string& json : due) {
        if (receiver_) receiver_(json);
    }
}

std::vector<RecordingSdkBackend::AdRequest> RecordingSdkBackend::AdRequests() const {
    std::vector<AdRequest> requests;
    for (const SdkCall& call : calls_) {
        if (call.method != kShowAdvertisement || call.args.size() != 1) continue;
        const auto* text = std::get_if<std::string>(&call.args.front());
        const nlohmann::json json =
            text != nullptr ? engine::ParsePlainJson(*text).value_or(nlohmann::json()) : nlohmann::json();
        const std::string adType(AdMessage::kAdType);
        const std::string adPlace(AdMessage::kAdPlace);
        if (!json.is_object() || !json.contains(adType) || !json.contains(adPlace) ||
            !json[adType].is_number_integer() || !json[adPlace].is_number_integer()) {
            engine::Log::Error("RecordingSdkBackend: an advertisement request that is not {\"adType\", \"adPlace\"}");
            continue;
        }
        requests.push_back({json[adType].get<std::int32_t>(), json[adPlace].get<std::int32_t>(), *text});
    }
    return requests;
}

void RecordingSdkBackend::Clear() {
    calls_.clear();
    analytics_.Clear();
}

}  // namespace Zentrik::SDKManager

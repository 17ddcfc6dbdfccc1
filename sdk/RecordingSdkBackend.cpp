/*
 * Records calls and design events and answers queries from values set beforehand. AdRequests
 * derives its result anew from the recorded calls each time, so nothing is parsed when a call
 * arrives.
 */
#include "sdk/RecordingSdkBackend.h"

#include <nlohmann/json.hpp>

#include "engine/JsonText.h"
#include "engine/Log.h"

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

// Fields and text methods share one table of answers, so a name set once answers both.
std::string RecordingSdkBackend::ReadStringField(std::string_view field) { return CallString(field); }

void RecordingSdkBackend::SendDesignEvent(std::string_view event) { designEvents_.emplace_back(event); }

std::vector<RecordingSdkBackend::AdRequest> RecordingSdkBackend::AdRequests() const {
    std::vector<AdRequest> requests;
    for (const SdkCall& call : calls_) {
        // Other methods, and "cc" with another number of arguments, are passed over without a log
        // entry.
        if (call.method != kShowAdvertisement || call.args.size() != 1) continue;
        const auto* text = std::get_if<std::string>(&call.args.front());
        // A number argument or unreadable text becomes a null JSON value, so the one check below
        // catches every malformed request.
        const nlohmann::json json =
            text != nullptr ? engine::ParsePlainJson(*text).value_or(nlohmann::json()) : nlohmann::json();
        if (!json.is_object() || !json.contains("adType") || !json.contains("adPlace") ||
            !json["adType"].is_number_integer() || !json["adPlace"].is_number_integer()) {
            engine::Log::Error("RecordingSdkBackend: an advertisement request that is not {\"adType\", \"adPlace\"}");
            continue;
        }
        requests.push_back({json["adType"].get<std::int32_t>(), json["adPlace"].get<std::int32_t>(), *text});
    }
    return requests;
}

// The prepared answers and storage entries are kept; only the record is emptied.
void RecordingSdkBackend::Clear() {
    calls_.clear();
    designEvents_.clear();
}

}  // namespace Zentrik::SDKManager

/*
 * Parses the configuration text and keeps the resulting object, in which the readers look up their
 * keys on each call. The log flag alone is cached beside it, with -1 standing for not read yet.
 * Until Read has kept an object, the readers answer their defaults.
 */
#include "sdk/SdkConfigParams.h"

#include "engine/JsonText.h"
#include "engine/Log.h"
#include "sdk/SdkJson.h"

namespace Zentrik::SDKManager {

void SdkConfigParams::Read(std::string_view paramsText) {
    // Only a kept object blocks a later call: after empty or refused text, another Read still
    // parses.
    if (configParams_ || paramsText.empty()) return;
    std::string problem;
    auto parsed = engine::ParseJson(paramsText, &problem);
    if (!parsed || !parsed->is_object()) {
        // The text itself is not repeated: it carries the analytics keys.
        engine::Log::Error("GetConfigParam: the SDK configuration is not a JSON object: " +
                           (parsed ? std::string("it is ") + parsed->type_name() : problem));
        return;
    }
    configParams_ = std::move(*parsed);
}

bool SdkConfigParams::isTest() {
    // A missing key reads as 0, which is cached as well and ends the retries.
    if (isCommonLog_ == -1 && configParams_) {
        std::string problem;
        if (const auto value = SdkJson::ReadInt32(*configParams_, kIsCommonLog, &problem)) {
            isCommonLog_ = *value;
        } else {
            engine::Log::Error("get isCommonLog configParams error " + problem);
        }
    }
    return isCommonLog_ == 1;
}

bool SdkConfigParams::IsShowReview() const {
    // Int answers 0 for a missing key too, so absence must be tested first to answer true.
    if (!configParams_ || !configParams_->contains(kIsShowReview)) return true;
    return Int(kIsShowReview) != 0;
}

void SdkConfigParams::Reset() {
    configParams_.reset();
    isCommonLog_ = -1;
}

std::int32_t SdkConfigParams::Int(std::string_view key) const {
    return configParams_ ? SdkJson::Int32Or0(*configParams_, key) : 0;
}

std::string SdkConfigParams::Text(std::string_view key) const {
    return configParams_ ? SdkJson::ReadText(*configParams_, key).value_or("") : "";
}

}  // namespace Zentrik::SDKManager

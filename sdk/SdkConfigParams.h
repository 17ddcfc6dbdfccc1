#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace Zentrik::SDKManager {

// The SDK configuration: a JSON object the platform's SDK holds for the app
// ("params"), read once per run. Decides analytics debug logging, which
// analytics services start and with which keys, and the banner height. Without a
// configuration every reader answers false, 0 or empty text, except IsShowReview.
// The analytics keys are secrets: no reader logs them. Main thread only.
class SdkConfigParams {
public:
    // The configuration's keys.
    static constexpr std::string_view kIsCommonLog = "isCommonLog";
    static constexpr std::string_view kIsUseUmeng = "isUseUmeng";
    static constexpr std::string_view kUmengAppkey = "umengAppkey";
    static constexpr std::string_view kUmengChannel = "umengChannel";
    static constexpr std::string_view kIsUseGameAnalytics = "isUseGameAnalytics";
    static constexpr std::string_view kGameAnalyticsGamekey = "gameAnalyticsGamekey";
    static constexpr std::string_view kGameAnalyticsSecretkey = "gameAnalyticsSecretkey";
    static constexpr std::string_view kBannerHeight = "bannerHeight";
    static constexpr std::string_view kIsShowReview = "isShowReview";
    static constexpr std::string_view kReviewUrl = "reviewUrl";

    // Takes the configuration text once: empty text leaves the run without one;
    // text that is not a JSON object is logged at error level and leaves none too.
    // A second call does nothing.
    void Read(std::string_view paramsText);
    [[nodiscard]] bool has() const { return configParams_.has_value(); }
    [[nodiscard]] const std::optional<nlohmann::ordered_json>& configParams() const { return configParams_; }

    // True when "isCommonLog" is 1; read once, retried while it cannot be read.
    [[nodiscard]] bool isTest();
    [[nodiscard]] bool IsUseUmeng() const { return Int(kIsUseUmeng) == 1; }
    [[nodiscard]] std::string GetUmengAppkey() const { return Text(kUmengAppkey); }
    [[nodiscard]] std::string GetUmengChannel() const { return Text(kUmengChannel); }
    [[nodiscard]] bool IsUseGameAnalytics() const { return Int(kIsUseGameAnalytics) == 1; }
    [[nodiscard]] std::string GetGameAnalyticsGamekey() const { return Text(kGameAnalyticsGamekey); }
    [[nodiscard]] std::string GetGameAnalyticsSecretkey() const { return Text(kGameAnalyticsSecretkey); }
    [[nodiscard]] std::int32_t GetBannerHeight() const { return Int(kBannerHeight); }
    // True unless the configuration says "isShowReview" 0.
    [[nodiscard]] bool IsShowReview() const;
    [[nodiscard]] std::string GetReviewUrl() const { return Text(kReviewUrl); }

    // Forgets the configuration (a new run, tests).
    void Reset();

private:
    [[nodiscard]] std::int32_t Int(std::string_view key) const;
    [[nodiscard]] std::string Text(std::string_view key) const;

    std::optional<nlohmann::ordered_json> configParams_;
    std::int32_t isCommonLog_ = -1;  // -1 until read
};

}  // namespace Zentrik::SDKManager

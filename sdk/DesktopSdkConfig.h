#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Zentrik::SDKManager {

// The desktop SDK's settings, from "sdk-config.json" in the data folder (or the
// file given with --sdk-config):
//   {"params": {...the SDK configuration, as a phone's SDK holds it...},
//    "ads": {"fillRate": 1, "loadDelaySeconds": 2, "interstitialSeconds": 5, "videoSeconds": 15,
//            "closableAfterSeconds": 3, "closedEarly": false}}
// Both parts are optional. Without "params" the run has no SDK configuration;
// a missing ad setting keeps its default. The ad settings let designers and tests
// make advertisements fail: a fill rate of 0 never has one ready, "closedEarly"
// closes each one as soon as its close control shows (a video then pays nothing).
struct DesktopSdkConfig {
    static constexpr std::string_view kFileName = "sdk-config.json";

    std::string params;             // the SDK configuration's JSON text; empty: none
    double fillRate = 1.0;          // 0..1: the share of loads that get an advertisement
    double loadDelaySeconds = 2.0;  // from start (and from each advertisement's end) to the next report
    double interstitialSeconds = 5.0;
    double videoSeconds = 15.0;
    double closableAfterSeconds = 3.0;
    bool closedEarly = false;

    // The settings of `text`; none (with `problem`) when it is not a JSON object of that shape
    // or a number is out of its range. Unknown keys are refused, so a misspelt setting is noticed.
    [[nodiscard]] static std::optional<DesktopSdkConfig> Parse(std::string_view text, std::string& problem);
    // The settings of `file`; the defaults without configuration when there is no file;
    // none (with `problem`) when the file is there but cannot be read or parsed.
    [[nodiscard]] static std::optional<DesktopSdkConfig> Load(const std::filesystem::path& file, std::string& problem);
};

}  // namespace Zentrik::SDKManager

/*
 * Turns the text of a settings file into a DesktopSdkConfig, or into no config and a problem text.
 * Load reads the file and hands its text to Parse, which walks the top-level keys and passes the
 * "ads" object to ReadAds. Settings are written over a config that begins with its defaults, so an
 * absent key needs no handling. The first bad value or unknown key ends the reading, and the
 * half-filled config is dropped with it.
 */
#include "sdk/DesktopSdkConfig.h"

#include <cmath>

#include "engine/JsonText.h"
#include "engine/TextFile.h"

namespace Zentrik::SDKManager {
namespace {

// Longer than any advertisement a designer would try; it also keeps the timers finite.
constexpr double kLongestSeconds = 3600.0;

// Ties a JSON key to the member it fills, so one loop in ReadAds serves all settings that share
// the range 0 to kLongestSeconds.
struct SecondsSetting {
    std::string_view key;
    double DesktopSdkConfig::*field;
};
constexpr SecondsSetting kSeconds[] = {
    {"loadDelaySeconds", &DesktopSdkConfig::loadDelaySeconds},
    {"interstitialSeconds", &DesktopSdkConfig::interstitialSeconds},
    {"videoSeconds", &DesktopSdkConfig::videoSeconds},
    {"closableAfterSeconds", &DesktopSdkConfig::closableAfterSeconds},
};

// Both bounds are inclusive, and `out` is written only on success, so a refused value leaves the
// default in place. Whole numbers pass too: 5 becomes 5.0, while "5" in quotes is refused.
bool ReadNumber(const engine::Json& value, double low, double high, double& out) {
    if (!value.is_number()) return false;
    const double number = value.get<double>();
    // The finite check is needed besides the range: NaN compares false with both bounds and would
    // otherwise pass.
    if (!std::isfinite(number) || number < low || number > high) return false;
    out = number;
    return true;
}

bool ReadAds(const engine::Json& ads, DesktopSdkConfig& config, std::string& problem) {
    if (!ads.is_object()) {
        problem = "\"ads\" is not an object";
        return false;
    }
    for (const auto& [key, value] : ads.items()) {
        if (key == "fillRate") {
            if (!ReadNumber(value, 0.0, 1.0, config.fillRate)) {
                problem = "\"ads\".\"fillRate\" is not a number from 0 to 1";
                return false;
            }
            continue;
        }
        if (key == "closedEarly") {
            if (!value.is_boolean()) {
                problem = "\"ads\".\"closedEarly\" is not true or false";
                return false;
            }
            config.closedEarly = value.get<bool>();
            continue;
        }
        // Stays false when no row of kSeconds matches, which is how a misspelt key is told from a
        // bad value.
        bool known = false;
        for (const SecondsSetting& setting : kSeconds) {
            if (key != setting.key) continue;
            known = true;
            if (!ReadNumber(value, 0.0, kLongestSeconds, config.*setting.field)) {
                problem = "\"ads\".\"" + key + "\" is not a number of seconds from 0 to 3600";
                return false;
            }
        }
        if (!known) {
            problem = "\"ads\" has no setting \"" + key + "\"";
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<DesktopSdkConfig> DesktopSdkConfig::Parse(std::string_view text, std::string& problem) {
    std::string parseProblem;
    const auto json = engine::ParseJson(text, &parseProblem);
    if (!json || !json->is_object()) {
        problem = json ? "it is not a JSON object" : "it is no JSON (" + parseProblem + ")";
        return std::nullopt;
    }
    DesktopSdkConfig config;
    for (const auto& [key, value] : json->items()) {
        if (key == "params") {
            // The phone's SDK holds its configuration as text; an object is written out the same way.
            if (value.is_string()) {
                config.params = value.get<std::string>();
            } else if (value.is_object()) {
                // For example {"params": {"a": 1}} gives the text {"a":1}, without the spaces of
                // the file.
                config.params = value.dump();
            } else {
                problem = "\"params\" is neither an object nor a text";
                return std::nullopt;
            }
        } else if (key == "ads") {
            if (!ReadAds(value, config, problem)) return std::nullopt;
        } else {
            problem = "it has no setting \"" + key + "\" (only \"params\" and \"ads\")";
            return std::nullopt;
        }
    }
    return config;
}

std::optional<DesktopSdkConfig> DesktopSdkConfig::Load(const std::filesystem::path& file, std::string& problem) {
    const engine::TextFile read = engine::TextFile::Read(file);
    // A missing file is no error: `problem` stays untouched. A file that exists but is empty goes
    // on to Parse instead.
    if (read.missing()) return DesktopSdkConfig{};
    if (!read.ok()) {
        problem = "the file " + read.problem();
        return std::nullopt;
    }
    return Parse(read.text(), problem);
}

}  // namespace Zentrik::SDKManager

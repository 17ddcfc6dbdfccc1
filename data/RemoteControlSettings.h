#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The addresses and shared secrets of the ad-control server and of the network
// time, from the table "Configs/RemoteControl" (a JSON object). An empty address
// means no request of that kind is made; the signing key is a secret and never
// goes into a log line.
struct RemoteControlSettings {
    static constexpr std::string_view kTable = "Configs/RemoteControl";
    // The keys of the table.
    static constexpr std::string_view kAdControlAddress = "adControlAddress";      // https://HOST[:PORT]/ctrlInterface
    static constexpr std::string_view kSigningKey = "signingKey";                  // 32 lower-case hexadecimal digits
    static constexpr std::string_view kPinnedSerial = "pinnedSerial";              // 32 hexadecimal digits
    static constexpr std::string_view kNetworkTimeAddress = "networkTimeAddress";  // https URL with a Date header

    std::string adControlAddress;
    std::string signingKey;
    std::string pinnedSerial;
    std::string networkTimeAddress;

    // A problem of the table: the key and what is wrong with its value (the value
    // itself is not repeated, as the signing key must not be).
    using Problem = std::pair<std::string, std::string>;

    // The settings of a parsed table, and its problems; a value with a problem is left empty.
    [[nodiscard]] static RemoteControlSettings FromJson(const nlohmann::ordered_json& table,
                                                        std::vector<Problem>* problems = nullptr);
    // The settings of the shipped table under the resource root; all empty (no
    // requests) when it is missing or broken, which is logged.
    [[nodiscard]] static RemoteControlSettings Load();

    // The host of an https address ("ads.example.com" of "https://ads.example.com:8443/x"); empty when none.
    [[nodiscard]] static std::string HostOf(std::string_view address);
    // Whether the ad-control server can be asked: an address, a key and a pin.
    [[nodiscard]] bool HasAdControl() const {
        return !adControlAddress.empty() && !signingKey.empty() && !pinnedSerial.empty();
    }
};

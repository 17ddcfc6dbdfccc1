#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/Base64.h"
#include "engine/Md5.h"

namespace testsupport {

// The ad-control server's side of the exchange, as the tests play it.
struct RemoteControlAnswers {
    std::string signingKey = "0123456789abcdef0123456789abcdef";

    // The request object inside a body (two letters, then Base64 of its JSON text); none when it is not one.
    [[nodiscard]] static std::optional<nlohmann::ordered_json> DecodeRequest(const std::string& body) {
        if (body.size() < 2) return std::nullopt;
        const auto json = engine::Base64Decode(body.substr(2));
        if (!json) return std::nullopt;
        return nlohmann::ordered_json::parse(*json, nullptr, false);
    }

    // Whether a request object carries the sign made with our key.
    [[nodiscard]] bool SignedByUs(const nlohmann::ordered_json& request) const {
        const std::string text = request.value("deviceId", "") + "_" + request.value("packageName", "") + "_" +
                                 request.value("appName", "") + "_" + request.value("timestamp", "") + "_" + signingKey;
        return request.value("sign", "") == engine::Md5UpperHex(text);
    }

    // A signed answer granting `isBT` to the device and package.
    [[nodiscard]] nlohmann::ordered_json Config(const std::string& deviceId, const std::string& packageName,
                                                std::int64_t isBT, std::int64_t timestamp = 1766000000000) const {
        const std::string sign = engine::Md5UpperHex(deviceId + "_" + packageName + "_" + std::to_string(timestamp) +
                                                     "_" + std::to_string(isBT) + "_" + signingKey);
        return {{"deviceId", deviceId},
                {"packageName", packageName},
                {"timestamp", timestamp},
                {"isBT", isBT},
                {"sign", sign}};
    }

    // The answer's wire text: two characters to skip, then Base64 of the JSON text.
    [[nodiscard]] static std::string Wrap(const nlohmann::ordered_json& answer) { return Wrap(answer.dump()); }
    [[nodiscard]] static std::string Wrap(const std::string& text) { return "qX" + engine::Base64Encode(text); }
    [[nodiscard]] std::string Grant(const std::string& deviceId, const std::string& packageName,
                                    std::int64_t isBT = 1) const {
        return Wrap(nlohmann::ordered_json{{"result", 1}, {"config", Config(deviceId, packageName, isBT)}});
    }
};

}  // namespace testsupport

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Zentrik::SDKManager {

// The text helpers of the ad-control exchange. A request body is two random
// letters followed by the Base64 of its JSON text; an answer is two characters
// to skip followed by the Base64 of its JSON text. Any thread.
class RemoteControlWire {
public:
    // The letters the two leading ones are drawn from: a to z, then A to Y (never "Z").
    static constexpr std::string_view kPrefixLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXY";

    // The MD5 digest of the UTF-8 bytes of `value` as 32 upper-case hexadecimal digits.
    [[nodiscard]] static std::string Md5(std::string_view value);
    // Two random letters, then Base64Encode(jsonStr).
    [[nodiscard]] static std::optional<std::string> EnReqStr(std::string_view jsonStr);
    // Base64Decode of `str` without its first two characters; none (logged "de error "
    // and the answer) when it has no more than two, or when it does not decode (logged).
    [[nodiscard]] static std::optional<std::string> DeRespStr(std::string_view str);
    [[nodiscard]] static std::string Base64Encode(std::string_view str);
    [[nodiscard]] static std::optional<std::string> Base64Decode(std::string_view str);
    // Milliseconds since 1970-01-01 00:00 UTC, in decimal.
    [[nodiscard]] static std::string GetTimeStamp();
};

}  // namespace Zentrik::SDKManager

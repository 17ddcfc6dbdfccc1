/*
 * Wraps JSON text for a request and unwraps an answer's text, and supplies the digest and time
 * stamp helpers. The answer's prefix is measured in characters, not bytes, and dropped without
 * being checked. The only state kept between calls is one random generator per thread.
 */
#include "sdk/RemoteControlWire.h"

#include <chrono>
#include <random>

#include "engine/Base64.h"
#include "engine/Log.h"
#include "engine/Md5.h"

namespace Zentrik::SDKManager {
namespace {

constexpr std::size_t kSkippedCharacters = 2;

// The byte length of the first `count` UTF-8 characters of `text`; none when it has no more.
std::optional<std::size_t> LeadingCharacters(std::string_view text, std::size_t count) {
    std::size_t bytes = 0;
    for (std::size_t character = 0; character < count; ++character) {
        if (bytes >= text.size()) return std::nullopt;
        // Counts the lead byte, then the continuation bytes (10xxxxxx) that belong to it: "éa"
        // with a count of 2 gives 3 bytes, so the cut never falls inside a character.
        ++bytes;
        while (bytes < text.size() && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) ++bytes;
    }
    return bytes;
}

char RandomLetter() {
    // Drawing a letter changes the generator, so a single one for all threads would need a lock.
    thread_local std::mt19937 generator{std::random_device{}()};
    // Both bounds are inclusive, hence the size less one.
    std::uniform_int_distribution<std::size_t> pick(0, RemoteControlWire::kPrefixLetters.size() - 1);
    return RemoteControlWire::kPrefixLetters[pick(generator)];
}

}  // namespace

std::string RemoteControlWire::Md5(std::string_view value) { return engine::Md5UpperHex(value); }

std::optional<std::string> RemoteControlWire::EnReqStr(std::string_view jsonStr) {
    std::string body;
    body += RandomLetter();
    body += RandomLetter();
    body += Base64Encode(jsonStr);
    return body;
}

std::optional<std::string> RemoteControlWire::DeRespStr(std::string_view str) {
    const auto skipped = LeadingCharacters(str, kSkippedCharacters);
    // Text of exactly two characters passes the count but leaves nothing to decode: "ab" gives 2,
    // which equals its size.
    if (!skipped || *skipped >= str.size()) {
        engine::Log::Error("de error " + std::string(str));
        return std::nullopt;
    }
    std::string problem;
    auto decoded = engine::Base64Decode(str.substr(*skipped), &problem);
    if (!decoded) engine::Log::Error("DeRespStr: the answer is not Base64: " + problem);
    return decoded;
}

std::string RemoteControlWire::Base64Encode(std::string_view str) { return engine::Base64Encode(str); }

std::optional<std::string> RemoteControlWire::Base64Decode(std::string_view str) { return engine::Base64Decode(str); }

std::string RemoteControlWire::GetTimeStamp() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::to_string(std::chrono::round<std::chrono::milliseconds>(now).count());
}

}  // namespace Zentrik::SDKManager

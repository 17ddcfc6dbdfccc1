/*
 * Turns bytes into padded Base64 text and back. Encoding packs three bytes into a 24-bit group and
 * cuts it into four 6-bit digits; decoding does the reverse through a lookup table built at
 * compile time. Decoding is strict: a wrong length, a foreign character or leftover bits make it
 * return nothing, and the reason goes to the caller's string if one was given.
 */
#include "engine/Base64.h"

#include <array>
#include <cstdint>

namespace engine {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kNotBase64 = -1;

// Has an entry for all 256 byte values, so a character can index it without a range check. '=' is
// not in the alphabet and so counts as no digit.
constexpr std::array<int, 256> DecodeTable() {
    std::array<int, 256> table{};
    table.fill(kNotBase64);
    for (std::size_t i = 0; i < kAlphabet.size(); ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
    return table;
}

std::optional<std::string> Refuse(std::string* problem, std::string why) {
    if (problem != nullptr) *problem = std::move(why);
    return std::nullopt;
}

}  // namespace

std::string Base64Encode(std::string_view bytes) {
    std::string text;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        std::uint32_t group = static_cast<unsigned char>(bytes[i]) << 16;
        if (left > 1) group |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (left > 2) group |= static_cast<unsigned char>(bytes[i + 2]);
        text += kAlphabet[(group >> 18) & 0x3F];
        text += kAlphabet[(group >> 12) & 0x3F];
        text += left > 1 ? kAlphabet[(group >> 6) & 0x3F] : '=';
        text += left > 2 ? kAlphabet[group & 0x3F] : '=';
    }
    return text;
}

std::optional<std::string> Base64Decode(std::string_view text, std::string* problem) {
    static constexpr std::array<int, 256> kTable = DecodeTable();
    if (text.size() % 4 != 0) return Refuse(problem, "the length is not a multiple of 4");
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        // Padding is recognised only at the end of the last group; a '=' anywhere else reaches the
        // table and is refused.
        const int padding = last ? (text[i + 3] == '=') + (text[i + 2] == '=' && text[i + 3] == '=') : 0;
        std::uint32_t group = 0;
        for (int k = 0; k < 4 - padding; ++k) {
            const int value = kTable[static_cast<unsigned char>(text[i + k])];
            if (value == kNotBase64) {
                return Refuse(problem, "character " + std::to_string(i + k) + " is not a Base64 digit");
            }
            group |= static_cast<std::uint32_t>(value) << (18 - 6 * k);
        }
        // Two digits carry 12 bits for one byte, so 4 must be zero. "TQ==" gives 0x4D0000 and
        // passes as "M"; "TR==" gives 0x4D1000 and is refused.
        const std::uint32_t unusedBits = padding == 2 ? 0xFFFF : padding == 1 ? 0xFF : 0;
        if ((group & unusedBits) != 0) return Refuse(problem, "bits are left after the last byte");
        bytes += static_cast<char>((group >> 16) & 0xFF);
        if (padding < 2) bytes += static_cast<char>((group >> 8) & 0xFF);
        if (padding < 1) bytes += static_cast<char>(group & 0xFF);
    }
    return bytes;
}

}  // namespace engine

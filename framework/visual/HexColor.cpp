#include "framework/visual/HexColor.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "engine/Log.h"

namespace {

constexpr std::size_t kDigits = 8;

[[nodiscard]] int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    return std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
}

// A channel of 0..1 as a byte; outside values are held to the ends, and what is not a number reads 0.
[[nodiscard]] unsigned ChannelByte(float channel) {
    const float scaled = std::nearbyint(channel * 255.0f);  // the default rounding: halves to even
    if (!(scaled > 0.0f)) return 0;
    return static_cast<unsigned>(std::min(scaled, 255.0f));
}

}  // namespace

std::string HexColor::ColorToHex(engine::Color color) {
    char text[kDigits + 1];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X", ChannelByte(color.r), ChannelByte(color.g),
                  ChannelByte(color.b), ChannelByte(color.a));
    return text;
}

engine::Color HexColor::HexToColor(std::string_view hex) {
    if (!IsHexColor(hex)) {
        engine::Log::Error("填写的颜色格式错误   " + std::string(hex));
        return engine::Color::white();
    }
    float channels[4];
    for (std::size_t i = 0; i < 4; ++i) {
        channels[i] = static_cast<float>(DigitValue(hex[2 * i]) * 16 + DigitValue(hex[2 * i + 1])) / 255.0f;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

bool HexColor::IsHexColor(std::string_view strInput) {
    return strInput.size() == kDigits && std::all_of(strInput.begin(), strInput.end(), [](char c) {
               return std::isxdigit(static_cast<unsigned char>(c)) != 0;
           });
}

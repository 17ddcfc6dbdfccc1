#include "framework/visual/HexColor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/HexColorText.h"
#include "engine/Log.h"

namespace {

constexpr std::size_t kDigits = 8;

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
    return *engine::ParseHexColorDigits(hex);
}

bool HexColor::IsHexColor(std::string_view strInput) {
    return strInput.size() == kDigits && engine::ParseHexColorDigits(strInput).has_value();
}

/*
 * Sorts the screen into a ResolutionType from its pixel height and its height-to-width ratio, read
 * afresh on each call. The two yes/no queries build on that class, one of them after checking for
 * exact multiples of two base sizes.
 */
#include "framework/ui/DeviceUtil.h"

#include <cmath>

#include "engine/Screen.h"

namespace Zentrik::UIBase {
namespace {

// Just above 4:3 (1.333), so a 1536 x 2048 screen is not tall and, being over 1024 high, gives
// Screen_Large_Ipad.
constexpr double kTallRatio = 1.34;

[[nodiscard]] bool IsMultiple(float value, float of) { return std::fmod(value, of) == 0.0f; }

}  // namespace

ResolutionType DeviceUtil::ScreenType() {
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    const float ratio = static_cast<float>(height) / static_cast<float>(width);
    if (static_cast<double>(ratio) >= kTallRatio) {
        return height < 1335 ? ResolutionType::Screen_Small : ResolutionType::Screen_Large;
    }
    return height <= 1024 ? ResolutionType::Screen_Large_IphoneX : ResolutionType::Screen_Large_Ipad;
}

bool DeviceUtil::UIResolutionType1136X640() {
    const auto width = static_cast<float>(engine::Screen::width());
    const auto height = static_cast<float>(engine::Screen::height());
    // Both sides must divide evenly, though the factors may differ: 2272 x 1280 passes at twice
    // the base size.
    if (IsMultiple(width, 1136.0f) && IsMultiple(height, 640.0f)) return true;
    if (IsMultiple(width, 1024.0f) && IsMultiple(height, 768.0f)) return false;
    const ResolutionType type = ScreenType();
    return type == ResolutionType::Screen_Large || type == ResolutionType::Screen_Small;
}

bool DeviceUtil::UIResolutionType768() {
    const ResolutionType type = ScreenType();
    if (type == ResolutionType::Screen_Large_Ipad || type == ResolutionType::Screen_Small_Ipad) return true;
    return type == ResolutionType::Screen_Notscale && engine::Screen::height() >= 768;
}

}  // namespace Zentrik::UIBase

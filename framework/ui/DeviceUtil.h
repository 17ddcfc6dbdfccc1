#pragma once

#include "framework/ui/ResolutionType.h"

namespace Zentrik::UIBase {

// Classifies the current screen (engine::Screen) by its shape.
class DeviceUtil {
public:
    // Tall screens (height / width at least 1.34) are Screen_Small below 1335 pixels high, else
    // Screen_Large; wider ones Screen_Large_IphoneX up to 1024 pixels high, else Screen_Large_Ipad.
    [[nodiscard]] static ResolutionType ScreenType();
    // A multiple of 1136 x 640 is true, a multiple of 1024 x 768 false; any other screen is true
    // when it is Screen_Large or Screen_Small.
    [[nodiscard]] static bool UIResolutionType1136X640();
    // True for the tablet shapes, and for Screen_Notscale at 768 pixels high or more.
    [[nodiscard]] static bool UIResolutionType768();
};

}  // namespace Zentrik::UIBase

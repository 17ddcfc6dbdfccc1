#pragma once

#include <string_view>

// Where the game finds a panel: the object and registry name, and the template.
struct PanelAddress {
    std::string_view name;
    std::string_view path;
};

// The panels the game opens. The panels themselves take their names from here,
// so that the game opens them without knowing their classes.
namespace GamePanels {
inline constexpr PanelAddress MainHud{"UIMainPanel", "Prefabs/UI/UIMainPanel"};
inline constexpr PanelAddress CuttingHud{"UICuttingPanel", "Prefabs/UI/UICuttingPanel"};
inline constexpr PanelAddress GiftReveal{"UIShowGiftPanel", "Prefabs/UI/UIShowGiftPanel"};
inline constexpr PanelAddress NewPlayerGuide{"UINewPlayerGuide", "Prefabs/UI/UINewPlayerGuide"};
}  // namespace GamePanels

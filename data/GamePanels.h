#pragma once

#include <string_view>

// Where the game finds a panel: the object and registry name, and the template.
struct PanelAddress {
    std::string_view name;
    std::string_view path;
};

// The game's panels. The panel manager keeps its typed references under these
// names, the game opens the panels by them without knowing their classes, the
// panels take their own names from here, and the content check finds their
// templates by these paths.
namespace GamePanels {
// The canvas every panel lives on.
inline constexpr PanelAddress Canvas{"UI_Canvas", "Prefabs/UI/Common/UI_Canvas"};
inline constexpr PanelAddress MainHud{"UIMainPanel", "Prefabs/UI/UIMainPanel"};
inline constexpr PanelAddress CuttingHud{"UICuttingPanel", "Prefabs/UI/UICuttingPanel"};
inline constexpr PanelAddress GiftReveal{"UIShowGiftPanel", "Prefabs/UI/UIShowGiftPanel"};
inline constexpr PanelAddress OfflineEarnings{"UIOutLinePanel", "Prefabs/UI/UIOutLinePanel"};
inline constexpr PanelAddress Settings{"UISettingPanel", "Prefabs/UI/UISettingPanel"};
inline constexpr PanelAddress GiftDetail{"UIMainShowGiftPanel", "Prefabs/UI/UIMainShowGiftPanel"};
inline constexpr PanelAddress SaleConfirmation{"UISureSellPanel", "Prefabs/UI/UISureSellPanel"};
inline constexpr PanelAddress NewPlayerGuide{"UINewPlayerGuide", "Prefabs/UI/UINewPlayerGuide"};
inline constexpr PanelAddress GiftAlbum{"UIGiftAlbumPanel", "Prefabs/UI/UIGiftAlbumPanel"};

// The burst the gift reveal panel plays, made with the panel.
inline constexpr std::string_view RevealBurst = "Prefabs/3DGameObject/Prticle_boom";
}  // namespace GamePanels

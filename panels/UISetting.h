#pragma once

#include <string_view>

#include "engine/LifeToken.h"
#include "framework/ui/BaseView.h"
#include "framework/ui/GamePanels.h"
#include "game/IDialogBack.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

// The settings panel "UISettingPanel", opened by the HUD's gear button: the
// music switch turns the game's music and sounds off and on (MSoundManager), the
// vibration switch the vibration of the cuts (VibrationSetting); each shows its
// state ("开"/"关" and its switch picture) and is kept across runs. Main thread only.
class UISetting final : public engine::ComponentT<UISetting, Zentrik::UIBase::BaseView>, public IDialogBack {
public:
    static constexpr std::string_view kPanelName = GamePanels::Settings.name;
    static constexpr std::string_view kPanelPath = GamePanels::Settings.path;
    static constexpr std::string_view kOnText = "开";
    static constexpr std::string_view kOffText = "关";
    static constexpr std::string_view kOnSwitch = "UI/Dialog/toggle_on";
    static constexpr std::string_view kOffSwitch = "UI/Dialog/toggle_off";

    UISetting() = default;
    // A copy looks its widgets up again when it is set up.
    UISetting(const UISetting& other) : ComponentT(other), IDialogBack(other) {}

    engine::WeakRef<engine::ui::Button> close;           // "BG/close"
    engine::WeakRef<engine::ui::Button> vibration;       // "BG/vibration"
    engine::WeakRef<engine::ui::Button> music;           // "BG/music"
    engine::WeakRef<engine::ui::Text> vibrationText;     // "vibrationText" under the vibration button
    engine::WeakRef<engine::ui::Text> musicText;         // "musicText" under the music button
    engine::WeakRef<engine::ui::Image> vibrationSwitch;  // "Switch" under the vibration button
    engine::WeakRef<engine::ui::Image> musicSwitch;      // "Switch" under the music button
    bool isVibration = true;                             // what the switches show
    bool isMusic = true;

    // Finds the widgets, attaches the buttons, shows the saved state and hides the panel.
    void Awake() override;

    // Closes the panel.
    bool OnBack() override;
    // Shows the saved state each time the panel opens.
    void OnReInit() override;
    void OnExit() override;

private:
    void FindWidgets();
    void OnCloseClick();
    void OnMusicClick();
    void OnVibrationClick();
    void ShowState();
};

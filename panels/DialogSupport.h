#pragma once

#include <string>
#include <string_view>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/GamePanels.h"
#include "framework/ui/PanelManager.h"
#include "framework/ui/WindowSwitch.h"
#include "game/GameController.h"
#include "game/PlaneManager.h"

// What the dialogs share: the controller they act through, the booth manager,
// the press sound, closing themselves and writing a label that may be missing.
namespace DialogSupport {

inline constexpr std::string_view kButtonSound = "Button";

[[nodiscard]] inline GameController* Controller() { return GameController::_instance; }

[[nodiscard]] inline PlaneManager* Booths() {
    GameController* controller = Controller();
    return controller != nullptr ? controller->_planeM : nullptr;
}

inline void PlayButtonSound() {
    if (GameController* controller = Controller()) controller->SoundPlay(kButtonSound);
}

inline void CloseCurrentPanel() {
    if (Zentrik::UIBase::PanelManager* manager = Zentrik::UIBase::PanelManager::instance()) {
        manager->CloseCurrentPanel();
    }
}

// The carousel follows the finger again (true) or stays still under a dialog (false).
inline void SetCarouselMovable(bool movable) {
    if (PlaneManager* booths = Booths()) booths->isCanMove = movable;
}

// No dialog is current: the main HUD is (or nothing is).
[[nodiscard]] inline bool OnlyTheHudShows() {
    const Zentrik::UIBase::WindowSwitch* windows = Zentrik::UIBase::WindowSwitch::instance();
    const auto current = windows != nullptr ? windows->CurPanel() : nullptr;
    return current == nullptr || current->name == GamePanels::MainHud.name;
}

inline void SetText(engine::ui::Text* text, std::string value) {
    if (text != nullptr) text->SetText(std::move(value));
}

// Runs `action` on the dialog `self` refers to when `button` is tapped, unless the dialog is gone by then.
template <typename Dialog>
void OnClick(engine::ui::Button* button, engine::WeakRef<Dialog> self, void (Dialog::*action)()) {
    if (button == nullptr) return;
    button->onClick().AddListener([self, action] {
        if (Dialog* dialog = self.get()) (dialog->*action)();
    });
}

}  // namespace DialogSupport

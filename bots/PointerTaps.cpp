/*
 * Finds panels and guide targets through the live controller and window switch, and turns a widget
 * into a screen point to tap. The panel lookups give null when there is no controller or it holds
 * another type, so callers test the pointer and the button before TapCentreOf. Nothing is kept
 * between calls: each one reads the game as it stands.
 */
#include "bots/PointerTaps.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/InputInjector.h"
#include "engine/Rect.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/WindowSwitch.h"
#include "game/GameController.h"
#include "panels/NewPlayerGuide.h"
#include "panels/UIMain.h"
#include "panels/UIShowGift.h"

namespace PointerTaps {
namespace {

[[nodiscard]] engine::Vector2 CentreOf(const engine::ui::RectTransform& rect) {
    // Half the size is added to the corner: x 100 and width 60 give a centre at 130.
    const engine::Rect area = rect.screenRect();
    return {area.x + area.width * 0.5f, area.y + area.height * 0.5f};
}

}  // namespace

bool IsCurrentPanel(std::string_view panelName) {
    const auto* windows = Zentrik::UIBase::WindowSwitch::instance();
    const auto* panel = windows != nullptr ? windows->CurPanel() : nullptr;
    return panel != nullptr && panel->name == panelName;
}

bool IsTappable(const engine::ui::Button* button) {
    return button != nullptr && button->interactable() && button->gameObject().activeInHierarchy();
}

void TapCentreOf(const engine::ui::Button& button) {
    // A button without a RectTransform gets no tap, and the caller is not told.
    if (const auto* rect = button.GetComponent<engine::ui::RectTransform>())
        engine::InputInjector::TapAt(CentreOf(*rect));
}

UIMain* MainHud() {
    GameController* controller = GameController::_instance;
    return controller != nullptr ? dynamic_cast<UIMain*>(controller->MainHud()) : nullptr;
}

UIShowGift* RevealPanel() {
    GameController* controller = GameController::_instance;
    return controller != nullptr ? dynamic_cast<UIShowGift*>(controller->uIShowGift) : nullptr;
}

NewPlayerGuide* PointingGuide() {
    GameController* controller = GameController::_instance;
    auto* guide = controller != nullptr ? dynamic_cast<NewPlayerGuide*>(controller->_newPlayerGuide()) : nullptr;
    // A guide that is returned has a target, so callers may read _target without testing it again.
    if (guide == nullptr || !guide->gameObject().activeInHierarchy() || guide->_target.get() == nullptr) return nullptr;
    return guide;
}

bool GuideTargetOnScreen(const NewPlayerGuide& guide, engine::Vector2& point) {
    const engine::Transform* target = guide._target.get();
    if (target == nullptr) return false;
    // A widget's rectangle is already in screen space; a target without one stands in the scene
    // and is projected by the main camera. The point is written only when true is returned.
    if (const auto* rect = target->gameObject().GetComponent<engine::ui::RectTransform>()) {
        point = CentreOf(*rect);
        return true;
    }
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) return false;
    const engine::Vector3 onScreen = camera->WorldToScreenPoint(target->position());
    point = {onScreen.x, onScreen.y};
    return true;
}

}  // namespace PointerTaps

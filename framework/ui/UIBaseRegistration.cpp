/*
 * Registers the UI components under the names used for them in templates, and converts
 * RectTransformType to and from JSON. Reading and writing go through the same small table, so a
 * new enum value needs one row there to work in both directions. RegisterView in the header uses
 * the two conversion functions for the field it gives every panel class.
 */
#include "framework/ui/UIBaseRegistration.h"

#include "framework/ui/AnimatorHelper.h"
#include "framework/ui/Animator_Effect_hide.h"
#include "framework/ui/AutoHide.h"
#include "framework/ui/PanelManager.h"
#include "framework/ui/ScrollRect.h"
#include "framework/ui/SelfAdaption.h"
#include "framework/ui/ShakeCamera.h"
#include "framework/ui/TweenRegistration.h"
#include "framework/ui/UICanvasAdptiveCom.h"
#include "framework/ui/UIHelp.h"
#include "framework/ui/WindowSwitch.h"

namespace Zentrik::UIBase {
namespace {

struct NamedType {
    std::string_view name;
    RectTransformType type;
};
constexpr NamedType kRectTransformTypes[] = {{"ACTIVE", RectTransformType::ACTIVE},
                                             {"MOVING", RectTransformType::MOVING}};

}  // namespace

// Accepts a name, matched exactly and with its case, or a number equal to one of the table's
// values. On false, out is left untouched, so the caller keeps what it had.
bool ReadRectTransformType(const engine::Json& json, RectTransformType& out) {
    if (json.is_string()) {
        for (const NamedType& named : kRectTransformTypes) {
            if (json.get_ref<const std::string&>() == named.name) {
                out = named.type;
                return true;
            }
        }
        return false;
    }
    // Reached only for a value that is not a string; if it does not convert to an int, no row can
    // match.
    const auto number = engine::ReadJson<int>(json);
    for (const NamedType& named : kRectTransformTypes) {
        if (number && *number == static_cast<int>(named.type)) {
            out = named.type;
            return true;
        }
    }
    return false;
}

engine::Json WriteRectTransformType(RectTransformType type) {
    for (const NamedType& named : kRectTransformTypes) {
        if (named.type == type) return std::string(named.name);
    }
    // A value without a row is written as its number, which ReadRectTransformType will then
    // refuse.
    return static_cast<int>(type);
}

void RegisterUIBaseComponents(engine::ComponentRegistry& registry) {
    registry.Register<PanelManager>("PanelManager");
    registry.Register<WindowSwitch>("WindowSwitch");
    registry.Register<UIHelp>("UIHelp");
    registry.Register<UICanvasAdptiveCom>("UICanvasAdptiveCom");
    registry.Register<SelfAdaption>("SelfAdaption");
    // The tween components come in through this call, so callers need not register them
    // separately.
    RegisterTweenComponents(registry);
    registry.Register<AnimatorHelper>("AnimatorHelper",
                                      engine::Field<AnimatorHelper>("manimationName", &AnimatorHelper::manimationName));
    registry.Register<Animator_Effect_hide>("Animator_Effect_hide");
    registry.Register<AutoHide>("AutoHide", engine::Field<AutoHide>("hideTime", &AutoHide::hideTime));
    registry.Register<ShakeCamera>("ShakeCamera");
    registry.Register<ScrollRect>("ScrollRect", engine::Field<ScrollRect>("horizontal", &ScrollRect::horizontal),
                                  engine::Field<ScrollRect>("vertical", &ScrollRect::vertical));
}

}  // namespace Zentrik::UIBase

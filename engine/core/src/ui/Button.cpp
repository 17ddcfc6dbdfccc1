/*
 * Turns pointer events and property changes into a tint on a target graphic, and invokes the click
 * callbacks. State changes end in ApplyTint, which derives the colour afresh from the interactable
 * and pressed flags.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

void Button::SetInteractable(bool interactable) {
    interactable_ = interactable;
    // Dropping the press here keeps the button from showing as pressed when it is made
    // interactable again.
    if (!interactable_) pressed_ = false;
    ApplyTint();
}

bool Button::IsInteractable() const { return interactable_ && isActiveAndEnabled(); }

void Button::SetNormalColor(Color color) {
    normalColor_ = color;
    ApplyTint();
}

void Button::SetPressedColor(Color color) {
    pressedColor_ = color;
    ApplyTint();
}

void Button::SetDisabledColor(Color color) {
    disabledColor_ = color;
    ApplyTint();
}

// Until a target is assigned, the Graphic on the button's own object is used, looked up on each
// call.
Graphic* Button::targetGraphic() const { return targetSet_ ? target_.Resolve(transform()) : GetComponent<Graphic>(); }

void Button::SetTargetGraphic(Graphic* graphic) {
    // The old graphic must be reset to white before the target changes, since afterwards
    // targetGraphic() no longer finds it.
    if (Graphic* previous = targetGraphic()) previous->SetTransitionTint(Color::white());
    target_.Set(transform(), graphic);
    targetSet_ = true;
    ApplyTint();
}

void Button::SetTargetGraphicPath(std::string path) {
    if (gameObject().activeInHierarchy()) {
        if (Graphic* previous = targetGraphic()) previous->SetTransitionTint(Color::white());
    }
    target_.SetPath(std::move(path));
    targetSet_ = true;
    ApplyTint();
}

void Button::OnPointerDown(const PointerEventData& /*event*/) {
    if (!IsInteractable()) return;
    pressed_ = true;
    ApplyTint();
}

void Button::OnPointerUp(const PointerEventData& /*event*/) {
    // Release is handled even when not interactable, so a press cannot stick.
    pressed_ = false;
    ApplyTint();
}

void Button::OnPointerClick(const PointerEventData& /*event*/) {
    if (!IsInteractable()) return;
    onClick_.Invoke();
}

void Button::OnEnable() { ApplyTint(); }

void Button::OnDisable() {
    pressed_ = false;
    if (Graphic* target = targetGraphic()) target->SetTransitionTint(normalColor_);
}

void Button::ApplyTint() const {
    Graphic* target = targetGraphic();
    if (target == nullptr) return;
    target->SetTransitionTint(!interactable_ ? disabledColor_ : (pressed_ ? pressedColor_ : normalColor_));
}

}  // namespace engine::ui

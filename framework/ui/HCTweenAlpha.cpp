/*
 * Fades an image by reading and writing the alpha of its colour. Getter, setter and tween all
 * reach the image through sprite(), which caches it weakly. Where there is no image, MissingTarget
 * hands the settings and the play direction to a text tween.
 */
#include "framework/ui/HCTweenAlpha.h"

#include "engine/GameObject.h"
#include "engine/TweenManager.h"
#include "engine/World.h"
#include "framework/ui/HCTweenTextAlpha.h"

namespace Zentrik::UIBase {

engine::ui::Image* HCTweenAlpha::sprite() {
    if (engine::ui::Image* found = _sprite.get()) return found;
    if (auto* own = GetComponent<engine::ui::Image>()) {
        _sprite = own->WeakAs<engine::ui::Image>();
        return own;
    }
    return nullptr;
}

float HCTweenAlpha::GetAlpha() {
    engine::ui::Image* image = sprite();
    return image != nullptr ? image->color().a : 0.0f;
}

// Sets both ends at once, so Reset needs no EndValue override here; without an image both keep
// their values.
void HCTweenAlpha::StartValue() {
    if (engine::ui::Image* image = sprite()) {
        StartAlpha = image->color().a;
        EndAlpha = image->color().a;
    }
}

void HCTweenAlpha::MissingTarget() {
    engine::GameObject& object = gameObject();
    auto& text = object.AddComponent<HCTweenTextAlpha>();
    text.StartAlpha = StartAlpha;
    text.EndAlpha = EndAlpha;
    text.durtion = durtion;
    text.style = style;
    text.IsStartRun = IsStartRun;
    text.easeStyle = easeStyle;
    // Forward is read before this component is destroyed, since the choice of play direction below
    // still needs it.
    const bool forward = Forward;
    engine::GameObject::Destroy(*this);
    forward ? text.PlayForward() : text.PlayReverse();
}

void HCTweenAlpha::Set(float alpha) {
    if (engine::ui::Image* image = sprite()) {
        engine::Color color = image->color();
        color.a = alpha;
        image->SetColor(color);
    }
}

engine::Tween HCTweenAlpha::TweenTo(float alpha, float seconds) {
    // The tween's callbacks hold a weak reference, so if the component goes first the getter
    // yields 0 and the setter does nothing.
    const auto self = WeakAs<HCTweenAlpha>();
    return engine::TweenManager::Of(gameObject().world())
        .To([self] { return self ? self->GetAlpha() : 0.0f; },
            [self](float value) {
                if (HCTweenAlpha* tweener = self.get()) tweener->Set(value);
            },
            alpha, seconds);
}

}  // namespace Zentrik::UIBase

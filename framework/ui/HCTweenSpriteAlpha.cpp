/*
 * Reads and writes a sprite's alpha for the styles in HCTweenValue. TweenTo gives the TweenManager
 * a getter and a setter, and the setter goes through Set, as the jump to the starting alpha does.
 */
#include "framework/ui/HCTweenSpriteAlpha.h"

#include "engine/GameObject.h"
#include "engine/TweenManager.h"
#include "engine/World.h"

namespace Zentrik::UIBase {

void HCTweenSpriteAlpha::StartValue() {
    if (const auto* renderer = GetComponent<engine::SpriteRenderer>()) {
        StartAlpha = renderer->color().a;
        EndAlpha = renderer->color().a;
    }
}

void HCTweenSpriteAlpha::Set(float alpha) {
    if (auto* renderer = GetComponent<engine::SpriteRenderer>()) {
        // The colour is read, changed and written back whole, so red, green and blue keep their
        // current values even if other code alters them mid-tween.
        engine::Color color = renderer->color();
        color.a = alpha;
        renderer->SetColor(color);
    }
}

engine::Tween HCTweenSpriteAlpha::TweenTo(float alpha, float seconds) {
    const auto self = WeakAs<HCTweenSpriteAlpha>();
    return engine::TweenManager::Of(gameObject().world())
        .To(
            [self] {
                const auto* renderer = self ? self->GetComponent<engine::SpriteRenderer>() : nullptr;
                return renderer != nullptr ? renderer->color().a : 0.0f;
            },
            [self](float value) {
                if (HCTweenSpriteAlpha* tweener = self.get()) tweener->Set(value);
            },
            alpha, seconds);
}

}  // namespace Zentrik::UIBase

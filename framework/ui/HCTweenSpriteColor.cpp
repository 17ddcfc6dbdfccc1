/*
 * Applies a tweened colour to a sprite renderer, found afresh on each read and write.
 */
#include "framework/ui/HCTweenSpriteColor.h"

#include "engine/GameObject.h"
#include "engine/TweenManager.h"
#include "engine/World.h"

namespace Zentrik::UIBase {

void HCTweenSpriteColor::Set(engine::Color color) {
    if (auto* renderer = GetComponent<engine::SpriteRenderer>()) renderer->SetColor(color);
}

engine::Tween HCTweenSpriteColor::TweenTo(engine::Color color, float seconds) {
    // The tween's callbacks may outlive the component, so they go through a weak reference. With
    // the component or renderer gone, the getter answers white and the setter changes nothing.
    const auto self = WeakAs<HCTweenSpriteColor>();
    return engine::TweenManager::Of(gameObject().world())
        .To(
            [self] {
                const auto* renderer = self ? self->GetComponent<engine::SpriteRenderer>() : nullptr;
                return renderer != nullptr ? renderer->color() : engine::Color::white();
            },
            [self](engine::Color value) {
                if (HCTweenSpriteColor* tweener = self.get()) tweener->Set(value);
            },
            color, seconds);
}

}  // namespace Zentrik::UIBase

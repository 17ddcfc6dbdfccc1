/*
 * Binds the alpha of a sprite to the shared tween styles, with the ends and the duration held as
 * plain fields.
 */
#pragma once

#include "engine/SpriteRenderer.h"
#include "framework/ui/HCTweenValue.h"

namespace Zentrik::UIBase {

// Tweens the alpha of the sprite renderer on its object; without one nothing happens.
class HCTweenSpriteAlpha final
    : public engine::ComponentT<HCTweenSpriteAlpha, HCTweenValue<HCTweenSpriteAlpha, float>> {
public:
    // A Loop reads `EndAlpha` again for each pass but restarts from the alpha it was first given.
    // Played forward from 0 to 1, a change of `EndAlpha` to 0.5 during a pass lets that pass
    // finish at 1, and the next runs from 0 to 0.5.
    static constexpr TweenStylePolicy kPolicy{TweenStylePolicy::LoopEnd::EndField,
                                              TweenStylePolicy::LoopStart::Argument, TweenStylePolicy::ReturnTo::Start,
                                              false, false};

    float StartAlpha = 0.0f;
    float EndAlpha = 1.0f;
    float durtion = 1.0f;

    HCTweenSpriteAlpha() = default;
    HCTweenSpriteAlpha(const HCTweenSpriteAlpha& other)
        : ComponentT(other), StartAlpha(other.StartAlpha), EndAlpha(other.EndAlpha), durtion(other.durtion) {}

    void StartValue() override;

    float& StartField() { return StartAlpha; }
    float& EndField() { return EndAlpha; }
    [[nodiscard]] float Duration() const { return durtion; }
    bool HasTarget() { return GetComponent<engine::SpriteRenderer>() != nullptr; }
    void MissingTarget() {}
    void Set(float alpha);
    engine::Tween TweenTo(float alpha, float seconds);
};

}  // namespace Zentrik::UIBase

/*
 * Binds the colour of a sprite to the styles of HCTweenValue. A play takes its ends from
 * `StartColor` and `EndColor`, which this class does not capture from the sprite. Alpha is part of
 * the tweened value, so both ends must carry the alpha wanted as well.
 */
#pragma once

#include "engine/Color.h"
#include "engine/SpriteRenderer.h"
#include "framework/ui/HCTweenValue.h"

namespace Zentrik::UIBase {

// Tweens the whole colour of the sprite renderer on its object; without one nothing happens.
class HCTweenSpriteColor final
    : public engine::ComponentT<HCTweenSpriteColor, HCTweenValue<HCTweenSpriteColor, engine::Color>> {
public:
    static constexpr TweenStylePolicy kPolicy{TweenStylePolicy::LoopEnd::EndField,
                                              TweenStylePolicy::LoopStart::Argument, TweenStylePolicy::ReturnTo::Start,
                                              false, false};

    // With both ends left at white, any style that begins with Set turns the sprite white at once.
    engine::Color StartColor = engine::Color::white();
    engine::Color EndColor = engine::Color::white();
    float durtion = 1.0f;

    HCTweenSpriteColor() = default;
    HCTweenSpriteColor(const HCTweenSpriteColor& other)
        : ComponentT(other), StartColor(other.StartColor), EndColor(other.EndColor), durtion(other.durtion) {}

    void InitHCTweener() override { DoTweener::InitHCTweener(); }

    engine::Color& StartField() { return StartColor; }
    engine::Color& EndField() { return EndColor; }
    [[nodiscard]] float Duration() const { return durtion; }
    bool HasTarget() { return GetComponent<engine::SpriteRenderer>() != nullptr; }
    void MissingTarget() {}
    void Set(engine::Color color);
    engine::Tween TweenTo(engine::Color color, float seconds);
};

}  // namespace Zentrik::UIBase

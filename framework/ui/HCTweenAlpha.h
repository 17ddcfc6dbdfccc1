#pragma once

#include "engine/LifeToken.h"
#include "engine/ui/Image.h"
#include "framework/ui/HCTweenValue.h"

namespace Zentrik::UIBase {

// Tweens the alpha of the UI image on its object. On an object with a text and no image it
// turns itself into an HCTweenTextAlpha with the same settings, playing the same way.
class HCTweenAlpha final : public engine::ComponentT<HCTweenAlpha, HCTweenValue<HCTweenAlpha, float>> {
public:
    static constexpr TweenStylePolicy kPolicy{TweenStylePolicy::LoopEnd::EndField,
                                              TweenStylePolicy::LoopStart::Argument, TweenStylePolicy::ReturnTo::Start,
                                              false, false};

    float StartAlpha = 0.0f;
    float EndAlpha = 1.0f;
    float durtion = 1.0f;

    HCTweenAlpha() = default;
    HCTweenAlpha(const HCTweenAlpha& other)
        : ComponentT(other), StartAlpha(other.StartAlpha), EndAlpha(other.EndAlpha), durtion(other.durtion) {}

    // The image on this object, looked up on first use.
    engine::ui::Image* sprite();
    [[nodiscard]] float GetAlpha();

    void StartValue() override;

    float& StartField() { return StartAlpha; }
    float& EndField() { return EndAlpha; }
    [[nodiscard]] float Duration() const { return durtion; }
    bool HasTarget() { return sprite() != nullptr; }
    // No image: becomes the text member.
    void MissingTarget();
    void Set(float alpha);
    engine::Tween TweenTo(float alpha, float seconds);

private:
    engine::WeakRef<engine::ui::Image> _sprite;
};

}  // namespace Zentrik::UIBase

#pragma once

#include "engine/LifeToken.h"
#include "engine/TweenManager.h"
#include "engine/World.h"
#include "engine/ui/Text.h"
#include "framework/ui/HCTweenValue.h"

namespace Zentrik::UIBase {

// Tweens the alpha of the UI text on its object (red, green and blue kept); always over `durtion`.
class HCTweenTextAlpha final : public engine::ComponentT<HCTweenTextAlpha, HCTweenValue<HCTweenTextAlpha, float>> {
public:
    static constexpr TweenStylePolicy kPolicy{TweenStylePolicy::LoopEnd::EndField,
                                              TweenStylePolicy::LoopStart::Argument, TweenStylePolicy::ReturnTo::Start,
                                              false, false};

    float StartAlpha = 0.0f;
    float EndAlpha = 1.0f;
    float durtion = 1.0f;

    HCTweenTextAlpha() = default;
    HCTweenTextAlpha(const HCTweenTextAlpha& other)
        : ComponentT(other), StartAlpha(other.StartAlpha), EndAlpha(other.EndAlpha), durtion(other.durtion) {}

    // The text on this object, looked up on first use; logged when there is none.
    engine::ui::Text* text();

    void StartValue() override;

    float& StartField() { return StartAlpha; }
    float& EndField() { return EndAlpha; }
    [[nodiscard]] float Duration() const { return durtion; }
    bool HasTarget() { return text() != nullptr; }
    void MissingTarget() {}
    void Set(float alpha);
    engine::Tween TweenTo(float alpha, float seconds);

private:
    engine::WeakRef<engine::ui::Text> _text;
    bool looked_ = false;
};

}  // namespace Zentrik::UIBase

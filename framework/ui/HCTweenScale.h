/*
 * Lets the styles of HCTweenValue grow or shrink a node. The ends are either set in the fields or
 * captured from the node by StartValue and EndValue, and a play copies them when it starts. Later
 * edits to the fields therefore wait for the next play.
 */
#pragma once

#include "engine/Transform.h"
#include "engine/TransformTweens.h"
#include "engine/Vector3.h"
#include "framework/ui/HCTweenValue.h"

namespace Zentrik::UIBase {

// Tweens the local scale of its node between `formScale` and `toScale` over `animTime`;
// Once runs on unscaled time, a Loop repeats with the same ends, Repeatedly comes back.
class HCTweenScale final : public engine::ComponentT<HCTweenScale, HCTweenValue<HCTweenScale, engine::Vector3>> {
public:
    // Repeatedly returns to the value it started from: with ends 1 and 1.2 and `animTime` 0.5, it
    // reaches 1.2 after 0.5 seconds and is back at 1 after 1 second. Played in reverse, it starts
    // and finishes at 1.2.
    static constexpr TweenStylePolicy kPolicy{TweenStylePolicy::LoopEnd::Argument,
                                              TweenStylePolicy::LoopStart::Argument, TweenStylePolicy::ReturnTo::Start,
                                              false, true};

    engine::Vector3 formScale = engine::Vector3::one();
    engine::Vector3 toScale = engine::Vector3::one();
    float animTime = 1.0f;

    HCTweenScale() = default;
    HCTweenScale(const HCTweenScale& other)
        : ComponentT(other), formScale(other.formScale), toScale(other.toScale), animTime(other.animTime) {}

    [[nodiscard]] engine::Transform& myTransform() const { return transform(); }
    void StartValue() override { formScale = transform().localScale(); }
    void EndValue() override { toScale = transform().localScale(); }

    engine::Vector3& StartField() { return formScale; }
    engine::Vector3& EndField() { return toScale; }
    [[nodiscard]] float Duration() const { return animTime; }
    bool HasTarget() { return true; }
    void MissingTarget() {}
    void Set(engine::Vector3 scale) { transform().SetLocalScale(scale); }
    engine::Tween TweenTo(engine::Vector3 scale, float seconds) {
        return engine::Tweens::ScaleLocal(transform(), scale, seconds);
    }
};

}  // namespace Zentrik::UIBase

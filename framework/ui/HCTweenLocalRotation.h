/*
 * Supplies HCTweenValue with the property to tween, here a node's rotation. The base's PlayForward
 * and PlayReverse hand `Form`, `To` and `MoveTime` to the chosen style, which calls TweenTo for
 * each leg and, except in PingPong, Set beforehand. Every leg raises the base's `mtweener`, the
 * flag that the guard in PlayForward reads.
 */
#pragma once

#include "engine/Quaternion.h"
#include "engine/Transform.h"
#include "engine/TransformTweens.h"
#include "engine/Vector3.h"
#include "framework/ui/HCTweenValue.h"

namespace Zentrik::UIBase {

// Tweens the world rotation of its node, as Euler angles, the shorter way round (never beyond
// 360°). PlayForward plays only while this component has never started a tween.
class HCTweenLocalRotation final
    : public engine::ComponentT<HCTweenLocalRotation, HCTweenValue<HCTweenLocalRotation, engine::Vector3>> {
public:
    static constexpr TweenStylePolicy kPolicy{TweenStylePolicy::LoopEnd::Argument,
                                              TweenStylePolicy::LoopStart::StartField,
                                              TweenStylePolicy::ReturnTo::StartField, false, false};

    engine::Vector3 Form;
    engine::Vector3 To;
    float MoveTime = 1.0f;

    HCTweenLocalRotation() = default;
    HCTweenLocalRotation(const HCTweenLocalRotation& other)
        : ComponentT(other), Form(other.Form), To(other.To), MoveTime(other.MoveTime) {}

    // A PlayReverse raises `mtweener` too, so it also blocks later forward plays. Loop passes call
    // Loop directly and are not stopped here. A copied component starts with the flag down.
    void PlayForward() override {
        if (!mtweener) HCTweenValue::PlayForward();
    }
    void StartValue() override { Form = transform().eulerAngles(); }
    void EndValue() override { To = transform().eulerAngles(); }

    engine::Vector3& StartField() { return Form; }
    engine::Vector3& EndField() { return To; }
    [[nodiscard]] float Duration() const { return MoveTime; }
    bool HasTarget() { return true; }
    void MissingTarget() {}
    // Writes the world rotation because StartValue and EndValue read world angles; a local write
    // would misplace captured ends under a rotated parent.
    void Set(engine::Vector3 euler) { transform().SetRotation(engine::Quaternion::Euler(euler)); }
    engine::Tween TweenTo(engine::Vector3 euler, float seconds) {
        return engine::Tweens::Rotate(transform(), euler, seconds, engine::RotateMode::Shortest);
    }
};

}  // namespace Zentrik::UIBase

/*
 * Plugs a node's local position into the styles of HCTweenValue. StartValue and EndValue capture
 * the ends from where the node stands, and a play then passes them with `MoveTime` to the chosen
 * style, which drives Set and TweenTo. A node always has a transform, so no play is turned away
 * for want of a target.
 */
#pragma once

#include "engine/Transform.h"
#include "engine/TransformTweens.h"
#include "engine/Vector3.h"
#include "framework/ui/HCTweenValue.h"

namespace Zentrik::UIBase {

// The same as HCTweenLocalPosition: the local position of its node. A Loop
// starts each pass again from `Form`, and Repeatedly comes back to `Form`.
class HCTweenPosition final
    : public engine::ComponentT<HCTweenPosition, HCTweenValue<HCTweenPosition, engine::Vector3>> {
public:
    static constexpr TweenStylePolicy kPolicy{TweenStylePolicy::LoopEnd::Argument,
                                              TweenStylePolicy::LoopStart::StartField,
                                              TweenStylePolicy::ReturnTo::StartField, false, false};

    engine::Vector3 Form;
    engine::Vector3 To;
    // Seconds for one leg: at 1.0 a Repeatedly play takes 2 seconds, which is what PlaySeconds
    // returns.
    float MoveTime = 1.0f;

    HCTweenPosition() = default;
    HCTweenPosition(const HCTweenPosition& other)
        : ComponentT(other), Form(other.Form), To(other.To), MoveTime(other.MoveTime) {}

    void StartValue() override { Form = transform().localPosition(); }
    void EndValue() override { To = transform().localPosition(); }

    engine::Vector3& StartField() { return Form; }
    engine::Vector3& EndField() { return To; }
    [[nodiscard]] float Duration() const { return MoveTime; }
    bool HasTarget() { return true; }
    void MissingTarget() {}
    // Puts the node at the starting end before the first leg; PingPong skips this and leaves from
    // wherever the node is.
    void Set(engine::Vector3 position) { transform().SetLocalPosition(position); }
    engine::Tween TweenTo(engine::Vector3 position, float seconds) {
        return engine::Tweens::MoveLocal(transform(), position, seconds);
    }
};

}  // namespace Zentrik::UIBase

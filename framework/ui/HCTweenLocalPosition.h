/*
 * Moves a node's local position between two stored points. It supplies the fields, duration,
 * setter and tween, while kPolicy tells the tween styles which values to use.
 */
#pragma once

#include "engine/Transform.h"
#include "engine/TransformTweens.h"
#include "engine/Vector3.h"
#include "framework/ui/HCTweenValue.h"

namespace Zentrik::UIBase {

// Tweens the local position of its node between `Form` and `To` over `MoveTime`; a Loop
// starts each pass again from `Form`, and Repeatedly comes back to `Form`.
class HCTweenLocalPosition final
    : public engine::ComponentT<HCTweenLocalPosition, HCTweenValue<HCTweenLocalPosition, engine::Vector3>> {
public:
    // Loop ends at the argument and restarts from the start field. With Form at x = 0 and To at x
    // = 100, a restarted pass begins at 0 again.
    static constexpr TweenStylePolicy kPolicy{TweenStylePolicy::LoopEnd::Argument,
                                              TweenStylePolicy::LoopStart::StartField,
                                              TweenStylePolicy::ReturnTo::StartField, false, false};

    engine::Vector3 Form;
    engine::Vector3 To;
    float MoveTime = 1.0f;

    HCTweenLocalPosition() = default;
    HCTweenLocalPosition(const HCTweenLocalPosition& other)
        : ComponentT(other), Form(other.Form), To(other.To), MoveTime(other.MoveTime) {}

    // Captures only the start, unlike a tween that sets both ends here; Reset therefore needs the
    // EndValue override too.
    void StartValue() override { Form = transform().localPosition(); }
    void EndValue() override { To = transform().localPosition(); }

    engine::Vector3& StartField() { return Form; }
    engine::Vector3& EndField() { return To; }
    [[nodiscard]] float Duration() const { return MoveTime; }
    // Every node has a transform, so the target is never missing and MissingTarget stays empty.
    bool HasTarget() { return true; }
    void MissingTarget() {}
    void Set(engine::Vector3 position) { transform().SetLocalPosition(position); }
    engine::Tween TweenTo(engine::Vector3 position, float seconds) {
        return engine::Tweens::MoveLocal(transform(), position, seconds);
    }
};

}  // namespace Zentrik::UIBase

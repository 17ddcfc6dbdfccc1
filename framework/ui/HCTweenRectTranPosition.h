/*
 * Moves a UI rectangle through getter and setter callbacks given to the world's TweenManager. The
 * base asks HasTarget before a play starts, then uses Set for the starting point and TweenTo for
 * the legs. The RectTransform is looked up at each use and not stored, so if it disappears halfway
 * the remaining writes do nothing.
 */
#pragma once

#include "engine/GameObject.h"
#include "engine/TweenManager.h"
#include "engine/Vector3.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/HCTweenValue.h"

namespace Zentrik::UIBase {

// Tweens the anchored 3D position of its UI rectangle on unscaled time (a paused game's
// dialogs still move). A Loop starts each pass again from `Form`; Repeatedly's second leg,
// on scaled time, heads for `To` again. Without a rectangle nothing moves.
class HCTweenRectTranPosition final
    : public engine::ComponentT<HCTweenRectTranPosition, HCTweenValue<HCTweenRectTranPosition, engine::Vector3>> {
public:
    // The unscaled flag covers Once, Loop, PingPong and the first leg of Repeatedly. Played in
    // reverse, Repeatedly goes from `To` to `Form` and then back to `To`.
    static constexpr TweenStylePolicy kPolicy{TweenStylePolicy::LoopEnd::Argument,
                                              TweenStylePolicy::LoopStart::StartField,
                                              TweenStylePolicy::ReturnTo::EndField, true, false};

    engine::Vector3 Form;
    engine::Vector3 To;
    float MoveTime = 1.0f;

    HCTweenRectTranPosition() = default;
    HCTweenRectTranPosition(const HCTweenRectTranPosition& other)
        : ComponentT(other), Form(other.Form), To(other.To), MoveTime(other.MoveTime) {}

    // Without a rectangle `Form` keeps its earlier value; EndValue treats `To` the same way.
    void StartValue() override {
        if (auto* rect = GetComponent<engine::ui::RectTransform>()) Form = rect->anchoredPosition3D();
    }
    void EndValue() override {
        if (auto* rect = GetComponent<engine::ui::RectTransform>()) To = rect->anchoredPosition3D();
    }

    engine::Vector3& StartField() { return Form; }
    engine::Vector3& EndField() { return To; }
    [[nodiscard]] float Duration() const { return MoveTime; }
    bool HasTarget() { return GetComponent<engine::ui::RectTransform>() != nullptr; }
    void MissingTarget() {}
    void Set(engine::Vector3 position) {
        if (auto* rect = GetComponent<engine::ui::RectTransform>()) rect->SetAnchoredPosition3D(position);
    }
    engine::Tween TweenTo(engine::Vector3 position, float seconds) {
        // The callbacks hold a weak reference, since a captured `this` would dangle if the tween
        // called them after the component was gone. In that case the getter yields a default
        // vector and the setter does nothing.
        const auto self = WeakAs<HCTweenRectTranPosition>();
        return engine::TweenManager::Of(gameObject().world())
            .To(
                [self] {
                    const auto* rect = self ? self->GetComponent<engine::ui::RectTransform>() : nullptr;
                    return rect != nullptr ? rect->anchoredPosition3D() : engine::Vector3();
                },
                [self](engine::Vector3 value) {
                    if (HCTweenRectTranPosition* tweener = self.get()) tweener->Set(value);
                },
                position, seconds);
    }
};

}  // namespace Zentrik::UIBase

#pragma once

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "framework/ui/DoTweener.h"

namespace Zentrik::UIBase {

// What the styles of a tween component tween to and from; the members differ only in these.
struct TweenStylePolicy {
    enum class LoopEnd { Argument, EndField };            // where each Loop pass ends
    enum class LoopStart { Argument, StartField };        // where the next Loop pass starts
    enum class ReturnTo { Start, StartField, EndField };  // where Repeatedly's second leg goes
    LoopEnd loopEnd = LoopEnd::Argument;
    LoopStart loopStart = LoopStart::Argument;
    ReturnTo repeatReturn = ReturnTo::Start;
    bool unscaledLegs = false;  // every leg a style starts runs on unscaled time (but Repeatedly's return)
    bool unscaledOnce = false;  // Once runs on unscaled time
};

// The four styles of a tween component, over the property a member names. Derived
// provides StartField(), EndField(), Duration(), HasTarget(), Set(value) and
// TweenTo(value, seconds), and a static constexpr TweenStylePolicy kPolicy.
template <typename Derived, typename Value>
class HCTweenValue : public DoTweener {
public:
    // Runs the style with these ends; without the property nothing plays (Derived::MissingTarget).
    void StyleFunction(Value from, Value to, float time, Style chosen) {
        if (!self().HasTarget()) {
            self().MissingTarget();
            return;
        }
        switch (chosen) {
            case Style::Once:
                One(from, to, time);
                break;
            case Style::Loop:
                Loop(from, to, time);
                break;
            case Style::Repeatedly:
                Repeatedly(from, to, time);
                break;
            case Style::PingPong:
                PingPong(from, to, time);
                break;
        }
    }
    void One(Value from, Value to, float time) {
        self().Set(from);
        Leg(to, time, Derived::kPolicy.unscaledLegs || Derived::kPolicy.unscaledOnce)
            .OnComplete([this, alive = Alive()] {
                if (alive.get() != nullptr && OnComplete) OnComplete();
            });
    }
    void Loop(Value from, Value to, float time) {
        self().Set(from);
        const Value end = Derived::kPolicy.loopEnd == TweenStylePolicy::LoopEnd::EndField ? self().EndField() : to;
        Leg(end, time, Derived::kPolicy.unscaledLegs).OnComplete([this, alive = Alive(), from, to, time] {
            if (alive.get() == nullptr) return;
            const Value next =
                Derived::kPolicy.loopStart == TweenStylePolicy::LoopStart::StartField ? self().StartField() : from;
            Loop(next, to, time);
        });
    }
    void Repeatedly(Value from, Value to, float time) {
        self().Set(from);
        Leg(to, time, Derived::kPolicy.unscaledLegs).OnComplete([this, alive = Alive(), from, time] {
            if (alive.get() == nullptr) return;
            Leg(ReturnTarget(from), time, false);
        });
    }
    void PingPong(Value from, Value to, float time) {
        Leg(to, time, Derived::kPolicy.unscaledLegs).OnComplete([this, alive = Alive(), from, to, time] {
            if (alive.get() != nullptr) PingPong(to, from, time);
        });
    }

    void PlayForward() override {
        Forward = true;
        StyleFunction(self().StartField(), self().EndField(), self().Duration(), style);
    }
    void PlayReverse() override {
        Forward = false;
        StyleFunction(self().EndField(), self().StartField(), self().Duration(), style);
    }

    // Seconds one play lasts: both legs of Repeatedly, one pass of the others (Loop and
    // PingPong then go on without end). What a press that waits for its tween waits.
    [[nodiscard]] float PlaySeconds() const {
        const float leg = static_cast<const Derived&>(*this).Duration();
        return style == Style::Repeatedly ? 2.0f * leg : leg;
    }

    // The direction last played.
    bool Forward = true;
    // Set once this component has started a tween.
    bool mtweener = false;

protected:
    HCTweenValue() = default;
    HCTweenValue(const HCTweenValue& other) : DoTweener(other), Forward(other.Forward) {}

    void MissingTarget() {}

private:
    [[nodiscard]] Derived& self() { return static_cast<Derived&>(*this); }
    [[nodiscard]] engine::WeakRef<DoTweener> Alive() { return WeakAs<DoTweener>(); }
    [[nodiscard]] Value ReturnTarget(Value from) {
        switch (Derived::kPolicy.repeatReturn) {
            case TweenStylePolicy::ReturnTo::StartField:
                return self().StartField();
            case TweenStylePolicy::ReturnTo::EndField:
                return self().EndField();
            case TweenStylePolicy::ReturnTo::Start:
                break;
        }
        return from;
    }
    engine::Tween Leg(Value to, float time, bool unscaled) {
        engine::Tween tween = self().TweenTo(to, time);
        SetingTweener(tween);
        if (unscaled) tween.SetIgnoreTimeScale();
        tween.SetLink(*this);
        mtweener = true;
        return tween;
    }
};

}  // namespace Zentrik::UIBase

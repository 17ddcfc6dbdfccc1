/*
 * Drives the shared life of a tween component: Awake wires up completion, Start plays once if
 * asked, and TweenAnim tells the listeners of the end.
 */
#include "framework/ui/DoTweener.h"

#include "engine/JsonValue.h"

namespace Zentrik::UIBase {

void DoTweener::OnCompleteEvent::Invoke() const {
    // Copies: a listener may add listeners while the end is being told.
    const auto persistent = persistent_;
    const auto runtime = runtime_;
    for (const auto& listener : persistent) listener();
    for (const auto& listener : runtime) listener();
}

std::optional<DoTweener::Style> DoTweener::StyleFromName(const std::string& name) {
    if (name == "Once" || name == "0") return Style::Once;
    if (name == "Loop" || name == "1") return Style::Loop;
    if (name == "Repeatedly" || name == "2") return Style::Repeatedly;
    if (name == "PingPong" || name == "3") return Style::PingPong;
    return std::nullopt;
}

void DoTweener::TweenAnim() {
    OnCompleted.Invoke();
    // Clearing after Invoke lets run-time listeners hear one end; persistent ones stay for the
    // next.
    OnCompleted.RemoveRuntimeListeners();
}

void DoTweener::Awake() {
    if (!OnComplete) {
        // Set only when empty, so a completion assigned earlier wins. The weak reference makes a
        // late call harmless once the component is gone.
        OnComplete = [self = WeakAs<DoTweener>()] {
            if (DoTweener* tweener = self.get()) tweener->TweenAnim();
        };
    }
    DoAwake();
}

void DoTweener::Start() {
    DoStart();
    if (!IsStartRun) return;
    IsStartRun = false;
    PlayForward();
}

}  // namespace Zentrik::UIBase

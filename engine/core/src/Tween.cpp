/*
 * Lets callers configure and stop a tween through a light handle. The handle holds a weak
 * reference, so it does not keep the tween alive, and each call goes through Live first. Once the
 * tween is finished or gone, setters do nothing, active is false and duration is 0. Setters return
 * the handle so that calls can be chained.
 */
#include "engine/Tween.h"

#include <cassert>

#include "TweenCore.h"

namespace engine {

std::shared_ptr<TweenCore> Tween::Live() const {
    auto core = core_.lock();
    return core && !core->finished() ? core : nullptr;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto core = Live()) core->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    assert(seconds >= 0.0f && "a tween delay cannot be negative");
    if (auto core = Live()) core->delay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto core = Live()) {
        // A negative count becomes -1, the mark for endless, and 0 is raised to one pass: -5 gives
        // -1, 0 gives 1, 3 stays 3.
        core->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        core->loopType = type;
    }
    return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool ignore) {
    if (auto core = Live()) core->ignoreTimeScale = ignore;
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    if (auto core = Live()) core->target = target;
    return *this;
}

Tween& Tween::SetLink(GameObject& object) {
    // Links add up; the tween ends as soon as one of them is dead.
    if (auto core = Live()) core->links.push_back(TweenLink{object.Weak(), {}});
    return *this;
}

Tween& Tween::SetLink(Component& component) {
    if (auto core = Live()) core->links.push_back(TweenLink{{}, component.Weak()});
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (auto core = Live()) core->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto core = Live()) core->onComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (auto core = Live()) core->Kill(complete);
}

bool Tween::active() const { return Live() != nullptr; }

float Tween::duration() const {
    auto core = Live();
    return core ? core->duration : 0.0f;
}

}  // namespace engine

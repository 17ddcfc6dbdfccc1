#pragma once

#include <functional>
#include <memory>

#include "engine/Ease.h"

namespace engine {

class Component;
class GameObject;
class TweenCore;

// How a looping tween starts its next pass: from the start again, or back the way it came.
enum class LoopType { Restart, Yoyo };

// The ease of a tween that was not given one.
inline constexpr Ease kDefaultTweenEase = Ease::OutQuad;

// A handle on a running tween, made by TweenManager or the Tweens helpers. The
// setters chain (Tweens::MoveLocal(t, to, 0.8f).SetEase(Ease::OutQuad).OnComplete(cb)).
// Once the tween completed or was killed the handle stays valid but inert:
// setters do nothing and active() is false. A default handle is inert too.
//
// A tween reads its start value when it starts (after its delay), and starts
// advancing at the first manager update after it was made; with the world's
// manager that is the next frame for a tween made during Update.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<TweenCore> core) : core_(std::move(core)) {}

    Tween& SetEase(Ease ease);
    // Seconds to wait before the tween starts (and reads its start value).
    Tween& SetDelay(float seconds);
    // `loops` passes in all (0 and 1 play once), -1 without end. Yoyo plays
    // every second pass backward, so an even count ends at the start value.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Advances with Time::unscaledDeltaTime, ignoring Time::timeScale.
    Tween& SetIgnoreTimeScale(bool ignore = true);
    // The key TweenManager::KillAll(target) finds the tween by; transform
    // tweens carry their transform already.
    Tween& SetTarget(const void* target);
    // Once that object is destroyed (or marked for destruction) the tween is
    // dropped without touching its value and without completing. Links add up.
    Tween& SetLink(GameObject& object);
    Tween& SetLink(Component& component);
    // Called after every frame's new value is set, the last one included.
    Tween& OnUpdate(std::function<void()> callback);
    // Called once, after the last pass; never for a tween killed without
    // completing or dropped because its target died.
    Tween& OnComplete(std::function<void()> callback);

    // Stops the tween. With `complete` it first jumps to its end value and
    // calls OnComplete (an endless tween ends at its forward end value).
    void Kill(bool complete = false);
    void Complete() { Kill(true); }

    [[nodiscard]] bool active() const;
    // Seconds of one pass; 0 for an inert handle.
    [[nodiscard]] float duration() const;

private:
    [[nodiscard]] std::shared_ptr<TweenCore> Live() const;

    std::weak_ptr<TweenCore> core_;
};

}  // namespace engine

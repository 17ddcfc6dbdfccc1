#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <unordered_map>
#include <vector>

#include "engine/Color.h"
#include "engine/Quaternion.h"
#include "engine/Tween.h"
#include "engine/Vector3.h"

namespace engine {

class TweenCore;
class World;

// Runs tweens: each update advances every tween by the frame's time, writes
// its new value and discards the tweens that completed or were killed.
//
// Each scene world has one, made by Of(world) on first use and driven by a
// BeginFrame hook of that world (before any Update), with Time::deltaTime and
// Time::unscaledDeltaTime. A tween made during a frame's Update therefore
// starts advancing in the next frame; one made inside an update (a completion
// callback starting the next leg) waits for the next update too. A standalone
// manager (tools, tests) is advanced by whoever owns it.
class TweenManager {
public:
    struct ShakeSettings {
        float duration = 1.0f;
        Vector3 strength{1.0f, 1.0f, 1.0f};  // the largest offset on each axis
        int vibrato = 10;                    // direction changes per second
        float randomness = 90.0f;            // degrees a change may stray from straight back (0..180)
        bool fadeOut = true;                 // the offsets shrink towards the end
    };

    // The manager of `world`. The world owns it through its frame hook, so it
    // lives as long as the world does.
    static TweenManager& Of(World& world);
    // The manager of `world` if one was made; never makes one.
    [[nodiscard]] static TweenManager* Find(const World& world);

    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Drives a value from what `getter` reads when the tween starts to `end`
    // over `duration` seconds, writing it through `setter`. What the callables
    // touch must outlive the tween: give the tween a link (Tween::SetLink) when
    // it is an engine object.
    Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
    Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration);
    Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);
    // A rotation, the shorter way round.
    Tween To(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Quaternion end,
             float duration);
    // Shakes a position around where it is at the start; it ends back there. Linear unless eased.
    Tween Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, const ShakeSettings& settings);

    void Update(float deltaTime, float unscaledDeltaTime);

    // Kills every tween made with that target; with `complete` each first
    // jumps to its end and completes. Returns how many were killed.
    int KillAll(const void* target, bool complete = false);
    void KillAllTweens(bool complete = false);
    [[nodiscard]] bool IsTweening(const void* target) const;
    // Tweens not yet completed or killed.
    [[nodiscard]] int activeCount() const;

private:
    Tween Add(std::shared_ptr<TweenCore> core, float duration);

    std::vector<std::shared_ptr<TweenCore>> tweens_;
    std::vector<std::shared_ptr<TweenCore>> added_;  // made since the last update began
    std::minstd_rand random_;
    const World* world_ = nullptr;

    // The managers of the live worlds; an entry leaves with its manager.
    static inline std::unordered_map<const World*, std::weak_ptr<TweenManager>> perWorld_;
};

}  // namespace engine

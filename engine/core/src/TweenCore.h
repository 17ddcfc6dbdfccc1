#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/LifeToken.h"
#include "engine/Quaternion.h"
#include "engine/Tween.h"
#include "engine/Vector3.h"

namespace engine {

// An object whose death ends a tween.
struct TweenLink {
    WeakRef<GameObject> object;
    WeakRef<Component> component;

    [[nodiscard]] bool alive() const {
        if (const GameObject* o = object.get()) return !o->destroyed();
        if (const Component* c = component.get()) return !c->destroyed();
        return false;
    }
};

// The timing, loops and callbacks of one tween; subclasses read and write the value.
class TweenCore {
public:
    virtual ~TweenCore() = default;

    float duration = 0.0f;
    float delay = 0.0f;
    Ease ease = kDefaultTweenEase;
    int loops = 1;  // -1 without end
    LoopType loopType = LoopType::Restart;
    bool ignoreTimeScale = false;
    const void* target = nullptr;
    std::vector<TweenLink> links;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

    void Advance(float deltaTime, float unscaledDeltaTime);
    void Kill(bool complete);
    [[nodiscard]] bool finished() const { return finished_; }

protected:
    virtual void CaptureStart() = 0;
    // 0 is the start value, 1 the end value; eases may go beyond both.
    virtual void Apply(float progress) = 0;

private:
    [[nodiscard]] bool LinksAlive() const;
    void StartOnce();
    void ApplyLinear(float t);
    [[nodiscard]] float EndProgress() const;
    void CompleteNow();
    void Finish();

    double elapsed_ = 0.0;
    bool started_ = false;
    bool finished_ = false;
};

[[nodiscard]] inline float TweenLerp(float a, float b, float t) { return a + (b - a) * t; }
[[nodiscard]] inline Vector3 TweenLerp(Vector3 a, Vector3 b, float t) { return Vector3::LerpUnclamped(a, b, t); }
[[nodiscard]] inline Color TweenLerp(Color a, Color b, float t) { return Color::LerpUnclamped(a, b, t); }
[[nodiscard]] inline Quaternion TweenLerp(Quaternion a, Quaternion b, float t) {
    return Quaternion::SlerpUnclamped(a, b, t);
}

// A value read through a getter at the start and written through a setter each frame.
template <typename T>
class ValueTween final : public TweenCore {
public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end)
        : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

protected:
    void CaptureStart() override { start_ = getter_(); }
    void Apply(float progress) override { setter_(TweenLerp(start_, end_, progress)); }

private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T start_{};
    T end_;
};

// Jitters a position around where it was at the start, along a random path
// that ends back at the start.
class ShakeTween final : public TweenCore {
public:
    struct Settings {
        Vector3 strength;
        int vibrato = 10;
        float randomness = 90.0f;
        bool fadeOut = true;
    };

    ShakeTween(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Settings settings,
               std::uint32_t seed)
        : getter_(std::move(getter)), setter_(std::move(setter)), settings_(settings), random_(seed) {}

protected:
    void CaptureStart() override;
    void Apply(float progress) override;

private:
    std::function<Vector3()> getter_;
    std::function<void(Vector3)> setter_;
    Settings settings_;
    std::minstd_rand random_;
    Vector3 start_;
    std::vector<Vector3> offsets_;  // first and last are zero
};

}  // namespace engine

/*
 * Runs one tween from delay to completion and computes the offsets of a shake. Advance moves the
 * clock, captures the start value once the delay is over, and passes eased progress to the
 * subclass through Apply. Both CompleteNow and Kill end in Finish, which sets finished_ and drops
 * the callbacks; the tween does not run again after that.
 */
#include "TweenCore.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool TweenCore::LinksAlive() const {
    // A tween without links counts as alive, since all_of is true for an empty list.
    return std::all_of(links.begin(), links.end(), [](const TweenLink& link) { return link.alive(); });
}

void TweenCore::StartOnce() {
    if (started_) return;
    started_ = true;
    CaptureStart();
}

void TweenCore::ApplyLinear(float t) { Apply(ApplyEase(ease, t)); }

float TweenCore::EndProgress() const {
    // A yoyo with an even number of passes ends where it began: two passes go 0 to 1 and back to
    // 0. Endless tweens have no last pass and use 1.
    const bool endsBackward = loopType == LoopType::Yoyo && loops > 0 && loops % 2 == 0;
    return endsBackward ? 0.0f : 1.0f;
}

void TweenCore::Advance(float deltaTime, float unscaledDeltaTime) {
    if (finished_) return;
    if (!LinksAlive()) {
        Finish();
        return;
    }
    elapsed_ += ignoreTimeScale ? unscaledDeltaTime : deltaTime;
    if (elapsed_ < delay) return;
    StartOnce();

    const double played = elapsed_ - delay;
    const bool endless = loops < 0;
    if (duration <= 0.0f) {
        if (!endless) {
            CompleteNow();
            return;
        }
        ApplyLinear(EndProgress());
    } else if (!endless && played >= static_cast<double>(loops) * duration) {
        CompleteNow();
        return;
    } else {
        // With a duration of 2, played 3 gives 1.5 passes: pass 1, half way through. Odd passes of
        // a yoyo run backward, so its progress is counted down from 1.
        const double passes = played / duration;
        const double pass = std::floor(passes);
        const float within = static_cast<float>(passes - pass);
        const bool backward = loopType == LoopType::Yoyo && std::fmod(pass, 2.0) == 1.0;
        ApplyLinear(backward ? 1.0f - within : within);
        if (endless && played >= 2.0 * duration) {
            // Keeps the clock small on endless tweens; two passes keep the yoyo's direction.
            elapsed_ = delay + std::fmod(played, 2.0 * duration);
        }
    }
    if (onUpdate && !finished_) onUpdate();
}

void TweenCore::CompleteNow() {
    ApplyLinear(EndProgress());
    if (onUpdate) onUpdate();
    if (finished_) return;  // killed from its own update callback
    // Finish clears onComplete, so it is moved out first. It runs last, when the tween already
    // counts as finished, so a Kill from inside it does nothing.
    auto completed = std::move(onComplete);
    Finish();
    if (completed) completed();
}

void TweenCore::Kill(bool complete) {
    if (finished_) return;
    if (!complete || !LinksAlive()) {
        Finish();
        return;
    }
    // A tween killed during its delay has not read its start value yet, and Apply needs it.
    StartOnce();
    ApplyLinear(EndProgress());
    auto completed = std::move(onComplete);
    Finish();
    if (completed) completed();
}

void TweenCore::Finish() {
    finished_ = true;
    onUpdate = nullptr;
    onComplete = nullptr;
}

// ---------------------------------------------------------------- shake

namespace {

Vector3 RandomDirection(std::minstd_rand& random) {
    std::uniform_real_distribution<float> axis(-1.0f, 1.0f);
    for (;;) {
        const Vector3 v{axis(random), axis(random), axis(random)};
        const float lengthSquared = v.sqrMagnitude();
        // Points outside the unit ball are drawn again so that directions are even; the lower
        // bound avoids dividing by almost zero.
        if (lengthSquared > 1e-4f && lengthSquared <= 1.0f) return v / std::sqrt(lengthSquared);
    }
}

// `direction` turned by up to `maxDegrees` about a random axis across it.
Vector3 Deviate(Vector3 direction, float maxDegrees, std::minstd_rand& random) {
    if (maxDegrees <= 0.0f) return direction;
    Vector3 axis = Vector3::Cross(direction, RandomDirection(random));
    // The cross product vanishes when both directions line up, so fixed axes stand in.
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(direction, Vector3::up());
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(direction, Vector3::right());
    std::uniform_real_distribution<float> angle(-maxDegrees, maxDegrees);
    return (Quaternion::AngleAxis(angle(random), axis) * direction).normalized();
}

}  // namespace

void ShakeTween::CaptureStart() {
    start_ = getter_();
    // A vibrato of 10 over 0.5 seconds gives 5 segments. At least 2 are needed for one offset
    // between the zero ends.
    const int segments = std::max(2, static_cast<int>(static_cast<float>(settings_.vibrato) * duration));
    offsets_.assign(static_cast<std::size_t>(segments) + 1, Vector3::zero());
    Vector3 direction = RandomDirection(random_);
    for (int i = 1; i < segments; ++i) {
        if (i > 1) direction = Deviate(-direction, settings_.randomness, random_);
        // With 5 segments the fade gives 0.8, 0.6, 0.4 and 0.2 for offsets 1 to 4.
        const float strength = settings_.fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(segments) : 1.0f;
        offsets_[static_cast<std::size_t>(i)] = Vector3::Scale(direction, settings_.strength) * strength;
    }
}

void ShakeTween::Apply(float progress) {
    const int segments = static_cast<int>(offsets_.size()) - 1;
    const float along = std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(segments);
    // Progress 1 would land one past the last segment; the limit makes it the end of that segment
    // instead.
    const int segment = std::min(static_cast<int>(along), segments - 1);
    const float within = along - static_cast<float>(segment);
    const auto at = static_cast<std::size_t>(segment);
    setter_(start_ + Vector3::LerpUnclamped(offsets_[at], offsets_[at + 1], within));
}

}  // namespace engine

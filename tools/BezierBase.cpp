/*
 * Moves a game object along a quadratic curve from a start to a target and calls back on arrival.
 * InitEmit settles the duration, Begin stores the curve and places the object at its start, and
 * Update then adds frame time and has MoveLerp set the position until the target is reached. The
 * static functions evaluate curves without touching that state.
 */
#include "tools/BezierBase.h"

#include <algorithm>
#include <cmath>

#include "engine/Quaternion.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace Zentrik {
namespace {

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;
constexpr float kArrivalTolerance = 1e-5f;

}  // namespace

void BezierBase::SetLogicPosition(engine::Vector3 position) {
    transform().SetLocalPosition(position);
    objectPosition = transform().localPosition();
}

// The time is distance over moveSpeed: 10 units at 5 give 2 seconds. A speed of 0 or less gives 0
// seconds, which puts the object on its target in the next Update.
void BezierBase::InitEmit(engine::Vector3 startPosition, engine::Vector3 totalTarget, Callback callback) {
    const float seconds = moveSpeed > 0.0f ? engine::Vector3::Distance(startPosition, totalTarget) / moveSpeed : 0.0f;
    Begin(startPosition, totalTarget, std::move(callback), seconds);
}

// UnitSpeed is used as the duration in seconds; moveSpeed plays no part.
void BezierBase::InitEmit(engine::Vector3 startPosition, engine::Vector3 totalTarget, Callback callback,
                          float UnitSpeed) {
    Begin(startPosition, totalTarget, std::move(callback), UnitSpeed);
}

void BezierBase::Begin(engine::Vector3 startPosition, engine::Vector3 totalTarget, Callback callback, float seconds) {
    mCallback = std::move(callback);
    mStartPosition = startPosition;
    mTargetPoint = totalTarget;
    transform().SetLocalPosition(startPosition);
    mTotalTime = seconds;
    mBezier3 = {startPosition, CaculateTopPoint(startPosition, totalTarget, jumpHeight, 90), totalTarget};
    BezierEnd = false;
}

// Starts from the midpoint and goes sideways by height × the sine of the angle between dir and the
// z axis. From (0, 0, 0) to (4, 0, 0) with height 2 and 90 degrees the result is (2, 2, 0); the
// curve itself then peaks at half that, y 1. The turn's sign follows dir.x, so a move to the left
// bulges upwards too.
engine::Vector3 BezierBase::CaculateTopPoint(engine::Vector3 startP, engine::Vector3 endP, int height,
                                             int rotateDegree) {
    const engine::Vector3 dir = endP - startP;
    const float length = dir.magnitude();
    // Equal ends would divide by zero, and rounding past 1 would make acos return NaN.
    const float cosine = length > 0.0f ? std::clamp(dir.z / length, -1.0f, 1.0f) : 1.0f;
    const float angle = std::acos(cosine) / kDegreesToRadians;
    const float turn = dir.x > 0.0f ? static_cast<float>(rotateDegree) : -static_cast<float>(rotateDegree);
    const engine::Vector3 side = (engine::Quaternion::AngleAxis(turn, engine::Vector3::forward()) * dir).normalized();
    return (startP + endP) * 0.5f + side * (static_cast<float>(height) * std::sin(angle * kDegreesToRadians));
}

void BezierBase::ResetPosition() {
    objectPosition = {};
    mTargetPoint = {};
}

void BezierBase::MoveLerp(float ratio) {
    // Taken again each time, so a target changed in flight moves the curve's end while its top
    // point stays.
    mBezier3.c = mTargetPoint;
    mNextPostion = Bezier3At(mBezier3, ratio);
    SetLogicPosition(mNextPostion);
}

void BezierBase::Update() {
    if (BezierEnd) return;
    mPassedTime += engine::Time::deltaTime();
    MoveLerp(mTotalTime > 0.0f ? std::min(1.0f, mPassedTime / mTotalTime) : 1.0f);
    // Arrived within the vector equality's tolerance: the curve's last steps round.
    if (engine::Vector3::Distance(transform().localPosition(), mTargetPoint) < kArrivalTolerance) {
        if (mCallback) {
            // Runs before the callback, which therefore sees the stored target and position as
            // zero; the transform is left alone.
            ResetPosition();
            mCallback();
        }
        BezierEnd = true;
        mPassedTime = 0.0f;
    }
}

engine::Vector3 BezierBase::Bezier3At(const Bezier3& bezier, float t) {
    return Bezier3At(bezier.a, bezier.b, bezier.c, t);
}

engine::Vector3 BezierBase::Bezier3At(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, float t) {
    const float u = 1.0f - t;
    return a * (u * u) + b * (2.0f * t * u) + c * (t * t);
}

engine::Vector3 BezierBase::Bezier4At(const Bezier4& bezier, float t) {
    return Bezier4At(bezier.a, bezier.b, bezier.c, bezier.d, t);
}

engine::Vector3 BezierBase::Bezier4At(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Vector3 d,
                                      float t) {
    const float u = 1.0f - t;
    return a * (u * u * u) + b * (3.0f * t * u * u) + c * (3.0f * t * t * u) + d * (t * t * t);
}

engine::Vector3 BezierBase::JumpAt(engine::Vector3 startPos, engine::Vector3 endPos, int height, float t) {
    // The arc term peaks at height when t is 0.5: 4 × 2 × 0.25 = 2 for height 2. z stays at the
    // start's value.
    return {startPos.x + (endPos.x - startPos.x) * t,
            startPos.y + 4.0f * static_cast<float>(height) * t * (1.0f - t) + (endPos.y - startPos.y) * t, startPos.z};
}

}  // namespace Zentrik

#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Vector3.h"

namespace Zentrik {

// Moves its object along a quadratic arc from a start to a target (local coordinates),
// its top point `jumpHeight` beside the middle of the line; calls back when it arrives.
class BezierBase : public engine::ComponentT<BezierBase> {
public:
    using Callback = std::function<void()>;

    struct Bezier4 {
        engine::Vector3 a, b, c, d;
    };
    struct Bezier3 {
        engine::Vector3 a, b, c;
    };

    Callback mCallback;
    Bezier4 mBezier4;
    Bezier3 mBezier3;
    float moveSpeed = 1.0f;
    float mPassedTime = 0.0f;
    engine::Vector3 mNextPostion;
    int jumpHeight = 0;
    engine::Vector3 mStartPosition;
    engine::Vector3 mTargetPoint;
    float mTotalTime = 0.0f;
    engine::Vector3 objectPosition;
    bool BezierEnd = true;

    [[nodiscard]] const Callback& callback() const { return mCallback; }
    void SetCallback(Callback callback) { mCallback = std::move(callback); }
    [[nodiscard]] float MoveSpeed() const { return moveSpeed; }
    void SetMoveSpeed(float speed) { moveSpeed = speed; }
    [[nodiscard]] engine::Vector3 LogicPosition() const { return objectPosition; }
    void SetLogicPosition(engine::Vector3 position);
    [[nodiscard]] bool BezierOver() const { return BezierEnd; }

    // An arc lasting distance / moveSpeed seconds.
    void InitEmit(engine::Vector3 startPosition, engine::Vector3 totalTarget, Callback callback = {});
    // An arc lasting `UnitSpeed` seconds.
    void InitEmit(engine::Vector3 startPosition, engine::Vector3 totalTarget, Callback callback, float UnitSpeed);
    [[nodiscard]] static engine::Vector3 CaculateTopPoint(engine::Vector3 startP, engine::Vector3 endP, int height,
                                                          int rotateDegree = 90);
    void ResetPosition();
    void MoveLerp(float ratio);

    [[nodiscard]] static engine::Vector3 Bezier3At(const Bezier3& bezier, float t);
    [[nodiscard]] static engine::Vector3 Bezier3At(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, float t);
    [[nodiscard]] static engine::Vector3 Bezier4At(const Bezier4& bezier, float t);
    [[nodiscard]] static engine::Vector3 Bezier4At(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c,
                                                   engine::Vector3 d, float t);
    // A parabola `height` above the straight line at t = 0.5; z stays at the start's.
    [[nodiscard]] static engine::Vector3 JumpAt(engine::Vector3 startPos, engine::Vector3 endPos, int height, float t);

    void Update() override;

private:
    void Begin(engine::Vector3 startPosition, engine::Vector3 totalTarget, Callback callback, float seconds);
};

}  // namespace Zentrik

#pragma once

#include "engine/Vector2.h"

// Bezier curves in 2D.
class Bezier {
public:
    // lerp(lerp(a, b, t), lerp(b, c, t), t), t held to 0..1.
    [[nodiscard]] static engine::Vector2 EvaluateQuadratic(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c,
                                                           float t);
    // lerp(EvaluateQuadratic(a, b, c, t), EvaluateQuadratic(b, c, d, t), t), t held to 0..1.
    [[nodiscard]] static engine::Vector2 EvaluateCubic(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c,
                                                       engine::Vector2 d, float t);
    // The cubic polynomial, t not held: (1−t)³a + 3t(1−t)²b + 3t²(1−t)c + t³d.
    [[nodiscard]] static engine::Vector2 Bezier4At(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c,
                                                   engine::Vector2 d, float t);
};

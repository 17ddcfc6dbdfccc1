/*
 * Evaluates 2D curves either by repeated Lerp, where the cubic blends two quadratics, or as a
 * weighted sum of the points.
 */
#include "tools/Bezier.h"

engine::Vector2 Bezier::EvaluateQuadratic(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c, float t) {
    return engine::Vector2::Lerp(engine::Vector2::Lerp(a, b, t), engine::Vector2::Lerp(b, c, t), t);
}

engine::Vector2 Bezier::EvaluateCubic(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c, engine::Vector2 d,
                                      float t) {
    return engine::Vector2::Lerp(EvaluateQuadratic(a, b, c, t), EvaluateQuadratic(b, c, d, t), t);
}

engine::Vector2 Bezier::Bezier4At(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c, engine::Vector2 d, float t) {
    // The four weights sum to 1: at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
    const float u = 1.0f - t;
    return a * (u * u * u) + b * (3.0f * t * u * u) + c * (3.0f * t * t * u) + d * (t * t * t);
}

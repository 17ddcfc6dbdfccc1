#pragma once

#include <cmath>

#include "engine/Mathf.h"
#include "engine/Vector3.h"

namespace engine {

// A rotation. Euler angles are in degrees and applied Z first, then X, then Y
// (Euler(x, y, z) = AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward)).
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

    [[nodiscard]] static Quaternion AngleAxis(float degrees, Vector3 axis) {
        const Vector3 n = axis.normalized();
        const float half = degrees * Mathf::Deg2Rad * 0.5f;
        const float s = std::sin(half);
        return {n.x * s, n.y * s, n.z * s, std::cos(half)};
    }
    [[nodiscard]] static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees) {
        return AngleAxis(yDegrees, Vector3::up()) * AngleAxis(xDegrees, Vector3::right()) *
               AngleAxis(zDegrees, Vector3::forward());
    }
    [[nodiscard]] static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

    // Angles in [0, 360) that give this rotation through Euler().
    [[nodiscard]] Vector3 eulerAngles() const {
        const Quaternion q = normalized();
        const float m02 = 2.0f * (q.x * q.z + q.w * q.y);
        const float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
        const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
        const float m10 = 2.0f * (q.x * q.y + q.w * q.z);
        const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
        const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
        const float m20 = 2.0f * (q.x * q.z - q.w * q.y);
        // cos(x) from the roll column keeps the pitch exact near +-90, where asin loses half its digits.
        const float cosX = std::sqrt(m10 * m10 + m11 * m11);
        const float ex = std::atan2(-m12, cosX);
        float ey = 0.0f;
        float ez = 0.0f;
        // Below this cos(x) the yaw and roll columns are mostly rounding noise; folding the roll
        // into the yaw is then the closer answer (measured over a grid of angles near +-90).
        constexpr float kGimbalCosine = 5e-4f;
        if (cosX > kGimbalCosine) {
            ey = std::atan2(m02, m22);
            ez = std::atan2(m10, m11);
        } else {
            ey = std::atan2(-m20, m00);  // gimbal lock: the roll folds into the yaw
        }
        return {Mathf::Repeat360(ex * Mathf::Rad2Deg), Mathf::Repeat360(ey * Mathf::Rad2Deg),
                Mathf::Repeat360(ez * Mathf::Rad2Deg)};
    }

    [[nodiscard]] float Norm() const { return std::sqrt(x * x + y * y + z * z + w * w); }
    [[nodiscard]] Quaternion normalized() const {
        const float n = Norm();
        return n > 1e-8f ? Quaternion(x / n, y / n, z / n, w / n) : identity();
    }
    [[nodiscard]] static constexpr Quaternion Inverse(Quaternion q) {
        const float n = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
        return n > 0.0f ? Quaternion(-q.x / n, -q.y / n, -q.z / n, q.w / n) : identity();
    }
    [[nodiscard]] static constexpr float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // The angle in degrees between two rotations.
    [[nodiscard]] static float Angle(Quaternion a, Quaternion b) {
        const float d = std::fabs(Dot(a.normalized(), b.normalized()));
        return d >= 1.0f ? 0.0f : 2.0f * std::acos(d) * Mathf::Rad2Deg;
    }
    [[nodiscard]] static Quaternion Slerp(Quaternion a, Quaternion b, float t) {
        return SlerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    [[nodiscard]] static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t) {
        float cosine = Dot(a, b);
        if (cosine < 0.0f) {
            b = {-b.x, -b.y, -b.z, -b.w};
            cosine = -cosine;
        }
        if (cosine > 0.9995f) {
            return Quaternion(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                              a.w + (b.w - a.w) * t).normalized();
        }
        const float angle = std::acos(cosine);
        const float s = std::sin(angle);
        const float wa = std::sin((1.0f - t) * angle) / s;
        const float wb = std::sin(t * angle) / s;
        return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
    }
    // A rotation whose forward is `forward` and whose up is as close to `up` as possible.
    [[nodiscard]] static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());

    constexpr Quaternion operator*(Quaternion o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
                w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    constexpr Vector3 operator*(Vector3 v) const {
        // v' = v + 2w(q x v) + 2 q x (q x v)
        const Vector3 q{x, y, z};
        const Vector3 t = Vector3::Cross(q, v) * 2.0f;
        return v + t * w + Vector3::Cross(q, t);
    }
    friend constexpr bool operator==(const Quaternion&, const Quaternion&) = default;
};

inline Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity();
    Vector3 r = Vector3::Cross(up, f).normalized();
    if (r.sqrMagnitude() == 0.0f) r = Vector3::Cross(std::fabs(f.y) < 0.9f ? Vector3::up() : Vector3::right(), f).normalized();
    const Vector3 u = Vector3::Cross(f, r);
    // Columns r, u, f form the rotation matrix.
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

}  // namespace engine

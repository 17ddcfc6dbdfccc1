/*
 * Builds placement and projection matrices, chains them by multiplication, applies them to points
 * and directions, and inverts them. The builders start from the identity that a
 * default-constructed matrix holds and overwrite only the cells they need, so the untouched bottom
 * row keeps a matrix affine; the perspective builder clears it first. Because vectors are columns,
 * the rightmost factor of a product acts first: projection * view * model takes a model-space
 * point to clip space.
 */
#pragma once

#include <array>
#include <cmath>

#include "engine/Quaternion.h"
#include "engine/Vector3.h"

namespace engine {

// A 4x4 matrix for column vectors, stored column by column (the layout GL takes).
struct Matrix4x4 {
    // Each group of four is one column, so the translation sits in m[12], m[13] and m[14].
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    // Row first, as in written maths, although storage runs by column: (0, 3) reads m[12]. Indices
    // are not checked and must be 0 to 3.
    [[nodiscard]] constexpr float operator()(int row, int column) const { return m[column * 4 + row]; }
    constexpr float& operator()(int row, int column) { return m[column * 4 + row]; }

    static constexpr Matrix4x4 identity() { return {}; }

    // Scales first, then rotates, then moves. Column 0 is the rotated x axis times scale.x, and
    // columns 1 and 2 do the same for y and z, which is why a scale factor runs down a column and
    // not along a row.
    [[nodiscard]] static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
        // The products below form a pure rotation only for a unit quaternion; any other length
        // would distort the axes.
        const Quaternion q = rotation.normalized();
        const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
        const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
        const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
        Matrix4x4 r;
        r(0, 0) = (1 - 2 * (yy + zz)) * scale.x;
        r(1, 0) = (2 * (xy + wz)) * scale.x;
        r(2, 0) = (2 * (xz - wy)) * scale.x;
        r(0, 1) = (2 * (xy - wz)) * scale.y;
        r(1, 1) = (1 - 2 * (xx + zz)) * scale.y;
        r(2, 1) = (2 * (yz + wx)) * scale.y;
        r(0, 2) = (2 * (xz + wy)) * scale.z;
        r(1, 2) = (2 * (yz - wx)) * scale.z;
        r(2, 2) = (1 - 2 * (xx + yy)) * scale.z;
        r(0, 3) = position.x;
        r(1, 3) = position.y;
        r(2, 3) = position.z;
        return r;
    }
    [[nodiscard]] static Matrix4x4 Translate(Vector3 v) { return TRS(v, Quaternion::identity(), Vector3::one()); }
    [[nodiscard]] static Matrix4x4 Scale(Vector3 v) { return TRS(Vector3::zero(), Quaternion::identity(), v); }

    // GL-style clip space (depth -1..1) for a view space that looks along +z (w = z).
    [[nodiscard]] static Matrix4x4 Perspective(float fieldOfViewDegrees, float aspect, float nearPlane, float farPlane) {
        const float f = 1.0f / std::tan(fieldOfViewDegrees * Mathf::Deg2Rad * 0.5f);
        Matrix4x4 r;
        // Clears the identity's 1 at (3, 3), which would otherwise be added to w and make it z +
        // 1.
        r.m.fill(0.0f);
        r(0, 0) = f / aspect;
        r(1, 1) = f;
        // With this row and the next, near 1 and far 3 give 2z - 3: z = 1 yields -1 / 1 = -1, and
        // z = 3 yields 3 / 3 = 1 after the divide by w.
        r(2, 2) = (farPlane + nearPlane) / (farPlane - nearPlane);
        r(2, 3) = 2.0f * farPlane * nearPlane / (nearPlane - farPlane);
        r(3, 2) = 1.0f;
        return r;
    }
    // Maps the box linearly to -1..1 on each axis, with w left at 1 so that distance does not
    // change size. Depth grows along +z as in Perspective: near 1 and far 3 give z - 2, so 1
    // becomes -1 and 3 becomes 1. Opposite sides must differ.
    [[nodiscard]] static Matrix4x4 Ortho(float left, float right, float bottom, float top, float nearPlane, float farPlane) {
        Matrix4x4 r;
        r(0, 0) = 2.0f / (right - left);
        r(1, 1) = 2.0f / (top - bottom);
        r(2, 2) = 2.0f / (farPlane - nearPlane);
        r(0, 3) = -(right + left) / (right - left);
        r(1, 3) = -(top + bottom) / (top - bottom);
        r(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
        return r;
    }

    // The product applies `o` first and this matrix second, so swapping the factors generally
    // changes the result.
    [[nodiscard]] constexpr Matrix4x4 operator*(const Matrix4x4& o) const {
        Matrix4x4 r;
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 4; ++column) {
                float sum = 0.0f;
                for (int k = 0; k < 4; ++k) sum += (*this)(row, k) * o(k, column);
                r(row, column) = sum;
            }
        }
        return r;
    }
    // A point through the full matrix, divided by w.
    [[nodiscard]] constexpr Vector3 MultiplyPoint(Vector3 p) const {
        const auto& a = *this;
        const float x = a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3);
        const float y = a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3);
        const float z = a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3);
        const float w = a(3, 0) * p.x + a(3, 1) * p.y + a(3, 2) * p.z + a(3, 3);
        // A point with w = 0 has no finite projection; its coordinates come back undivided.
        return w != 0.0f ? Vector3(x / w, y / w, z / w) : Vector3(x, y, z);
    }
    // A point through an affine matrix (no projection).
    [[nodiscard]] constexpr Vector3 MultiplyPoint3x4(Vector3 p) const {
        const auto& a = *this;
        return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
                a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
                a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
    }
    // A direction: rotation and scale, no translation.
    [[nodiscard]] constexpr Vector3 MultiplyVector(Vector3 v) const {
        const auto& a = *this;
        return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z, a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
                a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
    }
    // A matrix with determinant 0 gives the identity, which a caller cannot tell from a real
    // result.
    [[nodiscard]] Matrix4x4 inverse() const;
};

// Divides the adjugate (the transposed cofactors) by the determinant, so it handles projections as
// well as affine matrices. For Scale(2, 4, 5), inv[0] is 4 * 5 * 1 = 20 and the determinant 2 * 20
// = 40, giving 0.5.
inline Matrix4x4 Matrix4x4::inverse() const {
    const auto& a = m;
    std::array<float, 16> inv{};
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Reuses the cofactors already computed: the first column of the matrix times the first row of
    // the adjugate is the determinant.
    const float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Matrix4x4 r;
    // Only an exact 0 is caught; a nearly singular matrix is still divided and can give huge
    // values.
    if (det == 0.0f) return r;
    for (int i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
    return r;
}

}  // namespace engine

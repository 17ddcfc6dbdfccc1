/*
 * Checks the rotation, matrix, angle and box arithmetic, mostly with tables of inputs and
 * hand-worked results. Three helpers compare values by meaning rather than by stored numbers:
 * rotations by what they do to the axes, angles around the circle, and matrices against the
 * identity. Where no single answer is defined, a row leaves its expected value out and the test
 * checks only properties that must hold. The conventions fixed by the quaternion tests,
 * left-handed with z forward, are the ones the matrix tests build on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/Bounds.h"
#include "engine/Mathf.h"
#include "engine/Matrix4x4.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"
#include "support/VectorAssertions.h"

namespace engine {
namespace {

using testsupport::Near;

// Two quaternions are the same rotation when they move the three axes alike (q and -q included).
::testing::AssertionResult SameRotation(Quaternion actual, Quaternion expected, float tolerance = 1e-4f) {
    for (const Vector3 axis : {Vector3::right(), Vector3::up(), Vector3::forward()}) {
        // The distance between two turned unit axes is close to the angle between them in radians,
        // so the default 1e-4 allows roughly 0.006 degrees.
        if (Vector3::Distance(actual * axis, expected * axis) > tolerance) {
            // The Euler angles serve only the failure message. Comparing them directly would
            // reject equal rotations that are written with different angles.
            const Vector3 a = actual.eulerAngles();
            const Vector3 e = expected.eulerAngles();
            return ::testing::AssertionFailure() << "rotation with angles (" << a.x << ", " << a.y << ", " << a.z
                                                 << ") is not (" << e.x << ", " << e.y << ", " << e.z << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult SameAngles(Vector3 actual, Vector3 expected, float toleranceDegrees = 0.01f) {
    for (int i = 0; i < 3; ++i) {
        // DeltaAngle measures around the circle, so 359.995 and 0 count as 0.005 degrees apart
        // rather than almost a full turn.
        if (std::fabs(Mathf::DeltaAngle(actual[i], expected[i])) > toleranceDegrees) {
            return ::testing::AssertionFailure()
                   << "angles (" << actual.x << ", " << actual.y << ", " << actual.z << ") are not (" << expected.x
                   << ", " << expected.y << ", " << expected.z << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult NearIdentity(const Matrix4x4& m, float tolerance) {
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            const float expected = row == column ? 1.0f : 0.0f;
            if (std::fabs(m(row, column) - expected) > tolerance) {
                return ::testing::AssertionFailure()
                       << "element (" << row << ", " << column << ") is " << m(row, column);
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// ---------------------------------------------------------------- Quaternion

TEST(QuaternionTest, EulerTurnsAboutZThenXThenY) {
    // Left-handed, y up, z forward: a positive yaw turns forward to the right, a positive pitch turns it down.
    // The last three rows each tell one order of two axes from the reverse order.
    const struct {
        Vector3 euler;
        Vector3 direction;
        Vector3 expected;
    } cases[] = {
        {{0, 90, 0}, Vector3::forward(), Vector3::right()},  {{0, -90, 0}, Vector3::forward(), Vector3::left()},
        {{90, 0, 0}, Vector3::forward(), Vector3::down()},   {{-90, 0, 0}, Vector3::forward(), Vector3::up()},
        {{0, 0, 90}, Vector3::right(), Vector3::up()},       {{0, 180, 0}, Vector3::right(), Vector3::left()},
        {{0, 90, 90}, Vector3::up(), Vector3::forward()},     // roll before yaw
        {{90, 0, 90}, Vector3::right(), Vector3::forward()},  // roll before pitch
        {{90, 90, 0}, Vector3::up(), Vector3::right()},       // pitch before yaw
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "Euler(" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")");
        // For Euler(0, 90, 90) the roll first takes up to left, then the yaw takes left to
        // forward. In the reverse order the yaw would leave up where it is and the roll would end
        // at left.
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.direction, c.expected, 1e-5f));
    }
}

TEST(QuaternionTest, EulerAnglesGiveBackTheRotation) {
    // `expected` are the angles eulerAngles reports: in [0, 360), pitch within +-90, and at +-90 (gimbal
    // lock) the roll folded into the yaw. Rows without them are near the lock, where only the rotation
    // is defined well enough to compare.
    const struct {
        Vector3 euler;
        // At a pitch of 90 only yaw minus roll matters, so (90, 30, 40) reads back as a yaw of 30
        // - 40 = -10, that is 350. At -90 it is their sum, so (-90, 10, 20) gives 30. A pitch
        // beyond 90, such as 120, comes back as 60 with yaw and roll each turned by 180.
        std::optional<Vector3> expected;
    } cases[] = {
        {{0, 0, 0}, Vector3{0, 0, 0}},
        {{30, 45, 60}, Vector3{30, 45, 60}},
        {{-30, 200, -10}, Vector3{330, 200, 350}},
        {{10, -170, 175}, Vector3{10, 190, 175}},
        {{120, 0, 0}, Vector3{60, 180, 180}},
        {{-135, 30, 10}, Vector3{315, 210, 190}},
        {{90, 30, 0}, Vector3{90, 30, 0}},
        {{90, 30, 40}, Vector3{90, 350, 0}},
        {{-90, 10, 20}, Vector3{270, 30, 0}},
        {{90, -10, -76}, Vector3{90, 66, 0}},
        {{89.8f, -27, 180}, std::nullopt},
        {{89.95f, 30, 40}, std::nullopt},
        {{89.99f, 30, 40}, std::nullopt},
        {{90.01f, 75, 2}, std::nullopt},
        {{-89.9f, -95, -180}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "Euler(" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")");
        const Quaternion rotation = Quaternion::Euler(c.euler);
        const Vector3 angles = rotation.eulerAngles();
        // Every row has to survive the round trip as a rotation, even where the angles themselves
        // are not compared. The tolerance is wider than the default because angles lose precision
        // close to the lock.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(angles), rotation, 1e-3f));
        if (c.expected) {
            EXPECT_TRUE(SameAngles(angles, *c.expected));
        }
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(angles[i], 0.0f);
            // The upper end is excluded. Adding 360 to a tiny negative float rounds to exactly
            // 360, so wrapping by addition alone would fail here.
            EXPECT_LT(angles[i], 360.0f);
        }
    }
}

TEST(QuaternionTest, SlerpTurnsAlongTheShorterArcAndClampsT) {
    const Quaternion quarterYaw = Quaternion::AngleAxis(90, Vector3::up());
    // Negating all four components keeps the rotation but gives a negative dot product with the
    // identity. Without a sign flip, halfway would land at a yaw of -135 degrees instead of 45.
    const Quaternion sameAsQuarterYaw{-quarterYaw.x, -quarterYaw.y, -quarterYaw.z, -quarterYaw.w};
    const Quaternion tinyYaw = Quaternion::AngleAxis(1, Vector3::up());  // takes the nearly-equal path
    const struct {
        const char* name;
        Quaternion from;
        Quaternion to;
        float t;
        // The row between two axes has no simple closed form, so it expects the same slerp with
        // its ends swapped: at one half, both directions must meet.
        Quaternion expected;
    } cases[] = {
        {"halfway", Quaternion::identity(), quarterYaw, 0.5f, Quaternion::AngleAxis(45, Vector3::up())},
        {"quarter", Quaternion::identity(), quarterYaw, 0.25f, Quaternion::AngleAxis(22.5f, Vector3::up())},
        {"start", Quaternion::identity(), quarterYaw, 0.0f, Quaternion::identity()},
        {"end", Quaternion::identity(), quarterYaw, 1.0f, quarterYaw},
        {"t above 1", Quaternion::identity(), quarterYaw, 2.0f, quarterYaw},
        {"t below 0", Quaternion::identity(), quarterYaw, -1.0f, Quaternion::identity()},
        {"other hemisphere", Quaternion::identity(), sameAsQuarterYaw, 0.5f, Quaternion::AngleAxis(45, Vector3::up())},
        {"nearly equal", Quaternion::identity(), tinyYaw, 0.5f, Quaternion::AngleAxis(0.5f, Vector3::up())},
        {"between two axes", Quaternion::AngleAxis(90, Vector3::right()), Quaternion::AngleAxis(90, Vector3::up()),
         0.5f,
         Quaternion::Slerp(Quaternion::AngleAxis(90, Vector3::up()), Quaternion::AngleAxis(90, Vector3::right()),
                           0.5f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Quaternion result = Quaternion::Slerp(c.from, c.to, c.t);
        // The norm is checked separately because turning three axes alike is not by itself a check
        // that the result is still of unit length.
        EXPECT_NEAR(result.Norm(), 1.0f, 1e-5f);
        EXPECT_TRUE(SameRotation(result, c.expected));
    }
    // The unclamped form carries on past the end: twice a quarter turn is a half turn, where Slerp
    // stops at 90 degrees.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(Quaternion::identity(), quarterYaw, 2.0f),
                             Quaternion::AngleAxis(180, Vector3::up())));
}

TEST(QuaternionTest, LookRotationFacesTheDirectionWithUpKeptUp) {
    const struct {
        Vector3 forward;
        Vector3 up;
        // Rows without a value are checked only by the properties in the loop: unit length, the
        // direction faced and, where up is usable, the roll.
        std::optional<Quaternion> expected;
    } cases[] = {
        {Vector3::forward(), Vector3::up(), Quaternion::identity()},
        {Vector3::right(), Vector3::up(), Quaternion::Euler(0, 90, 0)},
        {Vector3::back(), Vector3::up(), Quaternion::Euler(0, 180, 0)},
        {{0, -1, 1}, Vector3::up(), Quaternion::Euler(45, 0, 0)},
        {Vector3::forward(), Vector3::right(), Quaternion::Euler(0, 0, -90)},
        {{1, 2, 3}, Vector3::up(), std::nullopt},
        {{-4, 1, -2}, {0.3f, 1, 0}, std::nullopt},
        {Vector3::down(), Vector3::up(), std::nullopt},  // up along forward: any roll will do
        {Vector3::up(), Vector3::up(), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "forward (" << c.forward.x << ", " << c.forward.y << ", " << c.forward.z << ")");
        const Quaternion look = Quaternion::LookRotation(c.forward, c.up);
        EXPECT_NEAR(look.Norm(), 1.0f, 1e-5f);
        // Directions such as (1, 2, 3) are passed in at their own length, so the turned forward
        // axis is compared with the normalized one.
        EXPECT_TRUE(Near(look * Vector3::forward(), c.forward.normalized(), 1e-5f));
        if (c.expected) {
            EXPECT_TRUE(SameRotation(look, *c.expected));
        }
        // The roll is defined only while up is not parallel to forward. The two vertical rows have
        // a dot product of -1 and 1 and skip these checks.
        if (std::fabs(Vector3::Dot(c.forward.normalized(), c.up.normalized())) < 0.99f) {
            EXPECT_NEAR(Vector3::Dot(look * Vector3::right(), c.up), 0.0f, 1e-5f) << "the right axis stays level";
            // A right axis at a right angle to up also fits an upside-down result, and this sign
            // check rules that out.
            EXPECT_GT(Vector3::Dot(look * Vector3::up(), c.up), 0.0f) << "the up axis leans toward up";
        }
    }
}

// ---------------------------------------------------------------- Matrix4x4

struct Placement {
    Vector3 position;
    Vector3 euler;
    Vector3 scale;
};

// Shared by the TRS and inverse tests. The rows go from the identity to uneven scales and a pitch
// of 90 degrees. No scale is zero, because such a matrix would have no inverse.
const Placement kPlacements[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    {{1, 2, 3}, {0, 90, 0}, {1, 1, 1}},
    {{-21.2f, 5.65f, -16}, {30, 45, 0}, {1, 1, 1}},
    {{5, -3, 8}, {-20, 130, 75}, {2, 0.5f, 3}},
    {{0.1f, 0, -7}, {90, 10, 20}, {0.25f, 4, 1}},
};

TEST(Matrix4x4Test, TrsMovesLikeScaleThenQuaternionThenPosition) {
    const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-2.5f, 3, 0.5f}};
    for (const Placement& p : kPlacements) {
        const Quaternion rotation = Quaternion::Euler(p.euler);
        const Matrix4x4 trs = Matrix4x4::TRS(p.position, rotation, p.scale);
        for (const Vector3 point : points) {
            // The reference result is built without a matrix, so a wrong multiplication order
            // inside TRS shows up as soon as rotation and uneven scale meet.
            const Vector3 expected = p.position + rotation * Vector3::Scale(p.scale, point);
            EXPECT_TRUE(Near(trs.MultiplyPoint3x4(point), expected, 1e-4f));
            // A TRS matrix leaves w at 1, so the version that divides by w must agree with the 3x4
            // one.
            EXPECT_TRUE(Near(trs.MultiplyPoint(point), expected, 1e-4f));
            // A vector is a direction with length: it takes the scale and the rotation but not the
            // position.
            EXPECT_TRUE(Near(trs.MultiplyVector(point), rotation * Vector3::Scale(p.scale, point), 1e-4f));
        }
    }
}

TEST(Matrix4x4Test, InverseUndoesTheMatrix) {
    const Vector3 point{3, -1, 2};
    for (const Placement& p : kPlacements) {
        const Matrix4x4 m = Matrix4x4::TRS(p.position, Quaternion::Euler(p.euler), p.scale);
        const Matrix4x4 inverse = m.inverse();
        // The product is checked from both sides, and the uneven scales rule out an inverse that
        // merely transposes the upper 3x3 part.
        EXPECT_TRUE(NearIdentity(m * inverse, 1e-4f));
        EXPECT_TRUE(NearIdentity(inverse * m, 1e-4f));
        EXPECT_TRUE(Near(inverse.MultiplyPoint3x4(m.MultiplyPoint3x4(point)), point, 1e-4f));
    }
    const Matrix4x4 projection = Matrix4x4::Perspective(60, 0.5625f, 0.3f, 1000);
    // The last row of a projection is not (0, 0, 0, 1), so a shortcut that inverts only affine
    // matrices would pass the placements above and fail here.
    EXPECT_TRUE(NearIdentity(projection * projection.inverse(), 1e-4f));
}

TEST(Matrix4x4Test, PerspectiveMapsTheFrustumOntoTheClipCube) {
    const struct {
        float fieldOfView;
        float aspect;
        float nearPlane;
        float farPlane;
    } cases[] = {{60, 0.5625f, 0.3f, 1000}, {90, 1, 1, 10}, {30, 2, 0.01f, 50}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "field of view " << c.fieldOfView << ", aspect " << c.aspect);
        const Matrix4x4 p = Matrix4x4::Perspective(c.fieldOfView, c.aspect, c.nearPlane, c.farPlane);
        // This is the tangent of half the vertical field of view, so the view reaches depth *
        // slope up and down, and that times the aspect to each side.
        const float slope = std::tan(c.fieldOfView * Mathf::Deg2Rad * 0.5f);
        const auto corner = [&](float depth, float sx, float sy) {
            // MultiplyPoint has to divide by w for this to work. With 90 degrees and aspect 1 the
            // slope is 1, so the far corner (10, 10, 10) must come out as (1, 1, 1).
            return p.MultiplyPoint({sx * depth * slope * c.aspect, sy * depth * slope, depth});
        };
        const float tolerance = 1e-3f;
        // Depth is positive in front of the viewer, and the near plane goes to -1 and the far
        // plane to 1.
        EXPECT_TRUE(Near(corner(c.nearPlane, 0, 0), {0, 0, -1}, tolerance));
        EXPECT_TRUE(Near(corner(c.farPlane, 0, 0), {0, 0, 1}, tolerance));
        EXPECT_TRUE(Near(corner(c.nearPlane, 1, 1), {1, 1, -1}, tolerance));
        EXPECT_TRUE(Near(corner(c.farPlane, -1, -1), {-1, -1, 1}, tolerance));
        EXPECT_TRUE(Near(corner(c.farPlane, 1, -1), {1, -1, 1}, tolerance));
    }
}

TEST(Matrix4x4Test, OrthoMapsTheBoxOntoTheClipCube) {
    const Matrix4x4 o = Matrix4x4::Ortho(-2.8125f, 2.8125f, -5, 5, 0.3f, 1000);
    EXPECT_TRUE(Near(o.MultiplyPoint({-2.8125f, -5, 0.3f}), {-1, -1, -1}, 1e-5f));
    EXPECT_TRUE(Near(o.MultiplyPoint({2.8125f, 5, 1000}), {1, 1, 1}, 1e-5f));
    // Unlike in a perspective view, depth is linear here, so the midpoint (0.3 + 1000) / 2 =
    // 500.15 lands on 0.
    EXPECT_TRUE(Near(o.MultiplyPoint({0, 0, 500.15f}), {0, 0, 0}, 1e-5f));
    // The centre of this box is (2, 15, 0), so the translation part is needed too. The box above
    // is centred in x and y and would not show it missing there.
    const Matrix4x4 offCentre = Matrix4x4::Ortho(1, 3, 10, 20, -1, 1);
    EXPECT_TRUE(Near(offCentre.MultiplyPoint({1, 10, -1}), {-1, -1, -1}, 1e-5f));
    EXPECT_TRUE(Near(offCentre.MultiplyPoint({3, 20, 1}), {1, 1, 1}, 1e-5f));
}

// ---------------------------------------------------------------- Mathf, Bounds

TEST(MathfTest, AnglesWrapAroundTheCircle) {
    const struct {
        float degrees;
        float repeated;
    } repeats[] = {{0, 0}, {-30, 330}, {360, 0}, {720, 0}, {-360, 0}, {359.5f, 359.5f}, {-1e-6f, 0}, {725, 5}};
    // The tiny negative angle must give 0 and not 360, since the tolerance is absolute and does
    // not wrap around.
    for (const auto& c : repeats) EXPECT_NEAR(Mathf::Repeat360(c.degrees), c.repeated, 1e-4f) << c.degrees;

    const struct {
        float from;
        float to;
        // The shortest way round lies in (-180, 180], so a half turn is reported as +180 in either
        // direction, and 540 counts as 180.
        float delta;
    } deltas[] = {{350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {0, -180, 180},
                  {0, 540, 180}, {-90, 90, 180}, {720, 30, 30}};
    for (const auto& c : deltas)
        EXPECT_NEAR(Mathf::DeltaAngle(c.from, c.to), c.delta, 1e-4f) << c.from << " to " << c.to;
    // The result goes on from the start angle, 350 + 20 * 0.5 = 360, and is not wrapped back to 0.
    EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360, 1e-4f);
}

TEST(BoundsTest, ContainsIntersectsAndGrows) {
    // The arguments are the centre and the full size, so this box spans 0 to 2 in x and -1 to 1 in
    // y and z.
    Bounds box({1, 0, 0}, {2, 2, 2});
    EXPECT_TRUE(box.Contains({2, 1, -1}));  // corners belong to the box
    EXPECT_FALSE(box.Contains({2.01f, 0, 0}));
    EXPECT_TRUE(box.Intersects(Bounds({3, 0, 0}, {2, 2, 2})));  // touching faces
    EXPECT_FALSE(box.Intersects(Bounds({3.5f, 0, 0}, {2, 2, 2})));
    // Growing moves only the faces the point lies beyond: x goes up to 4 and y down to -3, while z
    // keeps its range.
    box.Encapsulate({4, -3, 0});
    EXPECT_TRUE(Near(box.min(), {0, -3, -1}, 1e-6f));
    EXPECT_TRUE(Near(box.max(), {4, 1, 1}, 1e-6f));
}

}  // namespace
}  // namespace engine

/*
 * Pins down the behaviour of the path editor's curve, the Bezier formulas and the moving arc. The
 * path tests compare whole point lists or segment counts after each edit, the formula tests use
 * values that can be worked out by hand, and the arc test runs world frames and counts arrivals.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "tools/Bezier.h"
#include "tools/BezierBase.h"
#include "tools/CurvesPath.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// A size mismatch ends only this helper, before it can index past the shorter list; the calling
// test goes on.
void ExpectPoints(const std::vector<Vector2>& actual, const std::vector<Vector2>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-5f) << "point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-5f) << "point " << i;
    }
}

TEST(CurvesPathTest, ANewPathIsOneSegmentAroundItsCentre) {
    const CurvesPath path({0, 0});
    // Points run anchor, control, control, anchor, so these four make one segment.
    ExpectPoints(path._points(), {{-1, 0}, {-0.5f, 0.5f}, {0.5f, -0.5f}, {1, 0}});
    EXPECT_EQ(path.NumSegments(), 1);
}

TEST(CurvesPathTest, ClosingMirrorsTheEndControlsAndAddsASegment) {
    CurvesPath path({0, 0});
    path.SetIsClosed(true);
    // Each new control is its neighbour mirrored through the end anchor: 2 * (1, 0) - (0.5, -0.5)
    // = (1.5, 0.5), and 2 * (-1, 0) - (-0.5, 0.5) = (-1.5, -0.5).
    ExpectPoints(path._points(), {{-1, 0}, {-0.5f, 0.5f}, {0.5f, -0.5f}, {1, 0}, {1.5f, 0.5f}, {-1.5f, -0.5f}});
    EXPECT_EQ(path.NumSegments(), 2);
    path.SetIsClosed(false);
    EXPECT_EQ(path.NumPoints(), 4);
}

TEST(CurvesPathTest, ASegmentIsDeletedOnlyWhileEnoughAreLeft) {
    struct Case {
        const char* name;
        int segmentsAdded;
        bool closed;
        int segmentsAfter;
    };
    // A path starts with one segment, AddSegment adds one and closing adds another. So one added
    // and closed makes three, which may drop to two, while a closed path of two must keep both.
    const Case cases[] = {
        {"one segment, open", 0, false, 1},
        {"two segments, closed", 0, true, 2},
        {"two segments, open", 1, false, 1},
        {"three segments, closed", 1, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CurvesPath path({0, 0});
        for (int i = 0; i < c.segmentsAdded; ++i) path.AddSegment({3.0f + i, 1});
        path.SetIsClosed(c.closed);
        path.DeleteSegment(0);
        EXPECT_EQ(path.NumSegments(), c.segmentsAfter);
    }
}

TEST(CurvesPathTest, AddingAndMovingKeepTheCurveSmooth) {
    CurvesPath path({0, 0});
    path.AddSegment({3, 1});
    // The control after the old end mirrors the one before it, and the next, (2.25, 0.75), lies
    // halfway between that control and the new anchor.
    ExpectPoints(path._points(), {{-1, 0}, {-0.5f, 0.5f}, {0.5f, -0.5f}, {1, 0}, {1.5f, 0.5f}, {2.25f, 0.75f}, {3, 1}});
    // Moving a control keeps its twin across the anchor on one line, at its own distance.
    const float twinDistance = (path[4] - path[3]).magnitude();
    path.MovePoint(2, {0.5f, 0});
    // Point 2 now lies straight left of the anchor (1, 0), so the twin must lie straight right,
    // near (1.71, 0), with its old length of about 0.71 and not point 2's new 0.5.
    const Vector2 twin = path[4] - path[3];
    EXPECT_NEAR(twin.magnitude(), twinDistance, 1e-5f);
    EXPECT_NEAR(twin.y, 0.0f, 1e-5f);
    // With automatic controls a control point does not move.
    path.SetAutoSetControlPoints(true);
    // Read after the switch, because turning automatic controls on may itself place the controls
    // anew.
    const Vector2 before = path[1];
    path.MovePoint(1, {9, 9});
    EXPECT_EQ(path[1], before);
}

TEST(CurvesPathTest, EvenlySpacedPointsAreSpacingApartAlongTheCurve) {
    struct Case {
        float spacing;
        float resolution;
    };
    for (const Case& c : {Case{0.1f, 1.0f}, Case{0.25f, 0.5f}, Case{0.6f, 0.1f}}) {
        SCOPED_TRACE(c.spacing);
        CurvesPath path({0, 0});
        path.AddSegment({3, 1});
        const std::vector<Vector2> points = path.CalculateEvenlySpacedPoints(c.spacing, c.resolution);
        // Without this, a result of one point would pass the loop below with nothing checked.
        ASSERT_GT(points.size(), 3u);
        EXPECT_EQ(points.front(), Vector2(-1, 0));
        for (std::size_t i = 1; i < points.size(); ++i) {
            EXPECT_NEAR(Vector2::Distance(points[i - 1], points[i]), c.spacing, c.spacing * 0.1f) << i;
        }
        // What is left over at the end must be shorter than one spacing, give or take one percent.
        EXPECT_LT(Vector2::Distance(points.back(), {3, 1}), c.spacing * 1.01f) << "the last point is near the end";
    }
}

TEST(CurvesPathTest, ASpacingThatIsNoPositiveNumberGivesTheFirstPointAlone) {
    CurvesPath path({0, 0});
    // 1e-9 is positive, but the ends are over four units apart, so honouring it would take
    // billions of points; it is expected to give the single point too.
    for (const float spacing : {0.0f, -1.0f, NAN, INFINITY, 1e-9f}) {
        SCOPED_TRACE(spacing);
        const std::vector<Vector2> points = path.CalculateEvenlySpacedPoints(spacing);
        ASSERT_EQ(points.size(), 1u);
        EXPECT_EQ(points[0], Vector2(-1, 0));
    }
}

TEST(BezierTest, TheCurvesMeetTheirEndsAndHoldTheirParameters) {
    const Vector2 a{0, 0}, b{1, 2}, c{3, 2}, d{4, 0};
    EXPECT_EQ(Bezier::EvaluateCubic(a, b, c, d, 0), a);
    EXPECT_EQ(Bezier::EvaluateCubic(a, b, c, d, 1.5f), d) << "t is held to 0..1";
    EXPECT_EQ(Bezier::EvaluateQuadratic(a, b, c, -2), a);
    // By hand, the middle is (a + 3b + 3c + d) / 8, which gives y = (6 + 6) / 8 = 1.5.
    const Vector2 middle = Bezier::Bezier4At(a, b, c, d, 0.5f);
    EXPECT_NEAR(middle.x, Bezier::EvaluateCubic(a, b, c, d, 0.5f).x, 1e-5f);
    EXPECT_NEAR(middle.y, 1.5f, 1e-5f);
    // At t = 1.5 x comes to 1.125 - 10.125 + 13.5 = 4.5, beyond the end at 4.
    EXPECT_GT(Bezier::Bezier4At(a, b, c, d, 1.5f).x, 4.0f) << "the polynomial is not held";
}

TEST(BezierBaseTest, JumpAtRisesItsHeightHalfWay) {
    const Vector3 top = Zentrik::BezierBase::JumpAt({0, 1, 5}, {4, 1, 9}, 3, 0.5f);
    EXPECT_FLOAT_EQ(top.x, 2.0f);
    EXPECT_FLOAT_EQ(top.y, 4.0f);
    EXPECT_FLOAT_EQ(top.z, 5.0f) << "z stays at the start's";
}

TEST(BezierBaseTest, AnArcToWhereItStandsEndsInItsFirstStepAndAnOtherOneArrives) {
    engine::World world;
    auto& arc = world.CreateGameObject("Coin").AddComponent<Zentrik::BezierBase>();
    arc.jumpHeight = 2;
    int arrived = 0;
    arc.InitEmit(
        {1, 1, 0}, {1, 1, 0}, [&] { ++arrived; }, 0.5f);
    world.RunFrame();
    EXPECT_TRUE(arc.BezierOver());
    EXPECT_EQ(arrived, 1);

    arc.InitEmit(
        {0, 0, 0}, {3, 0, 0}, [&] { ++arrived; }, 0.5f);
    world.RunFrames(10);
    EXPECT_FALSE(arc.BezierOver());
    // Both ends have y = 0, so a height here can only come from the arc; either side of the line
    // will do.
    EXPECT_GT(std::abs(arc.transform().localPosition().y), 0.1f) << "it travels beside the straight line";
    world.RunFrames(30);
    EXPECT_TRUE(arc.BezierOver());
    // Both callbacks share the counter, so two means that each arc reported its arrival once, even
    // with frames run past the end.
    EXPECT_EQ(arrived, 2);
}

}  // namespace

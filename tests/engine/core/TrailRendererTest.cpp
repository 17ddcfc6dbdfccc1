/*
 * Checks how a trail samples its moving object, drops old points and turns the rest into a strip
 * facing the camera. A small component moves the object by a fixed amount each frame, so the
 * sampled frames can be worked out by hand. Tests run world frames to build the trail, then look
 * at its points or at the items collected for the camera. Frames are passed an explicit length
 * because both the spacing and the expiry of points depend on it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TrailRenderer.h"
#include "engine/World.h"
#include "support/VectorAssertions.h"

namespace engine {
namespace {

using testsupport::Near;

constexpr float kFrame = 1.0f / 60.0f;

// Moves its object along +x at a steady speed, in Update, before the trail samples.
struct Mover final : ComponentT<Mover> {
    float speed = 6.0f;  // 0.1 units a frame
    // Scales by the frame's time: 6 units a second over 1/60 s is 0.1 units.
    void Update() override { transform().Translate(Vector3::right() * (speed * Time::deltaTime())); }
};

class TrailRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        camera_.transform().SetPosition({0, 0, -10});
        // At 60 frames a second a point lasts 30 frames. The distance below is 2.5 frames of
        // movement, so the third step is the first to reach it.
        trail_.SetTime(0.5f);
        trail_.SetMinVertexDistance(0.25f);
        trail_.SetStartWidth(1.0f);
        trail_.SetEndWidth(0.0f);
        trail_.SetStartColor(Color(1, 0, 0, 1));
        trail_.SetEndColor(Color(1, 0, 0, 0));
    }
    std::vector<WorldDrawItem> Collect() {
        std::vector<WorldDrawItem> items;
        trail_.CollectDrawItems(camera_, items);
        return items;
    }

    World world_;
    Camera& camera_ = world_.CreateGameObject("camera").AddComponent<Camera>();
    GameObject& money_ = world_.CreateGameObject("MoneyTrial");
    Mover& mover_ = money_.AddComponent<Mover>();
    TrailRenderer& trail_ = money_.AddComponent<TrailRenderer>();
};

TEST_F(TrailRendererTest, PointsAreLeftAsTheObjectMovesAndExpireAfterTheirTime) {
    world_.RunFrame(kFrame);
    EXPECT_EQ(trail_.positionCount(), 1);

    world_.RunFrames(9, kFrame);  // at 0.1 units a frame a point is left every third frame
    // Points come from frames 1, 4, 7 and 10. The last lies at 10 * 0.1 = 1 on x.
    EXPECT_EQ(trail_.positionCount(), 4);
    EXPECT_TRUE(Near(trail_.points().back().position, {1, 0, 0}, 1e-3f));

    mover_.speed = 0.0f;
    world_.RunFrames(10, kFrame);
    EXPECT_EQ(trail_.positionCount(), 4) << "standing still leaves no points";
    world_.RunFrames(15, kFrame);
    // At frame 35 the ages are 34, 31, 28 and 25 frames, and the limit is 30, so the points of
    // frames 7 and 10 remain.
    EXPECT_EQ(trail_.positionCount(), 2) << "the points of frames 1 and 4 are older than half a second";
    world_.RunFrames(30, kFrame);
    ASSERT_EQ(trail_.positionCount(), 1) << "a resting trail keeps only the point where it stands";
    // The object stopped 55 frames, about 0.92 s, earlier, yet the remaining point must carry a
    // time within the last half second.
    EXPECT_GT(trail_.points().front().time, Time::time() - 0.5);
    // A strip needs two columns, and a single point at the object's own place spans no length.
    EXPECT_TRUE(Collect().empty()) << "which draws nothing";
}

TEST_F(TrailRendererTest, NotEmittingLeavesNothingAndClearForgets) {
    world_.RunFrames(10, kFrame);
    ASSERT_GT(trail_.positionCount(), 1);
    trail_.Clear();
    EXPECT_EQ(trail_.positionCount(), 0);

    trail_.SetEmitting(false);
    // The object still moves a whole unit here, enough for several points if emitting were on.
    world_.RunFrames(10, kFrame);
    EXPECT_EQ(trail_.positionCount(), 0);
    EXPECT_TRUE(Collect().empty());
}

TEST_F(TrailRendererTest, StripRunsThroughThePointsToTheObjectFacingTheCamera) {
    trail_.SetSortingOrder(4);
    world_.RunFrames(10, kFrame);
    const int points = trail_.positionCount();
    money_.transform().Translate({0.1f, 0, 0});  // moved after sampling: the strip still reaches it

    const auto items = Collect();

    ASSERT_EQ(items.size(), 1u);
    const WorldDrawItem& item = items[0];
    // One column for each stored point plus one at the object's present place. Four points give 5
    // columns, so 10 vertices and, at 6 indices for each of the 4 gaps, 24 indices.
    const std::size_t columns = static_cast<std::size_t>(points) + 1;
    ASSERT_EQ(item.positions.size(), 2 * columns);
    EXPECT_EQ(item.indices.size(), 6 * (columns - 1));
    EXPECT_EQ(item.sortingOrder, 4);
    // The trail lies along x in front of a camera looking along +z: its width opens along y.
    const Vector3 head = money_.transform().position();
    // Columns run from the oldest point to the object, so the last two vertices are the head. They
    // sit half the start width of 1 below and above it.
    EXPECT_TRUE(Near(item.positions[2 * columns - 2], head - Vector3(0, 0.5f, 0), 1e-3f));
    EXPECT_TRUE(Near(item.positions[2 * columns - 1], head + Vector3(0, 0.5f, 0), 1e-3f));
    EXPECT_EQ(item.colors.back(), Color(1, 0, 0, 1));
    EXPECT_LT(item.colors.front().a, 1.0f) << "older points fade towards the end colour";
    EXPECT_LT((item.positions[1] - item.positions[0]).magnitude(), 1.0f) << "and narrow towards the end width";
    // Front faces (clockwise seen by the camera): the first triangle's normal points back at the camera.
    const Vector3 a = item.positions[item.indices[0]];
    const Vector3 b = item.positions[item.indices[1]];
    const Vector3 c = item.positions[item.indices[2]];
    // The cross product gives the first triangle's normal; a negative product with the camera's
    // forward means the two point against each other.
    EXPECT_LT(Vector3::Dot(Vector3::Cross(b - a, c - a), camera_.transform().forward()), 0.0f);
}

}  // namespace
}  // namespace engine

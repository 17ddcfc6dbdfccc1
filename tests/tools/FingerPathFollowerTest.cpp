/*
 * Checks that a follower places its game object along a path sampled from a JSON resource. The
 * fixture writes that file, points the resource root at its folder and poses the finger;
 * AddFollower then adds the component, which loads the path as it wakes. Progress reaches the
 * follower by a direct call or from an animation clip, and the tests read the result from the
 * finger's local position.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>

#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/GameObject.h"
#include "engine/LogCapture.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "support/TempFolder.h"
#include "tools/FingerPathFollower.h"

namespace {

using engine::Vector3;

constexpr float kTolerance = 1e-4f;

::testing::AssertionResult Near(Vector3 actual, Vector3 expected) {
    if ((actual - expected).magnitude() <= kTolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// A finger path 3 units straight along x in the resources, and a finger standing at (1, 2, 3)
// turned a quarter about z, so that the path's x runs up its parent's y, 2 units a path unit.
class FingerPathFollowerTest : public ::testing::Test {
protected:
    FingerPathFollowerTest() : previous_(engine::Resources::Root()) {
        std::filesystem::create_directories(folder_.Path() / "FingerPathJson" / "Line");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a follower reads it.
        std::ofstream(folder_.Path() / "FingerPathJson" / "Line" / "Line0.json")
            << R"({"paths":[{"path":{"x":0,"y":0}},{"path":{"x":1,"y":0}},{"path":{"x":2,"y":0}},)"
            << R"({"path":{"x":3,"y":0}}],"partId":0})";
        engine::Resources::SetRoot(folder_.Path());
        finger_.transform().SetLocalPosition({1, 2, 3});
        finger_.transform().SetLocalEulerAngles({0, 0, 90});
    }
    // This body runs before folder_ is destroyed, so the root no longer names that folder when it
    // goes.
    ~FingerPathFollowerTest() override { engine::Resources::SetRoot(previous_); }

    FingerPathFollower& AddFollower(const std::string& item) {
        auto follower = std::make_unique<FingerPathFollower>();
        follower->itemName = item;
        follower->spacing = 0.5f;
        follower->unitsPerPathUnit = 2.0f;
        // The fields are set before the follower wakes and loads its path, as a scene sets them.
        return static_cast<FingerPathFollower&>(
            finger_.AddComponent(std::unique_ptr<engine::Component>(std::move(follower))));
    }
    [[nodiscard]] Vector3 Position() const { return finger_.transform().localPosition(); }

    testsupport::TempFolder folder_;
    std::filesystem::path previous_;
    engine::World world_;
    // Declared after world_, because members are initialised in order and this one needs a live
    // world.
    engine::GameObject& finger_ = world_.CreateGameObject("finger");
};

TEST_F(FingerPathFollowerTest, TheFingerStandsAtItsShareOfTheSampledPathInItsOwnPlane) {
    FingerPathFollower& follower = AddFollower("Line");
    ASSERT_EQ(follower.samples().size(), 7u) << "3 units, 0.5 apart";
    struct Case {
        float progress;
        float y;  // the path runs from y 2 to y 8
    };
    // Progress is a share of the 6 steps between samples: 0.25 is step 1.5, path x 0.75, doubled
    // to 1.5 above y 2. 1/12 lands half a step in, so the position must be blended between
    // samples. Values outside 0 to 1 are held to the ends, and NaN counts as the start.
    const Case cases[] = {{0, 2},  {0.25f, 3.5f}, {0.5f, 5},         {1, 8},
                          {-1, 2}, {2, 8},        {1.0f / 12, 2.5f}, {std::numeric_limits<float>::quiet_NaN(), 2}};
    for (const Case& c : cases) {
        follower.SetPathProgress(c.progress);
        EXPECT_TRUE(Near(Position(), {1, c.y, 3})) << "progress " << c.progress;
    }
}

TEST_F(FingerPathFollowerTest, AClipMovesTheFingerAlongThePathThroughPathProgress) {
    AddFollower("Line");
    // The keys make progress equal to the clip's time in seconds, so after 0.25 + 0.5 the finger
    // is at 0.75 of the path: 2 + 0.75 × 6 = 6.5.
    auto clip = engine::AnimationClip::FromText(
        R"({"length": 1, "wrapMode": "loop", "curves": [{"property": "pathProgress", "keys": [[0, 0], [1, 1]]}]})",
        "Animations/Stroke");
    ASSERT_TRUE(clip.has_value());
    engine::Animation& animation = finger_.AddComponent<engine::Animation>();
    animation.AddClip(std::make_shared<const engine::AnimationClip>(*clip), "");
    animation.Play();
    world_.RunFrame(0.25f);
    EXPECT_TRUE(Near(Position(), {1, 3.5f, 3}));
    world_.RunFrame(0.5f);
    EXPECT_TRUE(Near(Position(), {1, 6.5f, 3}));
}

TEST_F(FingerPathFollowerTest, WithoutItsPathTheFingerStaysWhereItStandsAndSaysWhy) {
    // Must exist before AddFollower, since the error is logged while the component wakes.
    engine::LogCapture log;
    FingerPathFollower& follower = AddFollower("NoSuchStroke");
    EXPECT_TRUE(follower.samples().empty());
    follower.SetPathProgress(0.5f);
    EXPECT_TRUE(Near(Position(), {1, 2, 3}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "FingerPathJson/NoSuchStroke/NoSuchStroke0"));
}

}  // namespace

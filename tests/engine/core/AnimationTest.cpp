/*
 * Drives the Animation component frame by frame and checks what its clips do to transforms, active
 * flags, float channels and event listeners. Clips are parsed from JSON text, added to an object
 * in the fixture's world and started; RunFrame then moves the clock on by the given seconds, and
 * the tests read the object and the playback state. The clip tests at the end need no world and
 * cover parsing, curve evaluation and the grouping of curves by target. Time is shared by the
 * tests, so the fixture resets it around each one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/AnimatedFloatTarget.h"
#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/AnimationEventReceiver.h"
#include "engine/GameObject.h"
#include "engine/LogCapture.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace engine {
namespace {

constexpr float kTolerance = 1e-4f;

// An empty clip replaces one that failed to parse, so the caller gets a usable pointer after the
// failure is recorded. The clip takes its name from the last part of the path, here "Test", which
// later tests look up.
std::shared_ptr<const AnimationClip> ClipFrom(const std::string& text) {
    auto clip = AnimationClip::FromText(text, "Animations/Test");
    EXPECT_TRUE(clip.has_value()) << text;
    return std::make_shared<const AnimationClip>(clip.value_or(AnimationClip()));
}

// y rises from 0 to 2 over one second.
const char* const kRise =
    R"({"length": 1, "curves": [{"path": "", "property": "localPosition.y", "keys": [[0, 0], [1, 2]]}]})";

class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }
    void TearDown() override { Time::Reset(); }

    // With an empty name the clip is found under its own name. Each call adds another Animation
    // component to the same object, so a test calls it once and adds further clips to the returned
    // player.
    Animation& PlayerWith(const std::string& clipText, const std::string& name = "") {
        Animation& animation = object_.AddComponent<Animation>();
        animation.AddClip(ClipFrom(clipText), name);
        return animation;
    }
    [[nodiscard]] float y() const { return object_.transform().localPosition().y; }

    World world_;
    GameObject& object_ = world_.CreateGameObject("Player");
};

TEST_F(AnimationTest, PlaysForwardFromTheStartAndStopsAtTheEnd) {
    Animation& animation = PlayerWith(kRise);
    EXPECT_EQ(animation.clip()->name(), "Test");
    EXPECT_EQ(animation.clip()->length(), 1.0f);
    // Starts off the curve: y must jump from 9 to the clip's first value, while x must stay at 5.
    object_.transform().SetLocalPosition({5, 9, 5});
    ASSERT_TRUE(animation.Play());
    EXPECT_EQ(y(), 0.0f);                                    // the first frame shows at once
    EXPECT_EQ(object_.transform().localPosition().x, 5.0f);  // axes without a curve are left alone
    world_.RunFrame(0.25f);
    EXPECT_NEAR(y(), 0.5f, kTolerance);
    world_.RunFrame(0.25f);
    EXPECT_NEAR(y(), 1.0f, kTolerance);
    EXPECT_TRUE(animation.isPlaying());
    // Brings the clock to 1.25 s, past the one-second length. Time is held at the end, so y is
    // exactly 2 and needs no tolerance.
    world_.RunFrames(3, 0.25f);
    EXPECT_EQ(y(), 2.0f);
    EXPECT_FALSE(animation.isPlaying());
    EXPECT_EQ(animation.GetState()->time(), 1.0f);
}

TEST_F(AnimationTest, PlaysBackwardFromTheEnd) {
    Animation& animation = PlayerWith(kRise);
    ASSERT_TRUE(animation.PlayBackward());
    EXPECT_EQ(y(), 2.0f);
    // Direction is just the sign of the speed: playing backward means starting at the end with
    // speed -1.
    EXPECT_EQ(animation.GetState()->speed(), -1.0f);
    world_.RunFrame(0.25f);
    EXPECT_NEAR(y(), 1.5f, kTolerance);
    // 0.75 s remain and 1 s is run, so the clip overshoots the start and must be held at 0.
    world_.RunFrames(4, 0.25f);
    EXPECT_EQ(y(), 0.0f);
    EXPECT_FALSE(animation.isPlaying());

    // Forward again after backward: speed and time are reset by Play.
    animation.Play();
    world_.RunFrame(0.25f);
    EXPECT_NEAR(y(), 0.5f, kTolerance);
}

TEST_F(AnimationTest, WrapModesSpeedAndLength) {
    const struct {
        const char* name;
        const char* clip;
        bool backward;
        float speed;  // applied after playing starts; 0 keeps the play's own speed
        // Number of 0.25 s frames to run. Backward at half speed, two of them go from 1 to 1 - 0.5
        // x 0.5 = 0.75 s, so y is 1.5. Looping backward, five of them reach -0.25 s, which wraps
        // to 0.75 s and gives 1.5 as well.
        int quarterSeconds;
        float expectedY;
        bool stillPlaying;
    } cases[] = {
        {"twice as fast", kRise, false, 2.0f, 1, 1.0f, true},
        {"twice as fast to the end", kRise, false, 2.0f, 2, 2.0f, false},
        {"half speed backward", kRise, true, -0.5f, 2, 1.5f, true},
        {"loop forward wraps",
         R"({"wrapMode": "loop", "curves": [{"property": "localPosition.y", "keys": [[0, 0], [1, 2]]}]})", false, 0.0f,
         5, 0.5f, true},
        {"loop backward wraps",
         R"({"wrapMode": "loop", "curves": [{"property": "localPosition.y", "keys": [[0, 0], [1, 2]]}]})", true, 0.0f,
         5, 1.5f, true},
        {"clamp forever holds the end",
         R"({"wrapMode": "clampForever", "curves": [{"property": "localPosition.y", "keys": [[0, 0], [1, 2]]}]})",
         false, 0.0f, 8, 2.0f, true},
        {"a clip longer than its keys holds the last key",
         R"({"length": 2, "curves": [{"property": "localPosition.y", "keys": [[0, 0], [1, 2]]}]})", false, 0.0f, 6,
         2.0f, true},
        {"and stops at its length",
         R"({"length": 2, "curves": [{"property": "localPosition.y", "keys": [[0, 0], [1, 2]]}]})", false, 0.0f, 8,
         2.0f, false},
        {"speed zero freezes", kRise, false, 0.0f, 0, 0.0f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& object = world_.CreateGameObject(c.name);
        Animation& animation = object.AddComponent<Animation>();
        animation.AddClip(ClipFrom(c.clip));
        if (c.backward) {
            animation.PlayBackward();
        } else {
            animation.Play();
        }
        // Must follow the play call, which sets the speed itself and would overwrite an earlier
        // value. The sign given here also replaces the direction, which is why the backward case
        // passes -0.5.
        if (c.speed != 0.0f) animation.GetState()->SetSpeed(c.speed);
        world_.RunFrames(c.quarterSeconds, 0.25f);
        EXPECT_NEAR(object.transform().localPosition().y, c.expectedY, kTolerance);
        EXPECT_EQ(animation.isPlaying(), c.stillPlaying);
        // Removes the object so that it takes no part in the frames of later cases.
        world_.DestroyImmediate(object);
    }
}

TEST_F(AnimationTest, StopsAtTheFirstOrLastFrame) {
    Animation& animation = PlayerWith(kRise);
    animation.Play();
    world_.RunFrame(0.25f);
    ASSERT_TRUE(animation.StopAtLastFrame());
    // Stopping writes the last frame's pose at once, with no frame run in between.
    EXPECT_EQ(y(), 2.0f);
    EXPECT_FALSE(animation.isPlaying());
    EXPECT_EQ(animation.GetState()->normalizedTime(), 1.0f);
    world_.RunFrames(3, 0.25f);
    EXPECT_EQ(y(), 2.0f);
    ASSERT_TRUE(animation.StopAtFirstFrame());
    EXPECT_EQ(y(), 0.0f);
    EXPECT_EQ(animation.GetState()->time(), 0.0f);
}

TEST_F(AnimationTest, ResumesFromATimeSetByHand) {
    Animation& animation = PlayerWith(R"({"curves": [{"property": "localPosition.y", "keys": [[0, 0], [1.5, 3]]}]})");
    Animation::State& state = *animation.GetState();
    EXPECT_EQ(state.length(), 1.5f);  // no length: the last key's time
    // Half of 1.5 s is 0.75 s. The curve rises 2 units a second, so Resume shows 1.5, and another
    // 0.25 s brings it to 2.
    state.SetNormalizedTime(0.5f);
    // Resume goes on from the state's current time, where Play would go back to the start and lose
    // the time set above.
    animation.Resume();
    EXPECT_NEAR(y(), 1.5f, kTolerance);
    world_.RunFrame(0.25f);
    EXPECT_NEAR(y(), 2.0f, kTolerance);
}

TEST_F(AnimationTest, NamedClipsAndTheDefault) {
    Animation& animation = PlayerWith(kRise);
    // The first clip added stays the default, so adding this one does not change what clip() and a
    // plain Play() use.
    animation.AddClip(ClipFrom(R"({"curves": [{"property": "localScale.x", "keys": [[0, 1], [1, 3]]}]})"), "grow");
    EXPECT_EQ(animation.clipCount(), 2);
    EXPECT_EQ(animation.clip()->name(), "Test");
    animation.Play();
    world_.RunFrame(0.25f);
    LogCapture log;
    EXPECT_FALSE(animation.Play("missing"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"missing\""));
    EXPECT_TRUE(animation.IsPlaying("Test"));  // a failed play changes nothing

    // Starting one clip stops the other. "Test" has run 0.25 s and leaves y at 0.5; "grow" then
    // runs 0.5 s and gives a scale of 1 + 2 x 0.5 = 2.
    animation.Play("grow");
    EXPECT_FALSE(animation.IsPlaying("Test"));
    world_.RunFrame(0.5f);
    EXPECT_NEAR(object_.transform().localScale().x, 2.0f, kTolerance);
    EXPECT_NEAR(y(), 0.5f, kTolerance);  // the stopped clip no longer moves it

    animation.SetDefaultClip("grow");
    // GetState without a name gives the state of the default clip, so it must now be the very
    // object stored for "grow".
    EXPECT_EQ(animation.GetState(), animation.GetState("grow"));
}

TEST_F(AnimationTest, CurvesOnChildPathsAndActiveKeysStep) {
    GameObject& lid = world_.CreateGameObject("Lid", &object_.transform());
    GameObject& glow = world_.CreateGameObject("Glow", &lid.transform());
    // Inactive from the start, so the path "Lid/Glow" must be resolved through an inactive object,
    // or the curve could never switch it on.
    glow.SetActive(false);
    Animation& animation = PlayerWith(R"({"length": 1, "curves": [
        {"path": "Lid", "property": "localEulerAngles.y", "keys": [[0, 0], [1, 360]]},
        {"path": "Lid/Glow", "property": "active", "keys": [[0, 0], [0.5, 1], [0.75, 0]]}]})");
    animation.Play();
    // Seconds are counted from the start of playback and must rise from row to row. The lid turns
    // 360 degrees in one second: 0.25 s is 90 degrees, so forward points right, and 0.625 s is 225
    // degrees, halfway between back and left. Active keys are not blended: each value holds until
    // the next key, so the glow is on from 0.5 s up to, but not at, 0.75 s.
    const struct {
        float seconds;
        Vector3 lidForward;
        bool glowing;
    } frames[] = {
        {0.25f, Vector3::right(), false},
        {0.5f, Vector3::back(), true},
        {0.625f, Vector3(-0.7071f, 0, -0.7071f), true},
        {0.75f, Vector3::left(), false},
        {1.0f, Vector3::forward(), false},
    };
    float clock = 0.0f;
    for (const auto& f : frames) {
        SCOPED_TRACE(f.seconds);
        world_.RunFrame(f.seconds - clock);
        clock = f.seconds;
        // Comparing directions instead of angles lets a full turn of 360 degrees count as 0.
        const Vector3 forward = lid.transform().localRotation() * Vector3::forward();
        EXPECT_NEAR(forward.x, f.lidForward.x, 1e-3f);
        EXPECT_NEAR(forward.z, f.lidForward.z, 1e-3f);
        EXPECT_EQ(glow.activeSelf(), f.glowing);
    }
    EXPECT_EQ(object_.transform().localPosition(), Vector3::zero());  // the player's own object is not touched
}

TEST_F(AnimationTest, AMissingChildIsReportedOnceAndSkipped) {
    LogCapture log;
    Animation& animation = PlayerWith(R"({"length": 1, "curves": [
        {"path": "Gone", "property": "localPosition.x", "keys": [[0, 0], [1, 1]]},
        {"property": "localPosition.y", "keys": [[0, 0], [1, 2]]}]})");
    animation.Play();
    world_.RunFrames(3, 0.25f);
    // Three frames make 0.75 s, so y is 1.5: the curve without a target does not hold up the one
    // after it.
    EXPECT_NEAR(y(), 1.5f, kTolerance);
    // Play and each of the three frames apply the curves, yet the missing child may be logged just
    // once.
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"Gone\""), 1u);
}

// The return value tells the player whether this component knows the property. alpha starts at 1,
// which the curve does not give at 0.25 s, so an untouched value would show.
class Fader final : public ComponentT<Fader>, public AnimatedFloatTarget {
public:
    bool SetAnimatedFloat(std::string_view property, float value) override {
        if (property != "alpha") return false;
        alpha = value;
        return true;
    }
    float alpha = 1.0f;
};

TEST_F(AnimationTest, FloatChannelsGoToBindingsOrToTargetComponents) {
    GameObject& title = world_.CreateGameObject("Title", &object_.transform());
    Fader& fader = title.AddComponent<Fader>();
    Animation& animation = PlayerWith(R"({"length": 1, "curves": [
        {"path": "Title", "property": "alpha", "keys": [[0, 0], [1, 1]]},
        {"property": "glow", "keys": [[0, 1], [1, 0]]}]})");
    // Lies outside the curve's range of 0 to 1, so a callback that never ran would be noticed.
    float glow = -1.0f;
    // The empty path means the player's own object. Bind before Play, which applies the first
    // frame at once. The callback refers to a local variable, so the animation must not run after
    // this test ends.
    animation.BindFloat("", "glow", [&](float value) { glow = value; });
    animation.Play();
    world_.RunFrame(0.25f);
    EXPECT_NEAR(fader.alpha, 0.25f, kTolerance);
    EXPECT_NEAR(glow, 0.75f, kTolerance);

    // A copy keeps its clips but not the original's bindings.
    LogCapture log;
    GameObject& copy = world_.Instantiate(object_);
    Animation* copied = copy.GetComponent<Animation>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->clipCount(), 1);
    EXPECT_FALSE(copied->isPlaying());
    // Play applies time 0 to the copy alone. Its own Title child gets alpha 0, the original's glow
    // stays at 0.75, and since the copy has nothing to take "glow", a warning is logged.
    copied->Play();
    EXPECT_EQ(glow, 0.75f);
    EXPECT_EQ(copy.transform().Find("Title")->gameObject().GetComponent<Fader>()->alpha, 0.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"glow\""));
}

// Keeps the names in order of arrival, repeats included, so a test can check order and number
// together. It sits on the same object as the player.
class EventListener final : public ComponentT<EventListener>, public AnimationEventReceiver {
public:
    void OnAnimationEvent(std::string_view name) override { heard.emplace_back(name); }
    std::vector<std::string> heard;
};

TEST_F(AnimationTest, EventsFireWhenPlaybackPassesThem) {
    EventListener& listener = object_.AddComponent<EventListener>();
    // "End" is listed before "Middle" on purpose: events must fire by time, not in the order of
    // the file.
    Animation& animation = PlayerWith(R"({"length": 1, "wrapMode": "once",
        "curves": [{"property": "localPosition.y", "keys": [[0, 0], [1, 2]]}],
        "events": [{"time": 1.0, "name": "End"}, {"time": 0.5, "name": "Middle"}]})");
    animation.Play();
    // Runs 2 s, twice the clip's length, so an event fired again after the clip stopped would show
    // up in the list.
    world_.RunFrames(8, 0.25f);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"Middle", "End"}));

    listener.heard.clear();
    animation.PlayBackward();
    world_.RunFrames(8, 0.25f);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"Middle"}));  // "End" is where it started

    listener.heard.clear();
    // The state's wrap mode overrides the "once" given by the clip.
    animation.GetState()->SetWrapMode(WrapMode::Loop);
    animation.Play();
    // The remaining 0.25 s of the third pass end before "Middle" at 0.5 s, so it is heard only
    // twice.
    world_.RunFrames(9, 0.25f);  // 2.25 s: two passes
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"Middle", "End", "Middle", "End"}));
}

TEST_F(AnimationTest, PlaysAutomaticallyWhenShown) {
    Animation& animation = PlayerWith(kRise);
    animation.SetPlayAutomatically(true);
    object_.SetActive(false);
    EXPECT_FALSE(animation.isPlaying());
    // Becoming active starts the clip from time 0, so one frame of 0.25 s gives y = 0.5.
    object_.SetActive(true);
    EXPECT_TRUE(animation.isPlaying());
    world_.RunFrame(0.25f);
    EXPECT_NEAR(y(), 0.5f, kTolerance);
}

// ---------------------------------------------------------------- clips

TEST(AnimationClipTest, KeysWithSlopesMakeHermiteSegments) {
    const AnimationClip clip("smooth", {{"", "localPosition.x", {{0, 0, 0, 0, true}, {1, 1, 0, 0, true}, {2, 0}}}});
    const auto& curve = clip.curves().front();
    // With zero slopes at both ends the value is 3t² - 2t³, here 0.1875 - 0.03125 = 0.15625. A
    // straight segment would give 0.25.
    EXPECT_NEAR(curve.Evaluate(0.25f), 0.15625f, kTolerance);  // smoothstep
    EXPECT_NEAR(curve.Evaluate(0.5f), 0.5f, kTolerance);
    EXPECT_NEAR(curve.Evaluate(1.5f), 0.5f, kTolerance);  // a plain key makes the next segment straight
    // Outside its keys a curve holds the nearest key's value, which is 0 at both ends here.
    EXPECT_EQ(curve.Evaluate(-1.0f), 0.0f);
    EXPECT_EQ(curve.Evaluate(5.0f), 0.0f);
    EXPECT_EQ(clip.length(), 2.0f);
}

TEST(AnimationClipTest, BadCurvesAndSettingsAreLoggedAndLeftOut) {
    LogCapture log;
    const auto clip = AnimationClip::FromJson(nlohmann::json::parse(R"({
        "length": "long", "wrapMode": "bounce",
        "curves": [
            {"property": "localPosition.y", "keys": [[0, 0], [2, 1]]},
            {"property": "localPosition.w", "keys": [[0, 0], [1, 1]]},
            {"property": "localScale.x", "keys": [[1, 0], [0, 1]]},
            {"property": "localScale.y", "keys": [[0, 0, 1]]},
            {"property": 3, "keys": [[0, 0]]},
            {"path": "A", "property": "alpha"},
            7
        ],
        "events": [{"time": 0.5}, {"name": "NoTime"}, {"time": 1, "name": "Fine"}]})"),
                                              "Animations/Broken");
    ASSERT_TRUE(clip.has_value());
    ASSERT_EQ(clip->curves().size(), 1u);
    EXPECT_EQ(clip->curves().front().property, "localPosition.y");
    // The unusable length falls back to the last key's time, 2 s, and the unknown wrap mode to
    // Once.
    EXPECT_EQ(clip->length(), 2.0f);
    EXPECT_EQ(clip->wrapMode(), WrapMode::Once);
    ASSERT_EQ(clip->events().size(), 1u);
    EXPECT_EQ(clip->events().front().name, "Fine");
    // One error for each bad entry: two settings, six curves and two events make ten.
    EXPECT_EQ(log.Count(LogLevel::Error, "\"Animations/Broken\""), 10u);
}

TEST(AnimationClipTest, WhatIsNotAClipGivesNone) {
    LogCapture log;
    EXPECT_FALSE(AnimationClip::FromText("[1, 2]", "Animations/List").has_value());
    EXPECT_FALSE(AnimationClip::FromText("{\"length\": ", "Animations/Cut").has_value());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Animations/List\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Animations/Cut\" is not valid JSON"));
    // FromJson takes ordered JSON as well as the plain kind and, like FromText, names the clip
    // after the last part of the path.
    const auto ordered = AnimationClip::FromJson(nlohmann::ordered_json::parse(kRise), "Animations/Rise");
    ASSERT_TRUE(ordered.has_value());
    EXPECT_EQ(ordered->name(), "Rise");
}

TEST(AnimationClipTest, CurvesOfOneTargetShareABinding) {
    const AnimationClip clip("pose", {{"", "localEulerAngles.x", {{0, 0}}},
                                      {"", "localEulerAngles.z", {{0, 0}}},
                                      {"Arm", "localEulerAngles.x", {{0, 0}}},
                                      {"", "active", {{0, 1}}}});
    // Curves are grouped by path and channel, so the two Euler curves on the empty path share a
    // binding and four curves make three.
    ASSERT_EQ(clip.bindings().size(), 3u);
    // Holds the index of the curve for x, y and z, with -1 for an axis without one: x is curve 0
    // and z is curve 1.
    EXPECT_EQ(clip.bindings()[0].axisCurve, (std::array<int, 3>{0, -1, 1}));
    EXPECT_EQ(clip.bindings()[1].path, "Arm");
    EXPECT_EQ(clip.bindings()[2].channel, AnimationClip::Channel::Active);
}

}  // namespace
}  // namespace engine

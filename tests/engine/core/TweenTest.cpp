/*
 * Checks easing curves, the tween manager and the transform shortcuts built on it. The manager
 * tests use getter and setter lambdas over plain variables and advance time by hand, passing
 * scaled and unscaled seconds separately. The world tests let World frames do the advancing and
 * watch object transforms instead. Handles returned at creation configure, kill or query a tween
 * and stay usable after it has ended. The checks centre on timing: when the start value is read,
 * which update first moves a tween, and when completion callbacks run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TransformTweens.h"
#include "engine/Tween.h"
#include "engine/TweenManager.h"
#include "engine/World.h"

namespace engine {
namespace {

// Allowance for float rounding; results expected to land precisely on an end value are compared
// with EXPECT_EQ instead.
constexpr float kTolerance = 1e-4f;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = kTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// ---------------------------------------------------------------- eases

const Ease kAllEases[] = {
    Ease::Linear,       Ease::InQuad,   Ease::OutQuad,   Ease::InOutQuad,   Ease::InCubic,   Ease::OutCubic,
    Ease::InOutCubic,   Ease::InQuart,  Ease::OutQuart,  Ease::InOutQuart,  Ease::InSine,    Ease::OutSine,
    Ease::InOutSine,    Ease::InExpo,   Ease::OutExpo,   Ease::InOutExpo,   Ease::InCirc,    Ease::OutCirc,
    Ease::InOutCirc,    Ease::InBack,   Ease::OutBack,   Ease::InOutBack,   Ease::InElastic, Ease::OutElastic,
    Ease::InOutElastic, Ease::InBounce, Ease::OutBounce, Ease::InOutBounce,
};

TEST(EaseTest, EveryEaseStartsAtZeroEndsAtOneAndIsClamped) {
    for (Ease ease : kAllEases) {
        SCOPED_TRACE(EaseName(ease));
        EXPECT_EQ(ApplyEase(ease, 0.0f), 0.0f);
        EXPECT_EQ(ApplyEase(ease, 1.0f), 1.0f);
        // Input outside 0..1 is clamped, so even curves that overshoot in between return plain 0
        // or 1 here.
        EXPECT_EQ(ApplyEase(ease, -0.5f), 0.0f);
        EXPECT_EQ(ApplyEase(ease, 1.5f), 1.0f);
        // Near the ends the curves meet their end points without a jump.
        EXPECT_NEAR(ApplyEase(ease, 1e-6f), 0.0f, 2e-3f);
        // The allowance is this wide because circular curves are steep at one end: at 1e-6 from it
        // they are still about sqrt(2e-6) = 0.0014 away. Exponential curves also leave about 2^-10
        // = 0.001 there.
        EXPECT_NEAR(ApplyEase(ease, 1.0f - 1e-6f), 1.0f, 2e-3f);
    }
}

// An Out curve is its In curve mirrored, Out(t) = 1 - In(1 - t): InQuad gives 0.25 at 0.5 and
// OutQuad gives 0.75. The Back values below 0 and above 1 show that the input is clamped but the
// result is not.
TEST(EaseTest, KnownValuesInBetween) {
    const struct {
        Ease ease;
        float t;
        float expected;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.5f, 0.5f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.5f, 0.5f},
        {Ease::InCirc, 0.5f, 1.0f - std::sqrt(0.75f)},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.5f, 0.5f},
        {Ease::OutElastic, 0.5f, 1.0f + std::pow(2.0f, -5.0f) * std::sin(4.25f * 2.0f * 3.14159265f / 3.0f)},
        {Ease::InOutElastic, 0.5f, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(ApplyEase(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(EaseTest, NamesRoundTrip) {
    for (Ease ease : kAllEases) EXPECT_EQ(EaseFromName(EaseName(ease)), ease);
    // An unknown spelling gives an empty optional rather than some default curve; the lookup is
    // sensitive to case.
    EXPECT_EQ(EaseFromName("outQuad"), std::nullopt);
    EXPECT_EQ(EaseFromName(""), std::nullopt);
}

// ---------------------------------------------------------------- manager on its own

// A float driven by a standalone manager, advanced in fixed steps.
class TweenManagerTest : public ::testing::Test {
protected:
    // Linear easing makes the value follow elapsed time directly, so expectations can be worked
    // out by hand. The lambdas refer to the fixture's value_, which therefore shows every write a
    // tween makes.
    Tween Make(float end, float duration) {
        return manager_.To([this] { return value_; }, [this](float v) { value_ = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
    void Run(float seconds, float step = 0.25f) {
        // Advances in whole steps, rounding up: Run(0.5f) makes two updates of 0.25 s. The small
        // slack keeps rounding in the sum from adding an extra step. Both clocks get the same
        // time, so time scaling plays no part.
        for (float done = 0.0f; done + 1e-6f < seconds; done += step) manager_.Update(step, step);
    }

    TweenManager manager_;
    float value_ = 0.0f;
};

TEST_F(TweenManagerTest, DelayThenDurationThenStops) {
    int completions = 0;
    int updates = 0;
    Tween tween = Make(10.0f, 1.0f).SetDelay(0.5f).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completions; });
    value_ = 4.0f;  // the start value is read when the tween starts, after its delay
    // One step of 0.25 s is still inside the 0.5 s delay, so neither the value nor the update
    // callback is touched.
    Run(0.25f);
    EXPECT_EQ(value_, 4.0f);
    EXPECT_EQ(updates, 0);
    // Brings the total to 1 s, of which 0.5 s is movement: 4 + (10 - 4) * 0.5 = 7.
    Run(0.75f);
    EXPECT_NEAR(value_, 7.0f, kTolerance);
    Run(0.5f);
    EXPECT_EQ(value_, 10.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(updates, 5);  // from the start at 0.5 s to the end at 1.5 s, both included

    // Discarded: the handle is inert and nothing runs again.
    EXPECT_FALSE(tween.active());
    EXPECT_EQ(manager_.activeCount(), 0);
    // Calls on a finished tween's handle are accepted and ignored; a late OnComplete would have
    // added 100.
    tween.SetDelay(3.0f).OnComplete([&] { completions += 100; }).Kill(true);
    // Set by hand so that a leftover tween writing to value_ would be noticed.
    value_ = 1.0f;
    Run(2.0f);
    EXPECT_EQ(value_, 1.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenManagerTest, EaseShapesTheProgressAndOutQuadIsTheDefault) {
    // Made without Make, which would replace the default ease. OutQuad at half time gives 1 - 0.5
    // * 0.5 = 0.75.
    manager_.To([this] { return value_; }, [this](float v) { value_ = v; }, 1.0f, 1.0f);
    Run(0.5f);
    EXPECT_NEAR(value_, 0.75f, kTolerance);
    value_ = 0.0f;
    // A second manager shows that managers advance independently: the first still holds its half
    // finished tween, but is not updated again and so does not disturb value_.
    TweenManager other;
    other.To([this] { return value_; }, [this](float v) { value_ = v; }, 1.0f, 1.0f).SetEase(Ease::InCubic);
    other.Update(0.5f, 0.5f);
    EXPECT_NEAR(value_, 0.125f, kTolerance);
}

TEST_F(TweenManagerTest, LoopsRestartOrYoyoForTheirCount) {
    const struct {
        const char* name;
        // -1 repeats without end and 0 is treated as a single play.
        int loops;
        LoopType type;
        // Times must ascend within a case, because the clock runs on from one entry to the next.
        // For a yoyo, 1.25 s lies 0.25 into the backward pass, so the value is 0.75, where Restart
        // gives 0.25. An even number of yoyo passes ends at the start value, an odd number at the
        // end value.
        std::vector<std::pair<float, float>> timeAndValue;  // after that many seconds
        bool endsActive;
    } cases[] = {
        {"restart twice", 2, LoopType::Restart, {{0.5f, 0.5f}, {1.25f, 0.25f}, {1.75f, 0.75f}, {3.0f, 1.0f}}, false},
        {"yoyo twice", 2, LoopType::Yoyo, {{0.5f, 0.5f}, {1.25f, 0.75f}, {1.75f, 0.25f}, {3.0f, 0.0f}}, false},
        {"yoyo three times", 3, LoopType::Yoyo, {{1.5f, 0.5f}, {2.25f, 0.25f}, {4.0f, 1.0f}}, false},
        {"endless yoyo", -1, LoopType::Yoyo, {{10.25f, 0.25f}, {11.25f, 0.75f}, {101.5f, 0.5f}}, true},
        {"endless restart", -1, LoopType::Restart, {{10.25f, 0.25f}, {11.75f, 0.75f}}, true},
        {"zero loops play once", 0, LoopType::Yoyo, {{0.5f, 0.5f}, {2.0f, 1.0f}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh manager for each case keeps the endless tweens from running on into later ones.
        TweenManager manager;
        float value = 0.0f;
        int completions = 0;
        Tween tween = manager.To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
                          .SetEase(Ease::Linear)
                          .SetLoops(c.loops, c.type)
                          .OnComplete([&] { ++completions; });
        float clock = 0.0f;
        for (const auto& [time, expected] : c.timeAndValue) {
            while (clock + 1e-4f < time) {
                manager.Update(0.25f, 0.25f);
                clock += 0.25f;
            }
            EXPECT_NEAR(value, expected, 1e-3f) << "at " << time << " s";
        }
        EXPECT_EQ(tween.active(), c.endsActive);
        // Completion is reported once after the last loop, not once per loop, and an endless tween
        // does not report it.
        EXPECT_EQ(completions, c.endsActive ? 0 : 1);
    }
}

TEST_F(TweenManagerTest, AFrameLongerThanTheTweenEndsItAtItsEndValue) {
    Make(3.0f, 0.5f).SetLoops(3, LoopType::Yoyo);
    // Updates directly, since Run would split the time into steps. The 10 s cover all three passes
    // of 0.5 s at once, and the third pass runs forward, so the value ends at 3.
    manager_.Update(10.0f, 10.0f);
    EXPECT_EQ(value_, 3.0f);
    EXPECT_EQ(manager_.activeCount(), 0);
}

TEST_F(TweenManagerTest, ZeroDurationCompletesOnTheFirstUpdate) {
    int completions = 0;
    Make(5.0f, 0.0f).OnComplete([&] { ++completions; });
    // Creating the tween writes nothing, even with no duration; the value changes in the first
    // update.
    EXPECT_EQ(value_, 0.0f);
    // No time passes, yet the tween completes, so progress must not depend on dividing by its
    // duration.
    manager_.Update(0.0f, 0.0f);
    EXPECT_EQ(value_, 5.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenManagerTest, KillStopsWithOrWithoutCompleting) {
    int completions = 0;
    Tween kept = Make(1.0f, 1.0f).OnComplete([&] { ++completions; });
    Run(0.5f);
    // A plain Kill leaves the value where it was, here half way, and skips OnComplete.
    kept.Kill();
    Run(1.0f);
    EXPECT_NEAR(value_, 0.5f, kTolerance);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(kept.active());

    Tween finished = Make(2.0f, 1.0f).OnComplete([&] { ++completions; });
    finished.Kill(true);  // before it even started: it reads its start, jumps to the end
    EXPECT_EQ(value_, 2.0f);
    EXPECT_EQ(completions, 1);
    // Killing again with completion must not run the callback a second time.
    finished.Kill(true);
    EXPECT_EQ(completions, 1);
    Run(1.0f);
    EXPECT_EQ(manager_.activeCount(), 0);
}

TEST_F(TweenManagerTest, KillAllFindsTheTweensOfOneTarget) {
    float other = 0.0f;
    // The two ints serve as identities: tweens are matched by the address given to SetTarget, and
    // the values are not read.
    int a = 0;
    int b = 0;
    Make(1.0f, 1.0f).SetTarget(&a);
    Make(1.0f, 1.0f).SetTarget(&a);
    manager_.To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f).SetTarget(&b);
    EXPECT_TRUE(manager_.IsTweening(&a));
    // Returns how many tweens were stopped. Passing true also moves them to their end values,
    // which the check of value_ relies on.
    EXPECT_EQ(manager_.KillAll(&a, true), 2);
    EXPECT_FALSE(manager_.IsTweening(&a));
    EXPECT_EQ(value_, 1.0f);
    EXPECT_EQ(manager_.KillAll(&a), 0);
    // A null target matches nothing here, so the tween belonging to b survives and keeps moving.
    EXPECT_EQ(manager_.KillAll(nullptr), 0);
    EXPECT_EQ(manager_.activeCount(), 1);
    Run(0.5f);
    EXPECT_GT(other, 0.0f);
}

TEST_F(TweenManagerTest, ScaledOrUnscaledTime) {
    float unscaled = 0.0f;
    Make(1.0f, 1.0f);
    manager_.To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetIgnoreTimeScale();
    // The first argument is scaled time and the second unscaled time.
    manager_.Update(0.0f, 0.5f);  // the game is paused (time scale 0)
    EXPECT_EQ(value_, 0.0f);
    EXPECT_NEAR(unscaled, 0.5f, kTolerance);
    // The unscaled tween now has 0.5 + 0.5 = 1 s and is finished, while the scaled one has
    // received 0.25 s in all.
    manager_.Update(0.25f, 0.5f);
    EXPECT_NEAR(value_, 0.25f, kTolerance);
    EXPECT_EQ(unscaled, 1.0f);
}

TEST_F(TweenManagerTest, ATweenMadeInsideAnUpdateWaitsForTheNextOne) {
    float second = 0.0f;
    Tween next;
    // The second tween is created inside the update that ends the first. It is active straight
    // away but gets none of that update's time, so second is still 0.
    Make(1.0f, 0.5f).OnComplete([&] {
        next = manager_.To([&] { return second; }, [&](float v) { second = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    });
    Run(0.5f);
    EXPECT_EQ(value_, 1.0f);
    EXPECT_TRUE(next.active());
    EXPECT_EQ(second, 0.0f);
    // The first step of its own takes the new tween to 0.25 of its 1 s.
    Run(0.25f);
    EXPECT_NEAR(second, 0.25f, kTolerance);
}

TEST_F(TweenManagerTest, CallbacksMayKillTheirOwnTween) {
    int completions = 0;
    Tween self;
    // The lambda captures the handle by reference, so it sees the value assigned here by the time
    // the first update runs.
    self = Make(1.0f, 1.0f).OnUpdate([&] { self.Kill(); }).OnComplete([&] { ++completions; });
    Run(0.25f);
    EXPECT_FALSE(self.active());
    Run(1.0f);
    // The value for that update was written before OnUpdate ran, so one step of 0.25 remains after
    // the kill.
    EXPECT_NEAR(value_, 0.25f, kTolerance);
    EXPECT_EQ(completions, 0);

    Tween completing;
    completing = Make(2.0f, 1.0f).OnComplete([&] {
        ++completions;
        // Asking for completion from inside the completion callback must neither recurse nor count
        // twice.
        completing.Kill(true);
    });
    Run(1.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenManagerTest, VectorAndColourValues) {
    Vector3 position{1, 1, 1};
    Color colour = Color::white();
    manager_.To([&] { return position; }, [&](Vector3 v) { position = v; }, Vector3(3, 1, -1), 1.0f)
        .SetEase(Ease::Linear);
    manager_.To([&] { return colour; }, [&](Color c) { colour = c; }, Color(1, 0, 0, 0), 1.0f).SetEase(Ease::Linear);
    Run(0.5f);
    // Each component moves on its own: at half time x goes from 1 to 2, y stays at 1 and z goes
    // from 1 to 0.
    ExpectNear(position, {2, 1, 0});
    EXPECT_NEAR(colour.g, 0.5f, kTolerance);
    EXPECT_NEAR(colour.a, 0.5f, kTolerance);
    // Red starts and ends at 1, so it must stay exactly there.
    EXPECT_EQ(colour.r, 1.0f);
}

TEST(TweenHandleTest, ADefaultHandleIsInert) {
    Tween tween;
    EXPECT_FALSE(tween.active());
    EXPECT_EQ(tween.duration(), 0.0f);
    // The setters can be chained on a handle with no tween behind it. The callback would fail the
    // test if Kill(true) ran it.
    tween.SetEase(Ease::InBack).SetLoops(3).OnComplete([] { FAIL(); }).Kill(true);
}

// ---------------------------------------------------------------- in a world

class WorldTweenTest : public ::testing::Test {
protected:
    // Time is global and one test changes its scale, so it is reset before and after each test.
    void SetUp() override { Time::Reset(); }
    void TearDown() override { Time::Reset(); }

    World world_;
};

// Starts a local move when it first updates.
class MovesOnFirstUpdate final : public ComponentT<MovesOnFirstUpdate> {
public:
    void Update() override {
        // Without this guard a new move would start in every frame and the expected positions
        // would not hold.
        if (started_) return;
        started_ = true;
        Tweens::MoveLocal(transform(), {6, 0, 0}, 1.0f).SetEase(Ease::Linear);
    }

private:
    bool started_ = false;
};

TEST_F(WorldTweenTest, ATweenMadeDuringUpdateAdvancesFromTheNextFrame) {
    GameObject& mover = world_.CreateGameObject("Mover");
    mover.AddComponent<MovesOnFirstUpdate>();
    // The tween is created during this frame's Update but does not advance in it, so the object is
    // still at the origin.
    world_.RunFrame(0.25f);
    EXPECT_EQ(mover.transform().localPosition(), Vector3::zero());
    world_.RunFrame(0.25f);
    // One frame of a 1 s move to x = 6 covers 6 * 0.25 = 1.5.
    ExpectNear(mover.transform().localPosition(), {1.5f, 0, 0});
    // Three frames would finish the move; the fourth shows that it stays at its end.
    world_.RunFrames(4, 0.25f);
    ExpectNear(mover.transform().localPosition(), {6, 0, 0});
    EXPECT_EQ(TweenManager::Of(world_).activeCount(), 0);
}

TEST_F(WorldTweenTest, TransformShortcutsDriveTheirProperty) {
    GameObject& parent = world_.CreateGameObject("Parent");
    parent.transform().SetPosition({10, 0, 0});
    GameObject& child = world_.CreateGameObject("Child", &parent.transform());
    Transform& t = child.transform();

    // Move works in world space. The child starts at its parent's place, {10, 0, 0}, so half way
    // it is at {10, 2, 0} in the world and {0, 2, 0} locally.
    Tweens::Move(t, {10, 4, 0}, 1.0f).SetEase(Ease::Linear);
    Tweens::ScaleLocal(t, {3, 3, 3}, 1.0f).SetEase(Ease::Linear);
    world_.RunFrames(2, 0.25f);
    ExpectNear(t.position(), {10, 2, 0});
    ExpectNear(t.localPosition(), {0, 2, 0});
    ExpectNear(t.localScale(), {2, 2, 2});
    world_.RunFrames(2, 0.25f);
    ExpectNear(t.position(), {10, 4, 0});

    // Euler angles as numbers: +360 about y is one whole turn.
    Tweens::RotateLocal(t, {0, 360, 0}, 1.0f).SetEase(Ease::Linear);
    world_.RunFrames(2, 0.25f);
    // Half way through the turn is 180 degrees, so forward has become back. Treating 360 as the
    // same orientation as 0 would give no movement at all.
    ExpectNear(t.localRotation() * Vector3::forward(), Vector3::back(), 1e-3f);
    world_.RunFrames(2, 0.25f);
    ExpectNear(t.localRotation() * Vector3::forward(), Vector3::forward(), 1e-3f);

    // The shorter way: 270 about y is a quarter turn backward.
    Tweens::RotateLocal(t, {0, 270, 0}, 1.0f, RotateMode::Shortest).SetEase(Ease::Linear);
    world_.RunFrames(2, 0.25f);
    // The short way to 270 is -90, so half way is -45, which reads as 315. The long way would show
    // 135.
    EXPECT_NEAR(t.localEulerAngles().y, 315.0f, 1e-2f);
    world_.RunFrames(2, 0.25f);
    EXPECT_NEAR(t.localEulerAngles().y, 270.0f, 1e-2f);
}

TEST_F(WorldTweenTest, WorldTimeScaleSlowsScaledTweensOnly) {
    GameObject& scaled = world_.CreateGameObject("Scaled");
    GameObject& unscaled = world_.CreateGameObject("Unscaled");
    Tweens::MoveLocal(scaled.transform(), {1, 0, 0}, 1.0f).SetEase(Ease::Linear);
    Tweens::MoveLocal(unscaled.transform(), {1, 0, 0}, 1.0f).SetEase(Ease::Linear).SetIgnoreTimeScale();
    // Scaled time is halved: two frames of 0.25 s give 0.25 s to the scaled tween and 0.5 s to the
    // other.
    Time::SetTimeScale(0.5f);
    world_.RunFrames(2, 0.25f);
    EXPECT_NEAR(scaled.transform().localPosition().x, 0.25f, kTolerance);
    EXPECT_NEAR(unscaled.transform().localPosition().x, 0.5f, kTolerance);
}

TEST_F(WorldTweenTest, ATweenOfADestroyedObjectIsDroppedWithoutCompleting) {
    const struct {
        const char* name;
        bool immediate;
    } cases[] = {{"at the end of the frame", false}, {"at once", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& doomed = world_.CreateGameObject("Doomed");
        // The moved object is a child of the one destroyed, so its tween has to be dropped along
        // with the parent's tree.
        GameObject& child = world_.CreateGameObject("Child", &doomed.transform());
        int completions = 0;
        int updates = 0;
        Tween move = Tweens::MoveLocal(child.transform(), {5, 0, 0}, 1.0f).OnUpdate([&] { ++updates; }).OnComplete([&] {
            ++completions;
        });
        float alpha = 1.0f;
        Tween fade =
            TweenManager::Of(world_).To([&] { return alpha; }, [&](float a) { alpha = a; }, 0.0f, 1.0f).SetLink(doomed);
        world_.RunFrame(0.25f);
        // Taken after one running frame. From here on no update may be added, not even when the
        // destruction waits for the end of a frame.
        const int updatesBefore = updates;
        if (c.immediate) {
            world_.DestroyImmediate(doomed);
        } else {
            GameObject::Destroy(doomed);
        }
        // Two seconds, longer than either tween, so a tween that survived would have completed by
        // now and been noticed.
        world_.RunFrames(8, 0.25f);
        EXPECT_FALSE(move.active());
        EXPECT_FALSE(fade.active());
        EXPECT_EQ(updates, updatesBefore);
        EXPECT_EQ(completions, 0);
        EXPECT_EQ(TweenManager::Of(world_).activeCount(), 0);
        move.Kill(true);  // the handle outlives its target harmlessly
    }
}

TEST_F(WorldTweenTest, KillByTransform) {
    GameObject& object = world_.CreateGameObject("Object");
    GameObject& other = world_.CreateGameObject("Other");
    Tweens::MoveLocal(object.transform(), {1, 0, 0}, 1.0f);
    Tweens::ScaleLocal(object.transform(), {2, 2, 2}, 1.0f);
    Tweens::MoveLocal(other.transform(), {1, 0, 0}, 1.0f);
    // The transform identifies both its move and its scale tween, hence 2. The tween on the other
    // object is left running.
    EXPECT_EQ(Tweens::Kill(object.transform(), true), 2);
    ExpectNear(object.transform().localScale(), {2, 2, 2});
    EXPECT_EQ(TweenManager::Of(world_).activeCount(), 1);
}

TEST_F(WorldTweenTest, ShakeStaysWithinItsStrengthAndReturnsToTheStart) {
    GameObject& camera = world_.CreateGameObject("Camera");
    // Needs to be away from the origin, so that a return to the start differs from a return to
    // zero.
    const Vector3 start{1, 2, 3};
    camera.transform().SetLocalPosition(start);
    // An axis with zero strength must not move at all, which the exact check on z relies on.
    const Vector3 strength{0.05f, 0.05f, 0.0f};
    int completions = 0;
    Tweens::ShakePosition(camera.transform(),
                          {.duration = 0.2f, .strength = strength, .vibrato = 10, .randomness = 90, .fadeOut = true})
        .OnComplete([&] { ++completions; });
    float largest = 0.0f;
    // At 60 frames a second 0.2 s lasts 12 frames, so these 11 are measured while the shake is
    // still running.
    for (int frame = 0; frame < 11; ++frame) {
        world_.RunFrame(1.0f / 60.0f);
        const Vector3 offset = camera.transform().localPosition() - start;
        EXPECT_LE(std::fabs(offset.x), strength.x + 1e-5f);
        EXPECT_LE(std::fabs(offset.y), strength.y + 1e-5f);
        EXPECT_EQ(offset.z, 0.0f);
        largest = std::max(largest, offset.magnitude());
    }
    world_.RunFrames(2);
    // A shake that did nothing would satisfy the limits above, so some visible movement is
    // required as well.
    EXPECT_GT(largest, 0.005f);
    // Compared exactly: the end has to restore the starting position and not merely come close to
    // it.
    EXPECT_EQ(camera.transform().localPosition(), start);
    EXPECT_EQ(completions, 1);
}

TEST_F(WorldTweenTest, OneManagerPerWorldThatDiesWithIt) {
    TweenManager& manager = TweenManager::Of(world_);
    // Of hands back the same manager on repeated calls for one world.
    EXPECT_EQ(&TweenManager::Of(world_), &manager);
    EXPECT_EQ(TweenManager::Find(world_), &manager);
    {
        World assets(World::Role::Assets);
        // Find does not create a manager, so a new world has none until Of is called for it on the
        // next line.
        EXPECT_EQ(TweenManager::Find(assets), nullptr);
        EXPECT_NE(&TweenManager::Of(assets), &manager);
    }
    // This world may be allocated where an earlier one stood, so a manager looked up by a stale
    // address would be found here by mistake.
    auto later = std::make_unique<World>(World::Role::Assets);
    EXPECT_EQ(TweenManager::Find(*later), nullptr);  // even at the address of a dead world
}

}  // namespace
}  // namespace engine

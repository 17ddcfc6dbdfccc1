/*
 * Checks the tween components by running frames and reading the colour, rotation or scale they
 * drive. A frame counts as about 1/60 s, so 30 frames stand for half a second, and the tests run
 * well past a tween's length before they read its end value. The fixture resets the static Time
 * before each test, because a changed time scale would otherwise carry over. Its image pointer and
 * completion counter belong to the alpha tween made last.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/LogCapture.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/HCTweenAlpha.h"
#include "framework/ui/HCTweenLocalRotation.h"
#include "framework/ui/HCTweenRectTranPosition.h"
#include "framework/ui/HCTweenScale.h"
#include "framework/ui/HCTweenTextAlpha.h"

namespace {

using Zentrik::UIBase::DoTweener;
using Zentrik::UIBase::HCTweenAlpha;
using Zentrik::UIBase::HCTweenLocalRotation;
using Zentrik::UIBase::HCTweenScale;
using Zentrik::UIBase::HCTweenTextAlpha;
using Style = DoTweener::Style;

class TweenComponentsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Time::Reset(); }

    // An inactive object with an image and an alpha tween of one second from 0 to 1, not yet started.
    HCTweenAlpha& AlphaTween(Style style, bool startRun) {
        engine::GameObject& object = world.CreateGameObject("Fade");
        // The object stays inactive while the tween is filled in and is switched on as the last
        // step, so a tween that runs at start begins with the finished settings and not with its
        // defaults.
        object.SetActive(false);
        image = &object.AddComponent<engine::ui::Image>();
        image->SetColor({1, 1, 1, 0});  // PingPong starts from where the alpha is
        auto& tween = object.AddComponent<HCTweenAlpha>();
        tween.StartAlpha = 0.0f;
        tween.EndAlpha = 1.0f;
        tween.durtion = 1.0f;
        tween.style = style;
        tween.IsStartRun = startRun;
        // Counts into the fixture, which several tweens can share; a test making more than one has
        // to set the counter back itself.
        tween.OnCompleted.AddPersistentListener([this] { ++completions; });
        object.SetActive(true);
        return tween;
    }

    // The image's alpha after each of `frames` frames.
    std::vector<float> Alphas(int frames) {
        std::vector<float> alphas;
        for (int i = 0; i < frames; ++i) {
            // The frame runs first, so entry 0 is the alpha after one frame and not the starting
            // value.
            world.RunFrame();
            alphas.push_back(image->color().a);
        }
        return alphas;
    }

    engine::World world;
    engine::ui::Image* image = nullptr;
    int completions = 0;
};

TEST_F(TweenComponentsTest, OnceAtStartPlaysOnceAndTellsItsEndOnce) {
    AlphaTween(Style::Once, true);
    // 150 frames are about 2.5 s for a tween of 1 s, long enough for a second pass or a second
    // completion to show up.
    const std::vector<float> alphas = Alphas(150);
    EXPECT_FLOAT_EQ(alphas.back(), 1.0f);
    EXPECT_EQ(completions, 1);
    // is_sorted accepts equal neighbours, so staying at 1 after the end passes.
    EXPECT_TRUE(std::is_sorted(alphas.begin(), alphas.end())) << "0 up to 1, never back";
}

TEST_F(TweenComponentsTest, TheStylesGoTheirWays) {
    struct Case {
        const char* name;
        Style style;
        // For a tween of 1 s, PingPong is on its way back at 1.5 s and forward again at 2.5 s, so
        // it is near 0.5 both times. Repeatedly has stopped at 0 by then.
        std::vector<float> around;  // the alpha near 0.5 s, 1.5 s, 2.5 s (frames 30, 90, 150)
        bool restarts;              // drops from near 1 to near 0 within a frame at some point
        int completions;
    };
    const Case cases[] = {
        {"Loop starts again at 0 after each pass", Style::Loop, {0.5f, 0.5f, 0.5f}, true, 0},
        {"PingPong turns back without a jump", Style::PingPong, {0.5f, 0.5f, 0.5f}, false, 0},
        {"Repeatedly goes there and back, then stops", Style::Repeatedly, {0.5f, 0.5f, 0.0f}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each style, since the tweens made by earlier cases still live in the same
        // world.
        completions = 0;
        AlphaTween(c.style, true);
        const std::vector<float> alphas = Alphas(181);
        for (std::size_t i = 0; i < c.around.size(); ++i) {
            // The indices are 30, 90 and 150. The alpha moves by about 0.017 a frame, so the
            // tolerance of 0.05 allows for three frames of shift.
            EXPECT_NEAR(alphas[30 + 60 * i], c.around[i], 0.05f) << "at " << (0.5 + i) << " s";
        }
        bool jumped = false;
        // Compares neighbouring frames: a fall from above 0.9 to below 0.1 is a restart, while a
        // tween turning back takes many frames to get down.
        for (std::size_t i = 1; i < alphas.size(); ++i) jumped |= alphas[i - 1] > 0.9f && alphas[i] < 0.1f;
        EXPECT_EQ(jumped, c.restarts);
        EXPECT_EQ(completions, c.completions) << "only Once tells its end";
    }
}

TEST_F(TweenComponentsTest, AnAlphaTweenOnATextBecomesATextTweenPlayingTheSameWay) {
    engine::GameObject& object = world.CreateGameObject("Label");
    auto& label = object.AddComponent<engine::ui::Text>();
    auto& tween = object.AddComponent<HCTweenAlpha>();
    tween.StartAlpha = 0.2f;
    tween.EndAlpha = 0.8f;
    tween.durtion = 0.5f;
    tween.style = Style::Once;
    tween.IsStartRun = false;
    tween.PlayReverse();
    // The tween reference must not be used after this, because the component it names is replaced
    // while the frames run. The text tween is looked up on the object instead.
    world.RunFrames(60);

    const auto* text = object.GetComponent<HCTweenTextAlpha>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(object.GetComponent<HCTweenAlpha>(), nullptr) << "the image tween is gone";
    // The settings and the pending reverse play have to pass to the new component, or the label
    // would end at another alpha.
    EXPECT_FLOAT_EQ(text->StartAlpha, 0.2f);
    EXPECT_FLOAT_EQ(text->EndAlpha, 0.8f);
    EXPECT_FLOAT_EQ(text->durtion, 0.5f);
    EXPECT_NEAR(label.color().a, 0.2f, 1e-4f) << "reversed: it ends at the start value";
}

TEST_F(TweenComponentsTest, ATextTweenWithoutATextSaysSoAndMovesNothing) {
    engine::GameObject& object = world.CreateGameObject("Nothing");
    auto& tween = object.AddComponent<HCTweenTextAlpha>();
    tween.IsStartRun = false;
    // Opened after the component is added, so both messages must come from the two calls below.
    engine::LogCapture log;
    tween.PlayForward();
    tween.StartValue();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "当前游戏对象不存在 Text 请检查"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "如果 刚才添加不是 TextMesh Alahp 请 检查 组件的透明设置"));
}

TEST_F(TweenComponentsTest, ARotationTweenPlaysForwardOnlyOnce) {
    engine::GameObject& object = world.CreateGameObject("Turn");
    auto& tween = object.AddComponent<HCTweenLocalRotation>();
    tween.IsStartRun = false;
    tween.Form = {0, 0, 0};
    tween.To = {0, 90, 0};
    tween.MoveTime = 0.25f;
    tween.PlayForward();
    world.RunFrames(30);
    EXPECT_NEAR(object.transform().eulerAngles().y, 90.0f, 0.1f);
    // Moves the object off the end value by hand. Had the second play run, it would end at 90
    // again, so 45 tells the two outcomes apart.
    object.transform().SetEulerAngles({0, 45, 0});
    tween.PlayForward();
    // 30 frames are about 0.5 s, twice MoveTime, so a second turn would have had time to finish.
    world.RunFrames(30);
    EXPECT_NEAR(object.transform().eulerAngles().y, 45.0f, 0.1f) << "the second PlayForward did nothing";
}

TEST_F(TweenComponentsTest, OnceScalesOnUnscaledTimeSoAPausedGameStillPops) {
    engine::GameObject& object = world.CreateGameObject("Pop");
    auto& tween = object.AddComponent<HCTweenScale>();
    tween.IsStartRun = false;
    tween.formScale = {0, 0, 0};
    tween.toScale = {1, 1, 1};
    tween.animTime = 0.3f;
    // Scaled time now stands still while frames go on, so a tween on scaled time would remain at
    // scale 0.
    engine::Time::SetTimeScale(0.0f);
    tween.PlayForward();
    world.RunFrames(30);
    // Put back before the check, so the static time scale is normal again whatever the result.
    engine::Time::SetTimeScale(1.0f);
    // Compared exactly and not within a tolerance: the tween has to land on its target value
    // itself.
    EXPECT_EQ(object.transform().localScale(), engine::Vector3::one());
}

}  // namespace

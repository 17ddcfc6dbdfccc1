/*
 * Checks two UI helpers on objects in a World. AnimatorHelper reports its mode from the direction
 * it was last told to play, and AutoHide deactivates its object a set time after the first
 * showing.
 */
#include <gtest/gtest.h>

#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "framework/ui/AnimatorHelper.h"
#include "framework/ui/AutoHide.h"

namespace {

using Zentrik::UIBase::AnimatorHelper;
using Zentrik::UIBase::AutoHide;
using Zentrik::UIBase::mAnimationStatue;

TEST(AnimatorHelperTest, ThePlayingModeFollowsTheSpeed) {
    engine::World world;
    engine::GameObject& object = world.CreateGameObject("Door");
    object.AddComponent<engine::Animation>();
    auto& helper = object.AddComponent<AnimatorHelper>();
    EXPECT_EQ(helper.PlayingMode(), mAnimationStatue::Stop) << "nothing moves until a play";
    helper.AnimationPlay();
    EXPECT_EQ(helper.PlayingMode(), mAnimationStatue::PlayForward);
    helper.AnimationPlayBack();
    EXPECT_EQ(helper.PlayingMode(), mAnimationStatue::PlayBack);
    EXPECT_EQ(helper.animaStatue(), mAnimationStatue::PlayBack);
    helper.AnimatorStopALL();
    EXPECT_EQ(helper.PlayingMode(), mAnimationStatue::Stop);
    int finished = 0;
    helper.OnAnimationFinish = [&] { ++finished; };
    // The finish event is raised by hand, so no clip has to play to its end for the callback to
    // run.
    helper.OnAnimationEvent(AnimatorHelper::kFinishEvent);
    EXPECT_EQ(finished, 1);
    helper.AnimatorHiddle();
    EXPECT_FALSE(object.GetComponent<engine::Animation>()->enabled());
}

TEST(AutoHideTest, AnObjectShownAgainIsStillHiddenTheHideTimeAfterItsFirstShowing) {
    // The engine clock is static and may have advanced in an earlier test, so it starts afresh
    // here.
    engine::Time::Reset();
    engine::World world;
    engine::GameObject& banner = world.CreateGameObject("Banner");
    // Hidden before the component is added, so hideTime is already 1 when the first showing starts
    // the countdown.
    banner.SetActive(false);
    banner.AddComponent<AutoHide>().hideTime = 1.0f;
    banner.SetActive(true);
    world.RunFrames(30);  // 0.5 s
    banner.SetActive(false);
    banner.SetActive(true);
    world.RunFrames(27);  // 0.95 s after the first showing
    EXPECT_TRUE(banner.activeSelf());
    // 30 + 27 + 6 = 63 frames, or 1.05 s at 60 frames a second. Had the second showing restarted
    // the countdown, the object would stay visible until about 1.5 s.
    world.RunFrames(6);  // past 1 s
    EXPECT_FALSE(banner.activeSelf()) << "the first showing's hide came";
}

}  // namespace

/*
 * Drives a clip player through one signed speed. SetSpeed stores the number, derives Statue from
 * it and passes it to the default state; operations that name a state then set that state's speed
 * as well. Awake has to come first, because it finds the player: without one, play and stop calls
 * still change the stored speed and Statue but move nothing. Clip events come in by name and go
 * out through the two callbacks.
 */
#include "framework/ui/AnimatorHelper.h"

#include "engine/Animation.h"
#include "engine/GameObject.h"

namespace Zentrik::UIBase {

void AnimatorHelper::Awake() {
    if (auto* animation = GetComponent<engine::Animation>()) mAnimator = animation->WeakAs<engine::Animation>();
    SetSpeed(0.0f);
}

// "snSpeed" is the default state's speed.
void AnimatorHelper::SetSpeed(float speed) {
    snSpeed_ = speed;
    // PlayingMode reads snSpeed_, so the new speed must be stored before this line.
    Statue = PlayingMode();
    engine::Animation* animation = mAnimator.get();
    if (engine::Animation::State* state = animation != nullptr ? animation->GetState(manimationName) : nullptr) {
        state->SetSpeed(speed);
    }
}

void AnimatorHelper::AnimationPlay(std::string_view animationName) {
    engine::Animation* animation = mAnimator.get();
    if (animation != nullptr) animation->Play(animationName);
    SetSpeed(1.0f);
    // The name may differ from the default one SetSpeed has just handled, so the played state gets
    // its speed here.
    if (engine::Animation::State* state = animation != nullptr ? animation->GetState(animationName) : nullptr) {
        state->SetSpeed(1.0f);
    }
}

void AnimatorHelper::AnimationPlayBack() {
    SetSpeed(-1.0f);
    if (engine::Animation* animation = mAnimator.get()) animation->Resume(manimationName);
}

// Unlike the overload without a name, this one leaves the state's time alone and only turns its
// direction.
void AnimatorHelper::AnimsToBeginStart(std::string_view animationName) {
    SetSpeed(-1.0f);
    engine::Animation* animation = mAnimator.get();
    if (animation == nullptr) return;
    if (engine::Animation::State* state = animation->GetState(animationName)) state->SetSpeed(-1.0f);
    animation->Resume(animationName);
    animation->Sample();
}

void AnimatorHelper::AnimsToBeginStart() {
    SetSpeed(-1.0f);
    engine::Animation* animation = mAnimator.get();
    if (animation == nullptr) return;
    // The time is set before Sample, so the pose shown is the clip's start and not where it last
    // stood.
    if (engine::Animation::State* state = animation->GetState(manimationName)) state->SetNormalizedTime(0.0f);
    animation->Resume(manimationName);
    animation->Sample();
}

void AnimatorHelper::AnimatorStopALL() {
    // Both fields are set before the null test, so the status reads Stop even when there is no
    // player.
    snSpeed_ = 0.0f;
    Statue = mAnimationStatue::Stop;
    engine::Animation* animation = mAnimator.get();
    if (animation == nullptr) return;
    // Every state freezes where it is.
    for (const std::string_view name : {std::string_view{}, std::string_view(manimationName)}) {
        if (engine::Animation::State* state = animation->GetState(name)) state->SetSpeed(0.0f);
    }
}

void AnimatorHelper::AnimatorStop(std::string_view animationName) {
    // The speed is zero before the state is resumed, so Sample shows it where it stands.
    SetSpeed(0.0f);
    engine::Animation* animation = mAnimator.get();
    if (animation == nullptr) return;
    if (engine::Animation::State* state = animation->GetState(animationName)) state->SetSpeed(0.0f);
    animation->Resume(animationName);
    animation->Sample();
}

void AnimatorHelper::AnimatorHiddle() {
    // Only the player component is switched off; the stored speed and Statue keep their values.
    if (engine::Animation* animation = mAnimator.get()) animation->SetEnabled(false);
}

// Only the sign counts: 0.5 is PlayForward and -0.1 is PlayBack.
mAnimationStatue AnimatorHelper::PlayingMode() const {
    if (snSpeed_ > 0.0f) return mAnimationStatue::PlayForward;
    if (snSpeed_ == 0.0f) return mAnimationStatue::Stop;
    return mAnimationStatue::PlayBack;
}

void AnimatorHelper::OnAnimationClipFinish() {
    if (OnAnimationFinish) OnAnimationFinish();
}

void AnimatorHelper::AnimationFunc1() {
    if (AnimationFunc_1) AnimationFunc_1();
}

void AnimatorHelper::OnAnimationEvent(std::string_view name) {
    // Names other than these two are ignored.
    if (name == kFinishEvent) OnAnimationClipFinish();
    if (name == kFunc1Event) AnimationFunc1();
}

}  // namespace Zentrik::UIBase

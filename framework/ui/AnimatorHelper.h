#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/AnimationEventReceiver.h"
#include "engine/Component.h"
#include "engine/LifeToken.h"
#include "framework/ui/mAnimationStatue.h"

namespace engine {
class Animation;
}

namespace Zentrik::UIBase {

// Plays, reverses and freezes the clips of the animation player on its object through one
// speed, "snSpeed": 1 forward, −1 backward, 0 frozen. Nothing moves until a play operation.
// The clip events "OnAnimationClipFinish" and "AnimationFunc1" reach the two callbacks.
class AnimatorHelper final : public engine::ComponentT<AnimatorHelper>, public engine::AnimationEventReceiver {
public:
    using Callback = std::function<void()>;
    static constexpr std::string_view kFinishEvent = "OnAnimationClipFinish";
    static constexpr std::string_view kFunc1Event = "AnimationFunc1";

    std::string manimationName;
    mAnimationStatue Statue = mAnimationStatue::Stop;
    Callback OnAnimationFinish;
    Callback AnimationFunc_1;

    AnimatorHelper() = default;
    // A copy keeps the default state's name; its player and callbacks are its own.
    AnimatorHelper(const AnimatorHelper& other) : ComponentT(other), manimationName(other.manimationName) {}

    [[nodiscard]] mAnimationStatue animaStatue() const { return Statue; }
    [[nodiscard]] engine::Animation* CurentAnimator() const { return mAnimator.get(); }
    [[nodiscard]] float snSpeed() const { return snSpeed_; }

    void AnimationPlay(std::string_view animationName);
    void AnimationPlay() { AnimationPlay(manimationName); }
    // Backward from where the default state is.
    void AnimationPlayBack();
    void AnimsToBeginStart(std::string_view animationName);
    // The default state from its start, backward, shown at once.
    void AnimsToBeginStart();
    void AnimatorStopALL();
    // Shows the state frozen.
    void AnimatorStop(std::string_view animationName);
    void AnimatorHiddle();
    [[nodiscard]] mAnimationStatue PlayingMode() const;
    void OnAnimationClipFinish();
    void AnimationFunc1();

    void Awake() override;
    void OnAnimationEvent(std::string_view name) override;

private:
    void SetSpeed(float speed);

    engine::WeakRef<engine::Animation> mAnimator;
    float snSpeed_ = 0.0f;
};

}  // namespace Zentrik::UIBase

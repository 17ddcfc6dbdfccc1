#pragma once

#include "engine/AnimationEventReceiver.h"
#include "engine/Component.h"
#include "engine/LifeToken.h"

namespace engine {
class Animation;
}

namespace Zentrik::UIBase {

// An effect that replays its clip each time its object is shown and hides the object when
// the clip ends (the clip event "OnAnimatonFinish"), or when this component is switched off.
class Animator_Effect_hide final : public engine::ComponentT<Animator_Effect_hide>,
                                   public engine::AnimationEventReceiver {
public:
    static constexpr const char* kFinishEvent = "OnAnimatonFinish";

    Animator_Effect_hide() = default;
    Animator_Effect_hide(const Animator_Effect_hide& other) : ComponentT(other) {}

    void OnAnimatonFinish();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAnimationEvent(std::string_view name) override;

private:
    engine::WeakRef<engine::Animation> mAnim;
};

}  // namespace Zentrik::UIBase

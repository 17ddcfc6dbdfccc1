/*
 * Starts the clip when enabled, and brings both the clip's finish event and the disable step to
 * one guarded hide.
 */
#include "framework/ui/Animator_Effect_hide.h"

#include "engine/Animation.h"
#include "engine/GameObject.h"

namespace Zentrik::UIBase {

void Animator_Effect_hide::Awake() {
    if (auto* animation = GetComponent<engine::Animation>()) mAnim = animation->WeakAs<engine::Animation>();
}

void Animator_Effect_hide::OnEnable() {
    if (engine::Animation* animation = mAnim.get()) animation->Play();
}

void Animator_Effect_hide::OnDisable() { OnAnimatonFinish(); }

void Animator_Effect_hide::OnAnimatonFinish() {
    // The test makes repeated calls harmless, as when hiding the object itself leads back here
    // through OnDisable.
    if (gameObject().activeSelf()) gameObject().SetActive(false);
}

void Animator_Effect_hide::OnAnimationEvent(std::string_view name) {
    if (name == kFinishEvent) OnAnimatonFinish();
}

}  // namespace Zentrik::UIBase

/*
 * Starts a brief position tween on whichever camera is main at the time of the call.
 */
#include "framework/ui/ShakeCamera.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/TransformTweens.h"

namespace Zentrik::UIBase {

ShakeCamera::~ShakeCamera() {
    // Another instance may have taken over ins in its Awake, so only the current holder clears it.
    if (ins == this) ins = nullptr;
}

void ShakeCamera::shake(int /*ID*/) {
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) return;
    engine::TweenManager::ShakeSettings settings;
    settings.duration = 0.2f;
    settings.strength = {0.05f, 0.05f, 0.0f};
    settings.vibrato = 10;
    settings.randomness = 90.0f;
    settings.fadeOut = true;
    engine::Tweens::ShakePosition(camera->transform(), settings);
}

}  // namespace Zentrik::UIBase

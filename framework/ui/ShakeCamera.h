#pragma once

#include "engine/Component.h"
#include "engine/Rect.h"

namespace Zentrik::UIBase {

// Shakes the main camera briefly (0.2 s, 0.05 on x and y, fading out).
class ShakeCamera final : public engine::ComponentT<ShakeCamera> {
public:
    // The settings the component declares; shake() uses none of them.
    bool isshakeCamera = false;
    float shakeLevel = 3.0f;
    float setShakeTime = 0.2f;
    float shakeFps = 45.0f;
    float fps = 0.0f;
    float shakeTime = 0.0f;
    float frameTime = 0.0f;
    float shakeDelta = 0.005f;
    engine::Rect changeRect;
    static inline ShakeCamera* ins = nullptr;

    ShakeCamera() = default;
    ShakeCamera(const ShakeCamera& other) = default;
    ~ShakeCamera() override;

    // `ID` is not used.
    void shake(int ID = 0);

    void Awake() override { ins = this; }
};

}  // namespace Zentrik::UIBase

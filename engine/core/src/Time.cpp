/*
 * Advances a scaled and an unscaled clock together once per BeginFrame; timeScale_ affects the
 * scaled one alone, and Reset puts both back to zero.
 */
#include "engine/Time.h"

namespace engine {

void Time::Reset() {
    frameCount_ = 0;
    deltaTime_ = 0.0f;
    unscaledDeltaTime_ = 0.0f;
    time_ = 0.0;
    unscaledTime_ = 0.0;
    timeScale_ = 1.0f;
    fixedDeltaTime_ = 1.0f / 60.0f;
    targetFrameRate_ = -1;
}

void Time::BeginFrame(float unscaledSeconds) {
    ++frameCount_;
    unscaledDeltaTime_ = unscaledSeconds;
    deltaTime_ = unscaledSeconds * timeScale_;
    unscaledTime_ += unscaledSeconds;
    time_ += deltaTime_;
}

}  // namespace engine

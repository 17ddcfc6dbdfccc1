#pragma once

namespace engine {

// Frame timing of the running world. The frame loop advances it; game code reads it.
class Time {
public:
    [[nodiscard]] static int frameCount() { return frameCount_; }
    // Game time of this frame, scaled by timeScale.
    [[nodiscard]] static float deltaTime() { return deltaTime_; }
    [[nodiscard]] static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    [[nodiscard]] static double time() { return time_; }
    [[nodiscard]] static double unscaledTime() { return unscaledTime_; }
    [[nodiscard]] static float timeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    [[nodiscard]] static float fixedDeltaTime() { return fixedDeltaTime_; }
    static void SetFixedDeltaTime(float seconds) { fixedDeltaTime_ = seconds > 0.0f ? seconds : fixedDeltaTime_; }
    // Frames per second the window back end paces to; headless runs ignore it.
    [[nodiscard]] static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }

    // Back to the start of a run (tests, a new world).
    static void Reset();
    // Called by the frame loop at the start of every frame.
    static void BeginFrame(float unscaledSeconds);

private:
    static inline int frameCount_ = 0;
    static inline float deltaTime_ = 0.0f;
    static inline float unscaledDeltaTime_ = 0.0f;
    static inline double time_ = 0.0;
    static inline double unscaledTime_ = 0.0;
    static inline float timeScale_ = 1.0f;
    static inline float fixedDeltaTime_ = 1.0f / 60.0f;
    static inline int targetFrameRate_ = -1;
};

}  // namespace engine

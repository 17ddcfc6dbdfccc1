#pragma once

#include <array>
#include <chrono>
#include <string>

#include "GlApi.h"

namespace engine {

// How long each pass of the drawing takes, measured when asked for (the
// --frame-stats report): by GL timer queries, which time the work on the
// GPU (or the software rasterizer's threads), read a few frames late so that
// nothing waits for them; and by the main thread's clock, which times the
// commands given. Means over the frames measured. WebGL 2 has no timer
// queries (only as an extension): there the GL column stays 0.
class GlPassTimer {
public:
    enum Pass { kShadows, kTextureCameras, kScreenCameras, kUi, kPassCount };

    GlPassTimer() = default;
    ~GlPassTimer();
    GlPassTimer(const GlPassTimer&) = delete;
    GlPassTimer& operator=(const GlPassTimer&) = delete;

    void Enable();
    [[nodiscard]] bool enabled() const { return enabled_; }
    // Around each pass of a frame; nothing while not enabled.
    void Begin(Pass pass);
    void End(Pass pass);
    // After the last pass of a frame: reads the results that are ready.
    void EndFrame();
    // "pass times (GL timer | CPU) in ms a frame: shadows 0.10 | 0.02, ..."; empty while not enabled.
    [[nodiscard]] std::string Line() const;

private:
    // Queries of a frame are read this many frames later, when the driver is long done with them.
    static constexpr int kFramesInFlight = 4;
    struct Totals {
        double gpuMs = 0.0;
        double cpuMs = 0.0;
        int gpuFrames = 0;
        int cpuFrames = 0;
    };

    bool enabled_ = false;
    int frame_ = 0;
    std::array<std::array<GLuint, kPassCount>, kFramesInFlight> queries_{};
    std::array<std::array<bool, kPassCount>, kFramesInFlight> issued_{};
    std::array<std::chrono::steady_clock::time_point, kPassCount> cpuStart_{};
    std::array<double, kPassCount> cpuThisFrame_{};
    std::array<Totals, kPassCount> totals_{};
};

}  // namespace engine

#pragma once

#include "engine/RenderBackend.h"

namespace engine {

// The back end of runs without a display: the frames run, nothing is drawn.
class NullRenderBackend final : public RenderBackend {
public:
    [[nodiscard]] bool drawsPixels() const override { return false; }
    void Render(World&) override {}
    [[nodiscard]] std::optional<Image> ReadScreen() override { return std::nullopt; }
    [[nodiscard]] const RenderStats& stats() const override { return stats_; }

private:
    RenderStats stats_;  // always zero
};

}  // namespace engine

#pragma once

#include <cstdint>

namespace engine {

// What the drawing back end did in the last frame it drew.
struct RenderStats {
    int drawCalls = 0;           // every glDraw* call, cameras and UI together
    std::int64_t triangles = 0;  // triangles submitted, instances counted one by one
    int cameras = 0;             // cameras that drew
    int meshRenderers = 0;       // mesh renderers drawn (summed over cameras)
    int instancedBatches = 0;    // draw calls that drew more than one mesh renderer
    int worldItems = 0;          // world draw items drawn (sprites, text, particles, trails)
    int uiCommands = 0;          // UI quads drawn
};

}  // namespace engine

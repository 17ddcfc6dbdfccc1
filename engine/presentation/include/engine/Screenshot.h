#pragma once

#include <filesystem>
#include <iostream>

#include "engine/WindowSettings.h"

namespace engine {

class World;

// Opens a window, runs `frames` frames of `world` in it and writes the last
// frame as a PNG to `out`. 0 when the file was written; otherwise 1, with the
// reason (no display, no frames asked for, the file not writable) in `errors`.
int RunScreenshot(World& world, const std::filesystem::path& out, int frames, const WindowSettings& settings = {},
                  std::ostream& errors = std::cerr);

}  // namespace engine

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Image.h"
#include "engine/NewContentAllowance.h"
#include "engine/Rect.h"
#include "engine/Vector2.h"

namespace engine {

// One textured, tinted quad of the UI canvas in screen pixels (origin bottom
// left), drawn over the 3D view in list order. The canvas fills the list each
// frame; the renderer draws it. With no image the quad is a solid colour.
struct UiDrawCommand {
    Rect screenRect;
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};  // part of the image, in 0..1 with v = 0 at the image's bottom row
    Color color = Color::white();
    std::shared_ptr<const Image> image;
    std::string shaderName = "UI/Default";  // "Sprites/ImageGrey" draws the image in grey
    // The quad is cut to this rectangle (a mask); width 0 means no clipping.
    Rect clip{0.0f, 0.0f, 0.0f, 0.0f};
    // A round hole the shader "UI/GuideHole" leaves clear (the guide overlay), in screen pixels.
    Vector2 holeCenter;
    float holeRadius = 0.0f;
};

// The UI quads of one frame, filled by the canvases and read by the renderer.
struct UiDrawList {
    std::vector<UiDrawCommand> commands;
    // What new text pictures this frame may make; none: as many as it needs.
    NewContentAllowance* allowance = nullptr;
    void Clear() { commands.clear(); }
};

}  // namespace engine

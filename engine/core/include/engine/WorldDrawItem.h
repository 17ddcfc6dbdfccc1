#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/DrawsInTheWorld.h"
#include "engine/Image.h"
#include "engine/NewContentAllowance.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace engine {

// World-space triangles that a component hands to the renderer for one
// frame: sprites, 3D text, particles, trails. Positions are in world units.
struct WorldDrawItem {
    std::vector<Vector3> positions;
    std::vector<Vector2> uvs;   // empty, or one per position
    std::vector<Color> colors;  // empty (white), or one per position
    std::vector<std::uint32_t> indices;
    std::shared_ptr<const Image> image;  // none: solid colour
    std::string shaderName = "Unlit/Transparent";
    int layer = 0;         // cameras draw the layers in their culling mask
    int sortingOrder = 0;  // among transparent items, higher draws later
    bool transparent = true;
};

class Camera;

// A component that draws through WorldDrawItems. The renderer asks every
// active, enabled one once per camera per frame.
class Renderable : public DrawsInTheWorld {
public:
    virtual ~Renderable() = default;
    virtual void CollectDrawItems(const Camera& camera, std::vector<WorldDrawItem>& out) = 0;
    // Before a drawn frame collects: makes what is new to draw (a text's picture) as far
    // as the frame's allowance goes; what it refuses waits for a later frame.
    virtual void PrepareNewContent(NewContentAllowance& /*allowance*/) {}
};

}  // namespace engine

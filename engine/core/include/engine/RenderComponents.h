#pragma once

namespace engine {

class ComponentRegistry;

// Registers the drawing components for templates and scenes:
// "MeshRenderer" {"mesh": "Cube" or a mesh path, "material": a material path} and
// "Light" {"color": [r, g, b, a], "intensity": 1} and
// "ProjectedShadow" {"size": [width, depth], "resolution": 256, "opacity": 0.45,
// "softness": 3, "layerMask": 512, "captureOffset": [x, y, z], "captureHeight": 8}.
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace engine

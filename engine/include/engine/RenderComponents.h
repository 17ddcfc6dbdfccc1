#pragma once

namespace engine {

class ComponentRegistry;

// Registers the drawing components for templates and scenes:
// "MeshRenderer" {"mesh": "Cube" or a mesh path, "material": a material path} and
// "Light" {"color": [r, g, b, a], "intensity": 1}.
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace engine

#pragma once

namespace engine {

class ComponentRegistry;

// Registers the world-effect components for templates: "SpriteRenderer",
// "ParticleSystem", "TrailRenderer".
void RegisterWorldEffectComponents(ComponentRegistry& registry);

}  // namespace engine

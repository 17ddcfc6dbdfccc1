#pragma once

namespace engine {

class ComponentRegistry;

// Registers the sound and world-effect components for templates: "AudioSource",
// "SpriteRenderer", "TextMesh", "ParticleSystem", "TrailRenderer".
void RegisterAudioAndEffectComponents(ComponentRegistry& registry);

}  // namespace engine

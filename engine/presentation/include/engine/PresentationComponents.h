#pragma once

namespace engine {

class ComponentRegistry;

// Registers the components that need the sound device or the text rasterizer:
// "AudioSource", "TextMesh" and the UI "Text". A program that links the
// presentation library has them in ComponentRegistry::Instance() already.
void RegisterPresentationComponents(ComponentRegistry& registry);

}  // namespace engine

#pragma once

namespace engine {

class ComponentRegistry;

// The presentation's components one by one (EffectRegistration.cpp); ui::RegisterTextComponent is in UiRegistration.h.
void RegisterAudioSourceComponent(ComponentRegistry& registry);
void RegisterTextMeshComponent(ComponentRegistry& registry);

}  // namespace engine

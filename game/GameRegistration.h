#pragma once

namespace engine {
class ComponentRegistry;
}

// Makes the game's components and the SDK supervisor known to the shipped
// scenes and templates. The panels register theirs with RegisterPanelComponents;
// the program and the scene tests call both once before loading a scene.
void RegisterGameComponents(engine::ComponentRegistry& registry);
void RegisterGameComponents();

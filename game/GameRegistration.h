#pragma once

namespace engine {
class ComponentRegistry;
}

// Makes every component the shipped scenes and templates name known to them:
// the SDK supervisor, the game's components and the panels. The program and
// the scene tests call it once before loading a scene.
void RegisterGameComponents(engine::ComponentRegistry& registry);
void RegisterGameComponents();

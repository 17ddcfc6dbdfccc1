#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/LifeToken.h"

namespace engine {
class ComponentRegistry;
class ParticleSystem;
}  // namespace engine

// Holds every particle effect of an effect object so that an animation event
// or a control in the scene can start them all at once.
class SingleParticleSysCtrl final : public engine::ComponentT<SingleParticleSysCtrl> {
public:
    SingleParticleSysCtrl() = default;
    // A copy collects its own effects when it is set up.
    SingleParticleSysCtrl(const SingleParticleSysCtrl& other) : ComponentT(other) {}

    // The effects on this object and below it, in hierarchy order.
    std::vector<engine::WeakRef<engine::ParticleSystem>> particleSystems;

    void Awake() override;

    // The first effect; none without one.
    [[nodiscard]] engine::ParticleSystem* MainParticleSystem() const;
    // Plays every effect, in order.
    void PlayAllEffect();

    // Makes "SingleParticleSysCtrl" known to templates.
    static void RegisterComponent(engine::ComponentRegistry& registry);
};

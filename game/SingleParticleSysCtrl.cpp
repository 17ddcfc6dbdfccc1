/*
 * Collects the particle effects of its object once, in Awake, and starts them together on request
 * through weak references, so the list does not keep an effect alive.
 */
#include "game/SingleParticleSysCtrl.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"

void SingleParticleSysCtrl::Awake() {
    // A second Awake would otherwise list the effects twice.
    particleSystems.clear();
    for (engine::ParticleSystem* effect : gameObject().GetComponentsInChildren<engine::ParticleSystem>(true)) {
        particleSystems.push_back(effect->WeakAs<engine::ParticleSystem>());
    }
}

engine::ParticleSystem* SingleParticleSysCtrl::MainParticleSystem() const {
    return particleSystems.empty() ? nullptr : particleSystems.front().get();
}

void SingleParticleSysCtrl::PlayAllEffect() {
    for (const auto& entry : particleSystems) {
        // An entry whose effect is gone yields null and is skipped.
        if (engine::ParticleSystem* effect = entry.get()) effect->Play(false);
    }
}

void SingleParticleSysCtrl::RegisterComponent(engine::ComponentRegistry& registry) {
    registry.Register<SingleParticleSysCtrl>("SingleParticleSysCtrl");
}

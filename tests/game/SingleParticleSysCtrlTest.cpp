#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/World.h"
#include "game/SingleParticleSysCtrl.h"

namespace {

TEST(SingleParticleSysCtrlTest, HoldsEveryEffectBelowInHierarchyOrderAndPlaysThemAll) {
    engine::World world;
    engine::GameObject& root = world.CreateGameObject("Burst");
    root.SetActive(false);
    auto& own = root.AddComponent<engine::ParticleSystem>();
    engine::GameObject& sparks = world.CreateGameObject("Sparks", &root.transform());
    auto& spark = sparks.AddComponent<engine::ParticleSystem>();
    engine::GameObject& hidden = world.CreateGameObject("Smoke", &sparks.transform());
    hidden.SetActive(false);
    auto& smoke = hidden.AddComponent<engine::ParticleSystem>();
    engine::GameObject& rays = world.CreateGameObject("Rays", &root.transform());
    auto& ray = rays.AddComponent<engine::ParticleSystem>();
    for (engine::ParticleSystem* effect : {&own, &spark, &smoke, &ray}) effect->settings().playOnAwake = false;

    auto& control = root.AddComponent<SingleParticleSysCtrl>();
    root.SetActive(true);

    ASSERT_EQ(control.particleSystems.size(), 4u) << "an effect switched off still belongs to the burst";
    const engine::ParticleSystem* expected[] = {&own, &spark, &smoke, &ray};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(control.particleSystems[i].get(), expected[i]) << i;
    EXPECT_EQ(control.MainParticleSystem(), &own);

    control.PlayAllEffect();
    for (const engine::ParticleSystem* effect : expected) EXPECT_TRUE(effect->isPlaying());
}

TEST(SingleParticleSysCtrlTest, WithoutEffectsThereIsNoMainOne) {
    engine::World world;
    auto& control = world.CreateGameObject("Empty").AddComponent<SingleParticleSysCtrl>();
    EXPECT_EQ(control.MainParticleSystem(), nullptr);
    control.PlayAllEffect();
}

}  // namespace

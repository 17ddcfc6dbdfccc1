/*
 * Checks particle emission, lifetime, playback control and the quads handed to the camera. Tests
 * start from a one-shot burst with a fixed seed, change a few settings, and advance time either
 * through the world's frames or by calling Simulate on one effect. Expected counts follow from
 * burst size, rate and elapsed time, so lifetimes are chosen to outlast a test unless dying is the
 * point.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/World.h"
#include "support/VectorAssertions.h"

namespace engine {
namespace {

using testsupport::Near;

constexpr float kFrame = 1.0f / 60.0f;

// Emits only the burst at time zero: the rate is 0, nothing loops and nothing starts by itself.
// With the fixed seed, both counts and particle positions can be repeated, and tests switch on
// just what they need.
ParticleSystemSettings Burst(int count, float lifetime) {
    ParticleSystemSettings settings;
    settings.playOnAwake = false;
    settings.loop = false;
    settings.duration = 1.0f;
    settings.rateOverTime = 0.0f;
    settings.bursts = {{0.0f, count}};
    settings.startLifetime = lifetime;
    settings.useAutoRandomSeed = false;
    settings.randomSeed = 7;
    return settings;
}

class ParticleSystemTest : public ::testing::Test {
protected:
    ParticleSystem& Make(ParticleSystemSettings settings, Transform* parent = nullptr) {
        return world_.CreateGameObject("effect", parent).AddComponent<ParticleSystem>(std::move(settings));
    }
    // Half a frame is added before truncating so that float error cannot lose a frame: 0.4 seconds
    // is 24 frames even if the division gives 23.999.
    void RunSeconds(float seconds) { world_.RunFrames(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }

    World world_;
    // Has to stay below world_, since members are initialized in the order they are declared and
    // the camera is created inside the world.
    Camera& camera_ = world_.CreateGameObject("camera").AddComponent<Camera>();
};

TEST_F(ParticleSystemTest, BurstEmitsItsCountOnceAndParticlesDieAtTheirLifetime) {
    ParticleSystem& effect = Make(Burst(25, 0.5f));
    EXPECT_FALSE(effect.isPlaying());

    effect.Play();
    world_.RunFrame(kFrame);
    EXPECT_EQ(effect.particleCount(), 25);
    EXPECT_TRUE(effect.isPlaying());

    // With the first frame this makes 25 frames, about 0.42 seconds, still under the 0.5 second
    // lifetime. The next 0.2 seconds reach about 0.62 and the last 0.5 about 1.12, past the
    // one-second cycle.
    RunSeconds(0.4f);
    EXPECT_EQ(effect.particleCount(), 25) << "the burst fires once a cycle";
    RunSeconds(0.2f);
    EXPECT_EQ(effect.particleCount(), 0);
    EXPECT_TRUE(effect.isPlaying()) << "the one-second cycle is not over yet";
    RunSeconds(0.5f);
    EXPECT_FALSE(effect.isPlaying()) << "a one-shot effect ends with its cycle and its last particle";
}

TEST_F(ParticleSystemTest, RateEmitsOverTimeAndLoopingRestartsTheBursts) {
    ParticleSystemSettings settings = Burst(5, 10.0f);
    settings.loop = true;
    settings.duration = 0.5f;
    settings.rateOverTime = 20.0f;
    ParticleSystem& effect = Make(settings);
    effect.Play();

    // One long step must give the same as many short ones: two half-second cycles with 5 burst
    // particles each, plus 20 per second for one second, make 30. The ten-second lifetime keeps
    // them all alive.
    effect.Simulate(1.0f);  // two cycles in one long step

    EXPECT_EQ(effect.particleCount(), 2 * 5 + 20);
    EXPECT_TRUE(effect.isPlaying());

    // The limit is changed on the running effect. Another second would add 30 more, but only 2
    // fit.
    effect.settings().maxParticles = 32;
    effect.Simulate(1.0f);
    EXPECT_EQ(effect.particleCount(), 32) << "emission stops at the particle limit";
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndClearEndsTheParticles) {
    ParticleSystemSettings settings = Burst(10, 5.0f);
    settings.loop = true;
    settings.rateOverTime = 60.0f;
    ParticleSystem& effect = Make(settings);
    effect.Play();
    RunSeconds(0.5f);
    const int before = effect.particleCount();

    effect.Stop();
    EXPECT_FALSE(effect.isPlaying());
    EXPECT_FALSE(effect.isEmitting());
    RunSeconds(0.5f);
    // The five-second lifetime outlasts the whole test, so the count could change only if emission
    // went on.
    EXPECT_EQ(effect.particleCount(), before) << "stopped: no new particles, the old ones live on";
    EXPECT_TRUE(effect.IsAlive());

    effect.Clear();
    EXPECT_EQ(effect.particleCount(), 0);
    // IsAlive stayed true after Stop because particles were left. With emission stopped and none
    // left it turns false.
    EXPECT_FALSE(effect.IsAlive());

    effect.Play();
    effect.Play();  // already playing: no second start
    world_.RunFrame(kFrame);
    // The burst gives 10 and the rate of 60 per second gives 1 in a single frame.
    EXPECT_EQ(effect.particleCount(), 11);
}

TEST_F(ParticleSystemTest, ASeededEffectRepeatsExactly) {
    for (ParticleShape shape : {ParticleShape::Point, ParticleShape::Sphere, ParticleShape::Cone}) {
        ParticleSystemSettings settings = Burst(8, 2.0f);
        settings.shape = shape;
        settings.gravityModifier = 1.0f;
        ParticleSystem& first = Make(settings);
        ParticleSystem& second = Make(settings);
        first.Play();
        second.Play();
        for (int frame = 0; frame < 10; ++frame) {
            first.Simulate(kFrame);
            second.Simulate(kFrame);
        }
        ASSERT_EQ(first.particleCount(), 8);
        ASSERT_EQ(second.particleCount(), 8);
        for (int i = 0; i < 8; ++i) {
            // The positions are compared exactly, without a tolerance, because equal seeds and
            // equal steps must run through the same arithmetic.
            EXPECT_EQ(first.particles()[i].position, second.particles()[i].position) << static_cast<int>(shape);
        }
        EXPECT_NE(first.particles()[0].position, first.particles()[1].position) << "particles spread";

        settings.randomSeed = 8;
        ParticleSystem& other = Make(settings);
        other.Play();
        other.Simulate(kFrame);
        first.Clear();
        // Play does nothing on an effect that is already playing, so Stop has to come before it
        // for a new start. After one frame both effects are equally old and only the seed differs.
        first.Stop();
        first.Play();
        first.Simulate(kFrame);
        EXPECT_NE(other.particles()[0].velocity, first.particles()[0].velocity) << "another seed, other particles";
    }
}

TEST_F(ParticleSystemTest, ShapesSendParticlesWhereTheySay) {
    ParticleSystemSettings settings = Burst(200, 5.0f);
    settings.startSpeed = 1.0f;
    settings.shapeRadius = 2.0f;

    settings.shape = ParticleShape::Cone;
    settings.shapeAngle = 30.0f;
    ParticleSystem& cone = Make(settings);
    cone.Play();
    cone.Simulate(kFrame);
    for (const Particle& p : cone.particles()) {  // just emitted: still where they started
        EXPECT_NEAR(p.position.z, 0.0f, 1e-4f);
        EXPECT_LE(p.position.magnitude(), 2.0f + 1e-4f);
        // The speed is 1, so the z part of the velocity is the cosine of the angle to the cone's
        // axis. Within 30 degrees it is at least about 0.866.
        EXPECT_GE(p.velocity.z, std::cos(30.0f * 3.14159265f / 180.0f) - 1e-4f) << "inside the cone's angle";
    }

    settings.shape = ParticleShape::Sphere;
    ParticleSystem& sphere = Make(settings);
    sphere.Play();
    sphere.Simulate(kFrame);
    for (const Particle& p : sphere.particles()) {
        // Particles start inside the sphere as well as on it, so only the upper bound of 2 is
        // checked, while the speed must be 1 in every direction.
        EXPECT_LE(p.position.magnitude(), 2.0f + 1e-4f);
        EXPECT_NEAR(p.velocity.magnitude(), 1.0f, 1e-4f);
    }
}

TEST_F(ParticleSystemTest, LocalParticlesFollowTheEmitterWorldOnesStayBehind) {
    ParticleSystemSettings settings = Burst(1, 5.0f);
    settings.startSpeed = 0.0f;
    settings.shape = ParticleShape::Point;
    ParticleSystem& local = Make(settings);
    settings.simulationSpace = ParticleSpace::World;
    ParticleSystem& world = Make(settings);
    for (ParticleSystem* effect : {&local, &world}) {
        effect->Play();
        effect->Simulate(kFrame);
        // The move comes after emission and no step follows, so any difference between the two
        // effects comes from how the stored positions are turned into world positions for drawing.
        effect->transform().SetPosition({3, 0, 10});
    }

    std::vector<WorldDrawItem> items;
    local.CollectDrawItems(camera_, items);
    // Each call appends to the same list, so the local particle is item 0 and the world one is
    // item 1.
    world.CollectDrawItems(camera_, items);

    ASSERT_EQ(items.size(), 2u);
    // Corners 0 and 2 lie opposite each other, so their mean is the middle of the square whichever
    // way it faces.
    const auto centre = [](const WorldDrawItem& item) { return (item.positions[0] + item.positions[2]) * 0.5f; };
    EXPECT_TRUE(Near(centre(items[0]), {3, 0, 10}));
    EXPECT_TRUE(Near(centre(items[1]), {0, 0, 0}));
}

TEST_F(ParticleSystemTest, ParticlesAreSquaresFacingTheCameraAndFadeOverTheirLife) {
    camera_.transform().SetPosition({0, 5, -5});
    // The pitched camera matters: a square that merely stood upright along the world axes would
    // fail the check against the camera's up axis.
    camera_.transform().SetEulerAngles({45, 0, 0});
    ParticleSystemSettings settings = Burst(1, 1.0f);
    settings.startSpeed = 0.0f;
    settings.startSize = 2.0f;
    settings.startColor = Color(1, 0.5f, 0, 1);
    settings.colorOverLifetime = true;
    ParticleSystem& effect = Make(settings);
    effect.Play();
    effect.Simulate(kFrame);  // emitted
    // A particle does not age in the step that emits it, so it is now exactly 0.5 of its one
    // second old. Counting the first frame too would give an alpha near 0.483, outside the
    // tolerance.
    effect.Simulate(0.5f);

    std::vector<WorldDrawItem> items;
    effect.CollectDrawItems(camera_, items);

    ASSERT_EQ(items.size(), 1u);
    const WorldDrawItem& item = items[0];
    ASSERT_EQ(item.positions.size(), 4u);
    ASSERT_NE(item.image, nullptr) << "a default dot";
    // The corners run from bottom left upwards and around, so 0 to 3 is the width and 0 to 1 the
    // height, each equal to the start size.
    const Vector3 across = item.positions[3] - item.positions[0];
    const Vector3 upwards = item.positions[1] - item.positions[0];
    EXPECT_NEAR(across.magnitude(), 2.0f, 1e-4f);
    EXPECT_NEAR(upwards.magnitude(), 2.0f, 1e-4f);
    EXPECT_TRUE(Near(across.normalized(), camera_.transform().right()));
    EXPECT_TRUE(Near(upwards.normalized(), camera_.transform().up()));
    EXPECT_NEAR(item.colors[0].a, 0.5f, 1e-4f) << "half way through its life, half faded";
    // Only alpha fades over the lifetime, so the green channel keeps its starting value exactly.
    EXPECT_EQ(item.colors[0].g, 0.5f);
}

TEST_F(ParticleSystemTest, PlayAndStopReachTheEffectsBelowAndDisablingClears) {
    ParticleSystem& parent = Make(Burst(3, 5.0f));
    ParticleSystem& child = Make(Burst(4, 5.0f), &parent.transform());

    // By default Play and Stop reach the effects on child objects too. Passing false, as further
    // down, starts this effect alone.
    parent.Play();
    EXPECT_TRUE(child.isPlaying());
    world_.RunFrame(kFrame);
    EXPECT_EQ(child.particleCount(), 4);

    parent.Stop();
    EXPECT_FALSE(child.isPlaying());
    parent.Play(false);
    EXPECT_FALSE(child.isPlaying());

    parent.gameObject().SetActive(false);
    // Stop left the child's 4 particles alive, so it is the deactivation of the parent object that
    // removes them.
    EXPECT_EQ(child.particleCount(), 0);
    EXPECT_FALSE(parent.isPlaying());

    ParticleSystemSettings awake = Burst(2, 5.0f);
    awake.playOnAwake = true;
    // The settings are replaced while the object is inactive, so play on awake takes effect at the
    // next activation.
    parent.SetSettings(awake);
    parent.gameObject().SetActive(true);
    EXPECT_TRUE(parent.isPlaying()) << "play on awake starts it when it is enabled";
}

}  // namespace
}  // namespace engine

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Vector3.h"
#include "engine/WorldDrawItem.h"

namespace engine {

// Where new particles start and which way they fly, in the emitter's local space.
enum class ParticleShape {
    Point = 0,   // from the origin, in every direction
    Sphere = 1,  // from inside a ball of shapeRadius, outwards
    Cone = 2,    // from a disc of shapeRadius in the x-y plane, along +z, spreading up to shapeAngle
};

// Local: particles move with the emitter (they are kept in its space, and scaled by it).
// World: once emitted, particles stay where the world puts them.
enum class ParticleSpace { Local = 0, World = 1 };

// `count` particles at `time` seconds into every cycle.
struct ParticleBurst {
    float time = 0.0f;
    int count = 30;
    friend bool operator==(const ParticleBurst&, const ParticleBurst&) = default;
};

// Everything a particle effect is made of, with the defaults an effect starts with.
struct ParticleSystemSettings {
    float duration = 5.0f;  // seconds of one cycle
    bool loop = true;
    bool playOnAwake = true;
    float startLifetime = 5.0f;  // seconds
    float startSpeed = 5.0f;     // units a second
    float startSize = 1.0f;      // width and height of a particle in units
    Color startColor = Color::white();
    float gravityModifier = 0.0f;  // times 9.81 units a second squared, downwards in the world
    ParticleSpace simulationSpace = ParticleSpace::Local;
    int maxParticles = 1000;
    float rateOverTime = 10.0f;  // particles a second while emitting
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 1.0f;
    float shapeAngle = 25.0f;  // degrees (cone)
    // Colour over lifetime: the start colour is tinted from the first to the second over a particle's life.
    bool colorOverLifetime = false;
    Color lifetimeStartColor = Color::white();
    Color lifetimeEndColor = Color(1.0f, 1.0f, 1.0f, 0.0f);  // fades out
    // With useAutoRandomSeed off, every Play emits the same particles for the same frames.
    bool useAutoRandomSeed = true;
    std::uint32_t randomSeed = 0;
};

// One live particle; position and velocity are in the simulation space.
struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;
    Color color;
};

// A simple particle effect: emits over time and in bursts, moves particles
// under gravity, fades them, and draws each one as a square facing the camera.
// It simulates in Update with the frame's game time.
//
// Play, Stop and Clear act on the particle effects below this object too
// (only active ones) unless told otherwise.
class ParticleSystem final : public ComponentT<ParticleSystem>, public Renderable {
public:
    ParticleSystem() = default;
    explicit ParticleSystem(ParticleSystemSettings settings) : settings_(std::move(settings)) {}

    // Changes take effect at once, also while playing.
    [[nodiscard]] ParticleSystemSettings& settings() { return settings_; }
    [[nodiscard]] const ParticleSystemSettings& settings() const { return settings_; }
    void SetSettings(ParticleSystemSettings settings) { settings_ = std::move(settings); }

    // Starts a cycle from time 0 (particles still alive stay); nothing when already playing.
    void Play(bool withChildren = true);
    // Stops emitting; live particles finish their lives. isPlaying is false at once.
    void Stop(bool withChildren = true);
    // Removes every live particle.
    void Clear(bool withChildren = true);
    // Emits `count` particles now, playing or not.
    void Emit(int count);

    // From Play until Stop; without loop also until the cycle is over and the last particle has died.
    [[nodiscard]] bool isPlaying() const { return playing_; }
    [[nodiscard]] bool isEmitting() const { return emitting_; }
    // Playing, or particles left.
    [[nodiscard]] bool IsAlive() const { return playing_ || !particles_.empty(); }
    [[nodiscard]] int particleCount() const { return static_cast<int>(particles_.size()); }
    [[nodiscard]] const std::vector<Particle>& particles() const { return particles_; }
    // Seconds into the current cycle.
    [[nodiscard]] float time() const { return time_; }

    // Advances the effect by `seconds` of game time (Update does this every frame).
    void Simulate(float seconds);

    // ---- drawing ----
    // The particles' picture; none draws the default soft dot.
    [[nodiscard]] const std::shared_ptr<const Image>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<const Image> texture) { texture_ = std::move(texture); }
    // A picture at a resource path, for templates; a missing one is logged.
    void SetTexturePath(std::string resourcePath);
    [[nodiscard]] int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    [[nodiscard]] const std::string& shaderName() const { return shaderName_; }
    void SetShaderName(std::string shaderName) { shaderName_ = std::move(shaderName); }

    // All particles as one item, far ones first; nothing without particles.
    void CollectDrawItems(const Camera& camera, std::vector<WorldDrawItem>& out) override;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    [[nodiscard]] std::vector<ParticleSystem*> Targets(bool withChildren);
    void PlayOwn();
    void AgeParticles(float seconds);
    void EmitOverCycle(float seconds);
    void EmitOne();
    [[nodiscard]] float NextRandom();  // 0 inclusive .. 1 exclusive
    [[nodiscard]] Vector3 RandomDirection();
    [[nodiscard]] float emitterScale() const;

    ParticleSystemSettings settings_;
    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0.0f;
    float emissionDebt_ = 0.0f;  // particles owed by the rate, carried between frames
    std::uint64_t randomState_ = 0;
    std::shared_ptr<const Image> texture_;
    int sortingOrder_ = 0;
    std::string shaderName_ = "Unlit/Transparent";
};

}  // namespace engine

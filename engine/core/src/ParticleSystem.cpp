/*
 * Simulates particles on the CPU and turns them into camera-facing quads. Update hands the frame
 * time to Simulate, which ages and moves the living particles first and then lets EmitOverCycle
 * add new ones, so a new particle is not moved in the step of its birth. Emission ends before the
 * effect does: emitting_ covers the cycle, while playing_ stays set until the last particle of a
 * finished one-shot is gone. CollectDrawItems reads the same particle list and hands the renderer
 * one depth-sorted batch per system.
 */
#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

#include "PictureAsset.h"
#include "WorldQuad.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;
// A cycle shorter than this would emit its bursts without end in one frame.
constexpr float kShortestCycle = 0.001f;

// A soft white dot: the look of particles without a picture of their own.
std::shared_ptr<const Image> DefaultDot() {
    // Built on the first call and shared by every system that has no texture.
    static const std::shared_ptr<const Image> dot = [] {
        constexpr int kSize = 32;
        Image image(kSize, kSize);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                // Samples pixel centres, mapped to -1..1: x = 0 gives -0.96875 and x = 31 gives
                // 0.96875, so the dot is symmetric.
                const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f;
                const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f;
                const float edge = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                // The smoothstep curve has no slope at either end, so the dot shows no hard rim;
                // edge 0.5 gives alpha 0.25 * 2 = 0.5. The clamp above keeps the corners, farther
                // than 1 from the middle, fully transparent.
                image.SetPixel(x, y, Color(1.0f, 1.0f, 1.0f, edge * edge * (3.0f - 2.0f * edge)));
            }
        }
        return std::make_shared<const Image>(std::move(image));
    }();
    return dot;
}

// SplitMix64: small, fast and the same on every platform, so a seeded effect repeats exactly.
std::uint64_t NextState(std::uint64_t& state) {
    // The state is a plain counter with an odd step, so it passes through all 64-bit values before
    // repeating and any seed works, 0 included. The lines below only mix the returned value.
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

std::vector<ParticleSystem*> ParticleSystem::Targets(bool withChildren) {
    if (!withChildren) return {this};
    std::vector<ParticleSystem*> targets = gameObject().GetComponentsInChildren<ParticleSystem>();
    // Makes sure the system itself is among the targets even if the search did not return it,
    // without listing it twice.
    if (std::find(targets.begin(), targets.end(), this) == targets.end()) targets.insert(targets.begin(), this);
    return targets;
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* target : Targets(withChildren)) target->PlayOwn();
}

void ParticleSystem::PlayOwn() {
    // A system that still emits keeps its clock and random sequence. A one-shot that has stopped
    // emitting may start again while its old particles live on, since nothing here clears them.
    if (emitting_) return;
    playing_ = true;
    emitting_ = true;
    time_ = 0.0f;
    emissionDebt_ = 0.0f;
    // Two draws fill the upper and lower 32 bits. With a fixed seed the sequence starts over on
    // each fresh Play.
    randomState_ = settings_.useAutoRandomSeed
                       ? (static_cast<std::uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}()
                       : settings_.randomSeed;
}

void ParticleSystem::Stop(bool withChildren) {
    for (ParticleSystem* target : Targets(withChildren)) {
        // Living particles stay: Simulate goes on ageing them whatever these flags say, so the
        // effect fades out. Clear is what removes them at once.
        target->playing_ = false;
        target->emitting_ = false;
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* target : Targets(withChildren)) target->particles_.clear();
}

void ParticleSystem::Emit(int count) {
    // Needs no running cycle, so single puffs work on a stopped system; a count of zero or less
    // emits nothing.
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0.0f) return;
    AgeParticles(seconds);
    if (emitting_) EmitOverCycle(seconds);
    // A one-shot effect has played out when its cycle is over and its last particle is gone.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::AgeParticles(float seconds) {
    for (Particle& particle : particles_) particle.age += seconds;
    // Expired particles go before the motion step, so none is moved for nothing. A lifetime of 0
    // lasts only until the next step.
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    Vector3 gravity = Vector3::down() * (kGravity * settings_.gravityModifier);
    // Local particles are stored in the emitter's space, so the world's down is turned into that
    // space on each step; they still fall downwards when the emitter is tilted.
    if (settings_.simulationSpace == ParticleSpace::Local) gravity = transform().InverseTransformDirection(gravity);
    for (Particle& particle : particles_) {
        // The new velocity already moves the particle in this step: from rest, gravity 9.81 over
        // 0.1 s gives speed 0.981 and a fall of 0.0981.
        particle.velocity = particle.velocity + gravity * seconds;
        particle.position = particle.position + particle.velocity * seconds;
    }
}

void ParticleSystem::EmitOverCycle(float seconds) {
    const float duration = std::max(settings_.duration, kShortestCycle);
    float left = seconds;
    while (left > 0.0f && emitting_) {
        // Cuts a long step at the end of the cycle. With duration 1, time_ 0.9 and 0.3 s to go, a
        // looping system runs 0.1 and then 0.2, so the bursts at the start of the next cycle fire
        // within the same call.
        const float step = std::min(left, duration - time_);
        const float from = time_;
        const float to = time_ + step;
        // Bursts fire once a cycle, when the cycle's clock passes them: [from, to).
        for (const ParticleBurst& burst : settings_.bursts) {
            // The half-open range lets a burst on the border of two steps fire once, in the later
            // one. A burst set at the duration itself lies outside the cycle.
            if (burst.time >= from && burst.time < to) Emit(burst.count);
        }
        // Carries the fraction of a particle over to later steps. At rate 10 and steps of 0.016 s
        // the debt grows by 0.16, reaches 1.12 on the seventh step, emits one particle and keeps
        // 0.12.
        emissionDebt_ += std::max(settings_.rateOverTime, 0.0f) * step;
        const int owed = static_cast<int>(emissionDebt_);
        // The debt is paid even when EmitOne turns particles away at the limit, so they are not
        // made up for later in a sudden rush.
        emissionDebt_ -= static_cast<float>(owed);
        Emit(owed);

        time_ = to;
        left -= step;
        if (time_ >= duration) {
            if (settings_.loop) {
                // Only the clock restarts; the emission debt runs on, so the rate stays even
                // across cycles.
                time_ = 0.0f;
            } else {
                time_ = duration;
                emitting_ = false;
            }
        }
    }
}

void ParticleSystem::EmitOne() {
    // A full system skips new particles rather than replacing old ones, and draws no random
    // numbers for them.
    if (particleCount() >= settings_.maxParticles) return;
    Vector3 position;
    Vector3 direction;
    switch (settings_.shape) {
        case ParticleShape::Point:
            direction = RandomDirection();
            break;
        case ParticleShape::Sphere:
            direction = RandomDirection();
            // Volume grows with the cube of the radius, so the cube root spreads the starts
            // evenly: a draw of 0.125 lands at half the radius, and the inner half-sphere gets its
            // due eighth of the particles.
            position = direction * (settings_.shapeRadius * std::cbrt(NextRandom()));
            break;
        case ParticleShape::Cone: {
            // Uniform over the disc; the farther out a particle starts, the more it leans out.
            const float spread = std::sqrt(NextRandom());
            const float around = NextRandom() * 2.0f * Mathf::PI;
            const Vector3 outwards(std::cos(around), std::sin(around), 0.0f);
            // With shapeAngle 30 and a draw of 0.25, spread is 0.5: the particle starts at half
            // the radius and leans out by 15 degrees.
            const float lean = settings_.shapeAngle * Mathf::Deg2Rad * spread;
            position = outwards * (settings_.shapeRadius * spread);
            direction = outwards * std::sin(lean) + Vector3::forward() * std::cos(lean);
            break;
        }
    }
    Particle particle;
    particle.velocity = direction * settings_.startSpeed;
    particle.position = position;
    // World particles leave the emitter's space at birth, so later moves of the emitter do not
    // drag them along. Local ones are converted only when drawn.
    if (settings_.simulationSpace == ParticleSpace::World) {
        particle.position = transform().TransformPoint(position);
        particle.velocity = transform().TransformDirection(particle.velocity);
    }
    // Copied into the particle, so a later change of these settings affects new particles only.
    particle.lifetime = settings_.startLifetime;
    particle.size = settings_.startSize;
    particle.color = settings_.startColor;
    particles_.push_back(particle);
}

float ParticleSystem::NextRandom() {
    // Keeps the top 24 bits, which a float holds exactly. The result is at least 0 and stays below
    // 1; a wider number could round up to 1.
    return static_cast<float>(NextState(randomState_) >> 40) / static_cast<float>(1u << 24);
}

Vector3 ParticleSystem::RandomDirection() {
    // An even height together with an even angle covers the sphere evenly, without crowding at the
    // poles. A z of 0.6 gives a ring of 0.8, so the direction has length 1.
    const float z = NextRandom() * 2.0f - 1.0f;
    const float around = NextRandom() * 2.0f * Mathf::PI;
    const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {ring * std::cos(around), ring * std::sin(around), z};
}

float ParticleSystem::emitterScale() const {
    const Vector3 scale = transform().lossyScale();
    // Quads are square and take a single factor, the largest axis without its sign: a scale of (1,
    // -3, 2) gives 3.
    return std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
}

void ParticleSystem::SetTexturePath(std::string resourcePath) {
    texture_ = resourcePath.empty() ? nullptr : LoadPictureAsset(resourcePath, "particle effect");
}

void ParticleSystem::CollectDrawItems(const Camera& camera, std::vector<WorldDrawItem>& out) {
    if (particles_.empty()) return;
    const int layer = gameObject().layer();
    if (!camera.DrawsLayer(layer)) return;

    const bool local = settings_.simulationSpace == ParticleSpace::Local;
    // World particles keep their size whatever the emitter's scale.
    const float sizeScale = local ? emitterScale() : 1.0f;
    const Transform& view = camera.transform();
    const Vector3 right = view.right();
    const Vector3 up = view.up();
    const Vector3 forward = view.forward();

    std::vector<Vector3> centres(particles_.size());
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        centres[i] = local ? transform().TransformPoint(particles_[i].position) : particles_[i].position;
    }
    // Far particles first, so near ones blend over them.
    std::vector<std::size_t> order(particles_.size());
    // Sorts indices, so particles_ keeps its order. The stable sort leaves particles of equal
    // depth in that order too, which stops them from swapping places between frames.
    std::iota(order.begin(), order.end(), 0);
    const Vector3 eye = view.position();
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        // Depth along the view direction, not distance to the eye: the quads lie parallel to the
        // view plane, and this is the order in which they cover each other.
        return Vector3::Dot(centres[a] - eye, forward) > Vector3::Dot(centres[b] - eye, forward);
    });

    WorldDrawItem item;
    item.image = texture_ ? texture_ : DefaultDot();
    item.shaderName = shaderName_;
    item.layer = layer;
    item.sortingOrder = sortingOrder_;
    item.positions.reserve(particles_.size() * 4);
    item.uvs.reserve(particles_.size() * 4);
    item.colors.reserve(particles_.size() * 4);
    item.indices.reserve(particles_.size() * 6);
    for (std::size_t index : order) {
        const Particle& particle = particles_[index];
        const float half = particle.size * sizeScale * 0.5f;
        const Vector3 across = right * half;
        const Vector3 along = up * half;
        const Vector3 c = centres[index];
        Color color = particle.color;
        if (settings_.colorOverLifetime) {
            // Runs from 0 at birth towards 1, so age 0.5 of lifetime 2 gives 0.25. A lifetime of 0
            // takes the end colour instead of dividing by zero.
            const float life = particle.lifetime > 0.0f ? particle.age / particle.lifetime : 1.0f;
            color = color * Color::Lerp(settings_.lifetimeStartColor, settings_.lifetimeEndColor, life);
        }
        // Corners run lower left, upper left, upper right, lower right as the camera sees them;
        // the order must match kFullQuadUvs.
        AppendQuad(item, {c - across - along, c - across + along, c + across + along, c + across - along}, kFullQuadUvs,
                   color);
    }
    out.push_back(std::move(item));
}

void ParticleSystem::OnEnable() {
    // Runs on every enable, not just the first. Only this system starts; others below it follow
    // their own setting.
    if (settings_.playOnAwake) PlayOwn();
}

void ParticleSystem::OnDisable() {
    Stop(false);
    Clear(false);
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

}  // namespace engine

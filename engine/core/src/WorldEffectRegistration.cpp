/*
 * Describes to the component registry how sprite, particle and trail components are read from and
 * written to JSON, one named field at a time. Sprite and trail fields go through the component's
 * setters and getters, while most particle fields reach straight into its settings record through
 * a member pointer. Those direct readers report failure by returning false and change the settings
 * only once the whole value has parsed.
 */
#include "engine/WorldEffectRegistration.h"

#include "engine/ComponentRegistry.h"
#include "engine/ParticleSystem.h"
#include "engine/SpriteRenderer.h"
#include "engine/TrailRenderer.h"

namespace engine {
namespace {

// A field of the particle settings record, read and written in place.
template <typename Value, typename Member>
ComponentField<ParticleSystem> SettingsField(std::string name, Member member) {
    // Both lambdas copy the member pointer, so the field stays usable after this function returns.
    // Value is spelled out by the caller because it picks the JSON conversion, while Member is
    // deduced from the pointer.
    return {std::move(name),
            [member](ParticleSystem& effect, const Json& json) {
                // The value is parsed before anything is assigned, so JSON that does not convert
                // returns false and leaves the old setting in place. No setter runs on this path:
                // the member is simply overwritten.
                auto value = ReadJson<Value>(json);
                if (!value) return false;
                effect.settings().*member = std::move(*value);
                return true;
            },
            [member](const ParticleSystem& effect) { return WriteJson<Value>(effect.settings().*member); }};
}

// "bursts": [{"time": 0, "count": 30}, ...]; a missing time reads 0.
ComponentField<ParticleSystem> BurstsField() {
    // Bursts need their own reader and writer because the setting is a list of records, not a
    // single value that one ReadJson call converts.
    return {"bursts",
            [](ParticleSystem& effect, const Json& json) {
                if (!json.is_array()) return false;
                // Entries collect in a local list, so one bad entry rejects the whole array and
                // the effect keeps its earlier bursts. For example, [{"time": 0, "count": 30},
                // {"time": 1}] fails on the second entry, which has no count, and the first is
                // dropped with it.
                std::vector<ParticleBurst> bursts;
                for (const Json& entry : json) {
                    if (!entry.is_object()) return false;
                    ParticleBurst burst;
                    // Only an absent time is accepted; one that is present but does not convert to
                    // float fails the read.
                    if (const auto time = entry.find("time"); time != entry.end()) {
                        const auto seconds = ReadJson<float>(*time);
                        if (!seconds) return false;
                        burst.time = *seconds;
                    }
                    const auto count = entry.find("count");
                    if (count == entry.end()) return false;
                    const auto particles = ReadJson<int>(*count);
                    if (!particles) return false;
                    burst.count = *particles;
                    bursts.push_back(burst);
                }
                // This replaces the list instead of appending, so an empty array clears all
                // bursts.
                effect.settings().bursts = std::move(bursts);
                return true;
            },
            [](const ParticleSystem& effect) {
                Json bursts = Json::array();
                for (const ParticleBurst& burst : effect.settings().bursts) {
                    // Both keys are always written, so an entry read as {"count": 30} comes back
                    // with an explicit time of 0.
                    bursts.push_back(Json{{"time", burst.time}, {"count", burst.count}});
                }
                return bursts;
            }};
}

void RegisterParticleSystem(ComponentRegistry& registry) {
    using S = ParticleSystemSettings;
    // The strings are the JSON keys and are independent of the C++ names, so renaming a key here
    // stops data saved under the old one from matching. The last three fields belong to the
    // component, not the settings record, and so use its setters. Of these, texture is given a
    // setter but no getter.
    registry.Register<ParticleSystem>(
        "ParticleSystem", SettingsField<float>("duration", &S::duration), SettingsField<bool>("loop", &S::loop),
        SettingsField<bool>("playOnAwake", &S::playOnAwake), SettingsField<float>("startLifetime", &S::startLifetime),
        SettingsField<float>("startSpeed", &S::startSpeed), SettingsField<float>("startSize", &S::startSize),
        SettingsField<Color>("startColor", &S::startColor),
        SettingsField<float>("gravityModifier", &S::gravityModifier),
        SettingsField<ParticleSpace>("simulationSpace", &S::simulationSpace),
        SettingsField<int>("maxParticles", &S::maxParticles), SettingsField<float>("rateOverTime", &S::rateOverTime),
        BurstsField(), SettingsField<ParticleShape>("shape", &S::shape),
        SettingsField<float>("shapeRadius", &S::shapeRadius), SettingsField<float>("shapeAngle", &S::shapeAngle),
        SettingsField<bool>("colorOverLifetime", &S::colorOverLifetime),
        SettingsField<Color>("lifetimeStartColor", &S::lifetimeStartColor),
        SettingsField<Color>("lifetimeEndColor", &S::lifetimeEndColor),
        SettingsField<bool>("useAutoRandomSeed", &S::useAutoRandomSeed),
        SettingsField<std::uint32_t>("randomSeed", &S::randomSeed),
        Field<ParticleSystem>("texture", &ParticleSystem::SetTexturePath),
        Field<ParticleSystem>("sortingOrder", &ParticleSystem::SetSortingOrder, &ParticleSystem::sortingOrder),
        Field<ParticleSystem>("shader", &ParticleSystem::SetShaderName, &ParticleSystem::shaderName));
}

}  // namespace

void RegisterWorldEffectComponents(ComponentRegistry& registry) {
    // As with the texture fields, sprite is registered with a setter only; the other fields here
    // pair a setter with a getter.
    registry.Register<SpriteRenderer>(
        "SpriteRenderer", Field<SpriteRenderer>("sprite", &SpriteRenderer::SetSpritePath),
        Field<SpriteRenderer>("color", &SpriteRenderer::SetColor, &SpriteRenderer::color),
        Field<SpriteRenderer>("flipX", &SpriteRenderer::SetFlipX, &SpriteRenderer::flipX),
        Field<SpriteRenderer>("flipY", &SpriteRenderer::SetFlipY, &SpriteRenderer::flipY),
        Field<SpriteRenderer>("sortingOrder", &SpriteRenderer::SetSortingOrder, &SpriteRenderer::sortingOrder),
        Field<SpriteRenderer>("pixelsPerUnit", &SpriteRenderer::SetPixelsPerUnit, &SpriteRenderer::pixelsPerUnit),
        Field<SpriteRenderer>("shader", &SpriteRenderer::SetShaderName, &SpriteRenderer::shaderName));
    RegisterParticleSystem(registry);
    registry.Register<TrailRenderer>(
        "TrailRenderer", Field<TrailRenderer>("time", &TrailRenderer::SetTime, &TrailRenderer::time),
        Field<TrailRenderer>("startWidth", &TrailRenderer::SetStartWidth, &TrailRenderer::startWidth),
        Field<TrailRenderer>("endWidth", &TrailRenderer::SetEndWidth, &TrailRenderer::endWidth),
        Field<TrailRenderer>("startColor", &TrailRenderer::SetStartColor, &TrailRenderer::startColor),
        Field<TrailRenderer>("endColor", &TrailRenderer::SetEndColor, &TrailRenderer::endColor),
        Field<TrailRenderer>("minVertexDistance", &TrailRenderer::SetMinVertexDistance,
                             &TrailRenderer::minVertexDistance),
        Field<TrailRenderer>("emitting", &TrailRenderer::SetEmitting, &TrailRenderer::emitting),
        Field<TrailRenderer>("sortingOrder", &TrailRenderer::SetSortingOrder, &TrailRenderer::sortingOrder),
        Field<TrailRenderer>("texture", &TrailRenderer::SetTexturePath),
        Field<TrailRenderer>("shader", &TrailRenderer::SetShaderName, &TrailRenderer::shaderName));
}

}  // namespace engine

/*
 * Builds objects from JSON through the registered component types and reads the fields back from
 * the live components. RegisterAudioAndEffectComponents has to fill registry_ first, because Build
 * passes it to Template::FromJson; the template is then instantiated into world_. One test gives
 * well-formed values for the five components, the other gives bad values and missing files, which
 * have to be logged and leave the field as it was while the rest of the object is still built.
 */
#include <gtest/gtest.h>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/ComponentRegistry.h"
#include "engine/EffectRegistration.h"
#include "engine/GameObject.h"
#include "engine/LogCapture.h"
#include "engine/ParticleSystem.h"
#include "engine/SpriteRenderer.h"
#include "engine/Template.h"
#include "engine/TextMesh.h"
#include "engine/TrailRenderer.h"
#include "engine/World.h"
#include "support/ContentFolder.h"
#include "support/SineWav.h"

namespace engine {
namespace {

class EffectRegistrationTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterAudioAndEffectComponents(registry_); }
    // The clip loaded by resource path is shared, so it must not stay loaded for a later test that
    // writes its own files.
    void TearDown() override { AudioClip::UnloadAll(); }

    // Takes the whole JSON array of components, brackets included, and puts it into an object
    // named "thing", the name the log check looks for. The object is inactive, so the tests see
    // what the JSON set and not what a running effect did afterwards. The returned object belongs
    // to world_.
    GameObject& Build(const char* components) {
        const Json tree =
            Json::parse(std::string(R"({"name": "thing", "active": false, "components": )") + components + "}");
        template_ = Template::FromJson(tree, "Prefabs/thing", registry_);
        EXPECT_NE(template_, nullptr);
        return template_->Instantiate(world_);
    }

    testsupport::ContentFolder content_;
    ComponentRegistry registry_;
    World world_;
    std::shared_ptr<const Template> template_;
    LogCapture log_;
};

TEST_F(EffectRegistrationTest, TemplatesSetTheFieldsOfEveryEffect) {
    // Must be written before Build, which loads the clip while it sets the fields.
    testsupport::WriteSineWav(content_.Root() / "sound/Button.wav", 0.1f);
    // Mixes the accepted forms on purpose: enums are given as numbers, and colours as hex strings
    // with or without alpha or as an array of four numbers.
    GameObject& thing = Build(R"([
        {"type": "AudioSource", "clip": "sound/Button", "volume": 0.5, "loop": true, "playOnAwake": false,
         "mute": true, "group": 1},
        {"type": "SpriteRenderer", "color": "FF000080", "flipX": true, "sortingOrder": 2, "pixelsPerUnit": 50},
        {"type": "TextMesh", "text": "<color=#FFCC00>1.2K</color>", "characterSize": 0.1, "fontSize": 40,
         "anchor": 4, "alignment": 1, "color": [0, 0, 1, 1], "sortingOrder": 7},
        {"type": "ParticleSystem", "duration": 2, "loop": false, "playOnAwake": false, "startSize": 0.2,
         "shape": 1, "simulationSpace": 1, "bursts": [{"time": 0.5, "count": 12}, {"count": 3}],
         "colorOverLifetime": true, "lifetimeEndColor": "FFFFFF00", "useAutoRandomSeed": false, "randomSeed": 9},
        {"type": "TrailRenderer", "time": 0.8, "startWidth": 0.3, "endWidth": 0.1, "minVertexDistance": 0.05,
         "emitting": false, "sortingOrder": 5, "endColor": "00FF00"}
    ])");
    EXPECT_FALSE(log_.Contains(LogLevel::Warning, "thing")) << "every field is known and well-formed";

    const auto* audio = thing.GetComponent<AudioSource>();
    ASSERT_NE(audio, nullptr);
    ASSERT_NE(audio->clip(), nullptr);
    EXPECT_EQ(audio->clip()->name(), "Button");
    EXPECT_EQ(audio->volume(), 0.5f);
    EXPECT_TRUE(audio->loop() && audio->mute() && !audio->playOnAwake());
    // Group 1 in the JSON.
    EXPECT_EQ(audio->group(), AudioGroup::Music);

    const auto* sprite = thing.GetComponent<SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    // The last two digits of FF000080 are the alpha: hex 80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(sprite->color().a, 128.0f / 255.0f, 1e-6f);
    EXPECT_TRUE(sprite->flipX());
    EXPECT_EQ(sprite->sortingOrder(), 2);
    EXPECT_EQ(sprite->pixelsPerUnit(), 50.0f);

    const auto* text = thing.GetComponent<TextMesh>();
    ASSERT_NE(text, nullptr);
    // The tags stay in the stored text; they are not stripped when the field is set.
    EXPECT_EQ(text->text(), "<color=#FFCC00>1.2K</color>");
    EXPECT_FLOAT_EQ(text->characterSize(), 0.1f);
    EXPECT_EQ(text->fontSize(), 40);
    EXPECT_EQ(text->anchor(), TextAlignment::MiddleCenter);
    EXPECT_EQ(text->alignment(), TextMesh::LineAlignment::Center);
    EXPECT_EQ(text->color(), Color(0, 0, 1, 1));

    const auto* effect = thing.GetComponent<ParticleSystem>();
    ASSERT_NE(effect, nullptr);
    const ParticleSystemSettings& settings = effect->settings();
    EXPECT_EQ(settings.duration, 2.0f);
    EXPECT_FALSE(settings.loop);
    EXPECT_EQ(settings.shape, ParticleShape::Sphere);
    EXPECT_EQ(settings.simulationSpace, ParticleSpace::World);
    // The second burst names no time and gets 0, and the bursts keep their order.
    EXPECT_EQ(settings.bursts, (std::vector<ParticleBurst>{{0.5f, 12}, {0.0f, 3}}));
    EXPECT_EQ(settings.lifetimeEndColor.a, 0.0f);
    EXPECT_FALSE(settings.useAutoRandomSeed);
    EXPECT_EQ(settings.randomSeed, 9u);

    const auto* trail = thing.GetComponent<TrailRenderer>();
    ASSERT_NE(trail, nullptr);
    EXPECT_FLOAT_EQ(trail->time(), 0.8f);
    EXPECT_FLOAT_EQ(trail->minVertexDistance(), 0.05f);
    EXPECT_FALSE(trail->emitting());
    // Six digits carry no alpha, so the colour is opaque.
    EXPECT_EQ(trail->endColor(), Color(0, 1, 0, 1));
}

TEST_F(EffectRegistrationTest, BadValuesAndMissingFilesAreLoggedAndSkipped) {
    GameObject& thing = Build(R"([
        {"type": "AudioSource", "clip": "sound/Missing", "volume": "loud"},
        {"type": "SpriteRenderer", "sprite": "Textures/none", "pixelsPerUnit": 0},
        {"type": "ParticleSystem", "bursts": [{"time": 1}], "playOnAwake": false}
    ])");

    EXPECT_EQ(thing.GetComponent<AudioSource>()->clip(), nullptr);
    // A missing clip is logged as an error, while the missing sprite below is only a warning.
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "sound/Missing"));
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "AudioSource.volume"));
    EXPECT_EQ(thing.GetComponent<SpriteRenderer>()->sprite(), nullptr);
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "Textures/none"));
    // Zero is refused and the field keeps its 100; the two wrong fields of this component are
    // reported separately.
    EXPECT_EQ(thing.GetComponent<SpriteRenderer>()->pixelsPerUnit(), 100.0f);
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "pixelsPerUnit"));
    // A burst without a count is dropped, whereas one without a time is accepted, as the test
    // above shows.
    EXPECT_TRUE(thing.GetComponent<ParticleSystem>()->settings().bursts.empty());
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "ParticleSystem.bursts"));
}

}  // namespace
}  // namespace engine

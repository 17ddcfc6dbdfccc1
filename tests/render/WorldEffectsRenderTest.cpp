/*
 * Checks where the world effects land on the screen and in which colour, by sampling single pixels
 * of rendered frames. Place() puts an object ten units in front of the camera, Frame() draws it
 * and Seen() looks up the pixel of a world point. Samples inside an effect must show its colour
 * and samples beside it the black background, which also covers size, orientation and anchor. The
 * trail needs several frames, because it grows from its object's movement between them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "RenderWindowFixture.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextMesh.h"
#include "engine/TrailRenderer.h"
#include "engine/Transform.h"

namespace engine {
namespace {

using rendertest::PixelAt;
using rendertest::SameColor;

// Sprites, 3D text, particles and trails drawn by the real renderer, seen by a
// camera at the origin looking along +z over a black background.
class WorldEffectsRenderTest : public rendertest::RenderWindowTest {
protected:
    void SetUp() override {
        RenderWindowTest::SetUp();
        // AddCamera() needs the world, which the base SetUp() creates only when it does not skip.
        if (IsSkipped() || HasFatalFailure()) return;
        camera_ = &AddCamera({0, 0, 0}, {0, 0, 0}, Color::black());
    }
    GameObject& Place(const char* name, Vector3 position) {
        GameObject& object = world().CreateGameObject(name);
        object.transform().SetPosition(position);
        return object;
    }
    [[nodiscard]] Color Seen(const Image& frame, Vector3 world) const {
        const Vector3 at = camera_->WorldToScreenPoint(world);
        return PixelAt(frame, at.x, at.y);
    }

    Camera* camera_ = nullptr;
};

TEST_F(WorldEffectsRenderTest, SpriteShowsItsPictureUprightAndTinted) {
    // Rows from the top: the upper half red, the lower half blue.
    auto picture = std::make_shared<Image>(2, 2, Color(0, 0, 1, 1));
    // Row 0 is the top row; the bottom row keeps the blue the image was filled with.
    picture->SetPixel(0, 0, Color(1, 0, 0, 1));
    picture->SetPixel(1, 0, Color(1, 0, 0, 1));
    auto& sprite = Place("sprite", {0, 0, 10}).AddComponent<SpriteRenderer>();
    sprite.SetSprite(picture);
    sprite.SetPixelsPerUnit(1.0f);  // 2 x 2 units

    const Image frame = Frame();

    // The quad spans y from -1 to 1, so 0.5 and -0.5 hit the middles of the two pixel rows, where
    // filtering cannot mix in the other colour, and 1.5 is outside.
    EXPECT_TRUE(SameColor(Seen(frame, {0, 0.5f, 10}), Color(1, 0, 0, 1))) << "the top of the picture is up";
    EXPECT_TRUE(SameColor(Seen(frame, {0, -0.5f, 10}), Color(0, 0, 1, 1)));
    EXPECT_TRUE(SameColor(Seen(frame, {0, 1.5f, 10}), Color::black())) << "nothing outside the quad";
}

TEST_F(WorldEffectsRenderTest, TextMeshDrawsItsTaggedColourAroundItsAnchor) {
    auto& text = Place("price", {0, 0, 10}).AddComponent<TextMesh>();
    // Full blocks leave hardly any gaps, and with five of them the middle of the text falls inside
    // the third one.
    text.SetText("<color=#00FF00>█████</color>");
    text.SetFontSize(20);
    text.SetAnchor(TextAlignment::MiddleCenter);

    const Image frame = Frame();

    const Vector2 size = text.size();
    // Centred text ends at half its width, so the sample at size.x lies well past the edge. A
    // width near zero would put that sample on the middle, hence the assertion.
    ASSERT_GT(size.x, 0.5f);
    EXPECT_GT(Seen(frame, {0, 0, 10}).g, 0.8f) << "the middle of the text sits on the object";
    EXPECT_LT(Seen(frame, {0, 0, 10}).r, 0.2f);
    EXPECT_TRUE(SameColor(Seen(frame, {size.x, 0, 10}), Color::black())) << "beyond the right edge";
}

TEST_F(WorldEffectsRenderTest, ParticlesAndTrailsAppearWhereTheyAre) {
    ParticleSystemSettings settings;
    settings.playOnAwake = true;
    // With no steady rate, the single burst of one particle is the only source. The point shape
    // and zero speed keep it on its object, where the sample looks.
    settings.rateOverTime = 0.0f;
    settings.bursts = {{0.0f, 1}};
    settings.shape = ParticleShape::Point;
    settings.startSpeed = 0.0f;
    settings.startSize = 2.0f;
    settings.startColor = Color(1, 1, 0, 1);
    Place("spark", {-2, 2, 10}).AddComponent<ParticleSystem>(settings);

    GameObject& runner = Place("trail", {-2, -2, 10});
    auto& trail = runner.AddComponent<TrailRenderer>();
    trail.SetStartColor(Color(0, 1, 1, 1));
    // Both ends share one colour and one width, so the result does not depend on how far along the
    // trail the sample falls.
    trail.SetEndColor(Color(0, 1, 1, 1));
    trail.SetStartWidth(0.5f);
    trail.SetEndWidth(0.5f);
    // Lets the trail begin at x = -2 before the object moves.
    Frame();
    for (int step = 1; step <= 4; ++step) {
        // Moves x through -1, 0, 1 and 2, so the finished trail runs from -2 to 2 and the sample
        // at x = 0 is its middle.
        runner.transform().SetPosition({-2.0f + static_cast<float>(step), -2, 10});
        Frame();
    }
    const Image frame = Frame();

    const Color spark = Seen(frame, {-2, 2, 10});
    EXPECT_GT(spark.r, 0.8f);
    EXPECT_GT(spark.g, 0.8f);
    EXPECT_LT(spark.b, 0.2f);
    EXPECT_TRUE(SameColor(Seen(frame, {0, -2, 10}), Color(0, 1, 1, 1))) << "the trail between its ends";
    // A width of 0.5 reaches only 0.25 to either side of y = -2, so y = -3 is clear of it.
    EXPECT_TRUE(SameColor(Seen(frame, {0, -3, 10}), Color::black())) << "beside the trail";
}

}  // namespace
}  // namespace engine

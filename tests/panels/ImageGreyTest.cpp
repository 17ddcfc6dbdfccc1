/*
 * Checks that greying an element puts a shared material on it, one for images and another for
 * texts, and that undoing it on one element leaves the others alone. The fixture owns a bare world
 * with no scene, and Widget builds each graphic on an object of its own. Renderers come next,
 * where a change to a private copy must not reach the shared material. The last two tests drive
 * the testGrey component, whose switches take effect when a frame runs.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "panels/ImageGrey.h"
#include "panels/testGrey.h"

namespace {

class ImageGreyTest : public ::testing::Test {
protected:
    // The RectTransform goes on before the graphic. The reference belongs to the world, so it must
    // not outlive the fixture.
    template <typename T>
    T& Widget(const char* name) {
        engine::GameObject& object = world.CreateGameObject(name);
        object.AddComponent<engine::ui::RectTransform>();
        return object.AddComponent<T>();
    }

    engine::World world;
};

TEST_F(ImageGreyTest, GreyElementsShareOneMaterialPerKind) {
    auto& first = Widget<engine::ui::Image>("first");
    auto& second = Widget<engine::ui::Image>("second");
    auto& label = Widget<engine::ui::Text>("label");
    auto& otherLabel = Widget<engine::ui::Text>("otherLabel");
    ImageGrey::OnImageGrey(first);
    ImageGrey::OnImageGrey(second);
    ImageGrey::OnTextGrey(label);
    ImageGrey::OnTextGrey(otherLabel);

    // Asserted first because two null materials would also pass the equality check that follows.
    ASSERT_NE(first.material(), nullptr);
    EXPECT_EQ(first.material(), second.material()) << "the same material object";
    EXPECT_EQ(label.material(), otherLabel.material());
    EXPECT_NE(first.material(), label.material()) << "texts have a grey material of their own";
    EXPECT_EQ(first.material()->shaderName(), "Sprites/ImageGrey");
    EXPECT_EQ(label.material()->shaderName(), "Sprites/ImageGrey");
    EXPECT_EQ(first.shaderName(), "Sprites/ImageGrey");

    first.SetMaterial(nullptr);
    EXPECT_EQ(first.shaderName(), engine::ui::Graphic::kDefaultShader) << "no material is the normal look";
    EXPECT_EQ(second.material(), ImageGrey::GetMaterial()) << "clearing one leaves the other grey";
}

TEST_F(ImageGreyTest, RenderersAndSpritesGreyWithoutTakingTheMaterialAsTheirOwn) {
    auto& renderer = world.CreateGameObject("model").AddComponent<engine::MeshRenderer>();
    auto& sprite = world.CreateGameObject("sprite").AddComponent<engine::SpriteRenderer>();
    ImageGrey::OnRendererGrey(renderer);
    ImageGrey::OnSpriteGrey(sprite);
    EXPECT_EQ(renderer.sharedMaterial(), ImageGrey::GetMaterial());
    EXPECT_EQ(sprite.shaderName(), "Sprites/ImageGrey");

    // material() gives the renderer a copy of its own, so the red lands there and the shared grey
    // must still read white.
    renderer.material().SetColor(engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(ImageGrey::GetMaterial()->color(), engine::Color::white()) << "a renderer's own copy changes alone";
}

TEST_F(ImageGreyTest, TestGreyFollowsItsSwitchEveryFrame) {
    struct Case {
        bool ontest;
        bool isText;
        bool imageGrey;
        bool textGrey;
    };
    engine::GameObject& object = world.CreateGameObject("sample");
    object.AddComponent<engine::ui::RectTransform>();
    auto& image = object.AddComponent<engine::ui::Image>();
    auto& text = object.AddComponent<engine::ui::Text>();
    // Added after both graphics, since the assertions below expect it to have found them before
    // any frame has run.
    auto& sample = object.AddComponent<testGrey>();
    ASSERT_EQ(sample.image(), &image);
    ASSERT_EQ(sample.text(), &text);
    // The rows share one object and their order matters: each "off" row follows a row that greyed
    // the same graphic, so it passes only if that grey is taken away again.
    for (const Case& c : {Case{true, false, true, false}, Case{false, false, false, false},
                          Case{true, true, false, true}, Case{false, true, false, false}}) {
        SCOPED_TRACE(std::string("ontest ") + (c.ontest ? "on" : "off") + ", isText " + (c.isText ? "on" : "off"));
        sample.ontest = c.ontest;
        sample.isText = c.isText;
        world.RunFrame();
        EXPECT_EQ(image.material() != nullptr, c.imageGrey);
        EXPECT_EQ(text.material() != nullptr, c.textGrey);
    }
}

// Runs a frame with the switch on for the image and another for the text, so both lookups are used
// while they are null.
TEST_F(ImageGreyTest, TestGreyWithoutAnImageOrTextDoesNothing) {
    auto& sample = world.CreateGameObject("empty").AddComponent<testGrey>();
    sample.ontest = true;
    world.RunFrame();
    sample.isText = true;
    world.RunFrame();
    EXPECT_EQ(sample.image(), nullptr);
    EXPECT_EQ(sample.text(), nullptr);
}

}  // namespace

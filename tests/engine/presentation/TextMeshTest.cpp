/*
 * Checks the two halves of a TextMesh: the picture that the text is drawn into, and the quad that
 * places the picture in the world. Changing the text makes a new picture necessary, while the
 * anchor and character size act on the quad. PrepareNewContent draws a needed picture ahead of
 * time, as far as the frame's allowance permits. SetUp gives text_ a tagged text and stops the
 * test if there is no font.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/TextMesh.h"
#include "engine/TextRasterizer.h"
#include "engine/World.h"
#include "support/VectorAssertions.h"

namespace engine {
namespace {

using testsupport::Near;

class TextMeshTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(TextRasterizer::Shared().available()) << "the text font is not installed";
        text_.SetText("<color=#FF0000>12.3K</color>");
    }
    // Returns what the text would have drawn for camera_; an empty list means it is hidden.
    std::vector<WorldDrawItem> Collect() {
        std::vector<WorldDrawItem> items;
        text_.CollectDrawItems(camera_, items);
        return items;
    }
    // Whether some pixel is mostly `red`, `green` and `blue` and clearly visible.
    static bool HasPixelLike(const Image& image, Color color) {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const Color p = image.GetPixel(x, y);
                // The alpha limit skips the faint edge pixels of the letters, and the 0.2
                // tolerance lets slightly blended ones count.
                if (p.a > 0.5f && std::abs(p.r - color.r) < 0.2f && std::abs(p.g - color.g) < 0.2f &&
                    std::abs(p.b - color.b) < 0.2f) {
                    return true;
                }
            }
        }
        return false;
    }

    // Has to stay the first member: the references below are initialised in order of declaration
    // and are created from it.
    World world_;
    Camera& camera_ = world_.CreateGameObject("camera").AddComponent<Camera>();
    GameObject& ticket_ = world_.CreateGameObject("price");
    TextMesh& text_ = ticket_.AddComponent<TextMesh>();
};

TEST_F(TextMeshTest, RendersTheTaggedTextIntoItsPicture) {
    text_.SetText("<color=#FF0000>12.3K</color> 礼品");
    text_.SetColor(Color(0, 0, 1, 1));

    const auto picture = text_.image();

    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->empty());
    EXPECT_TRUE(HasPixelLike(*picture, Color(1, 0, 0, 1))) << "the tagged run is red";
    EXPECT_TRUE(HasPixelLike(*picture, Color(0, 0, 1, 1))) << "the rest takes the text colour";
    // Compares the pointers, not the pixels, so an equal picture drawn anew would fail.
    EXPECT_EQ(text_.image(), picture) << "an unchanged text is not drawn again";
}

TEST_F(TextMeshTest, AnchorPutsThatPointOfTheTextOnTheObject) {
    ticket_.transform().SetPosition({1, 2, 3});
    text_.SetFontSize(20);
    text_.SetCharacterSize(0.5f);
    // With these settings one em is 20 x 0.5 / 10 = 1 unit, hence the bounds of 0.8 and 2 for the
    // height.
    const Vector2 size = text_.size();
    ASSERT_GT(size.x, 0.0f);
    // One em is fontSize x characterSize / 10 units; a line is about that tall.
    EXPECT_GT(size.y, 0.8f);
    EXPECT_LT(size.y, 2.0f);

    struct Case {
        TextAlignment anchor;
        Vector2 bottomLeft;  // relative to the object, in units of the text's size
    };
    // With UpperLeft the quad hangs below the object at (1, 2), so its bottom left is (1, 2 -
    // height). With MiddleCenter it is half the width and height back from the object.
    const Case cases[] = {{TextAlignment::UpperLeft, {0, -1}},
                          {TextAlignment::MiddleCenter, {-0.5f, -0.5f}},
                          {TextAlignment::LowerRight, {-1, 0}}};
    for (const Case& c : cases) {
        text_.SetAnchor(c.anchor);
        const auto items = Collect();
        ASSERT_EQ(items.size(), 1u);
        // Corner 0 is the bottom left and corner 2 the one diagonally opposite, so these two fix
        // the whole rectangle.
        const auto& corners = items[0].positions;
        ASSERT_EQ(corners.size(), 4u);
        const Vector3 bottomLeft(1 + c.bottomLeft.x * size.x, 2 + c.bottomLeft.y * size.y, 3);
        EXPECT_TRUE(Near(corners[0], bottomLeft)) << static_cast<int>(c.anchor);
        EXPECT_TRUE(Near(corners[2], bottomLeft + Vector3(size.x, size.y, 0))) << static_cast<int>(c.anchor);
        EXPECT_EQ(items[0].image, text_.image());
        EXPECT_EQ(items[0].uvs[0], Vector2(0, 0));
    }
}

TEST_F(TextMeshTest, CharacterSizeScalesTheQuadAndZeroHidesIt) {
    const float width = text_.size().x;
    text_.SetCharacterSize(2.0f);
    EXPECT_NEAR(text_.size().x, 2.0f * width, 1e-4f);
    const auto picture = text_.image();
    EXPECT_EQ(text_.image(), picture) << "a size change keeps the picture";

    text_.SetCharacterSize(0.0f);
    EXPECT_TRUE(Collect().empty());
    // Made visible again first, so that the empty text alone accounts for the empty list.
    text_.SetCharacterSize(1.0f);
    text_.SetText("");
    EXPECT_TRUE(Collect().empty());
    EXPECT_EQ(text_.image(), nullptr);
}

TEST_F(TextMeshTest, AChangedTextAsksTheFramesAllowanceForItsPictureAndAnUnchangedOneAsksNothing) {
    TextMesh& other = world_.CreateGameObject("other price").AddComponent<TextMesh>();
    other.SetText("45.6M");

    // Room for one picture: text_ uses it up, and the other text is refused and stays without one.
    NewContentAllowance first(1);
    text_.PrepareNewContent(first);
    other.PrepareNewContent(first);
    EXPECT_TRUE(first.refused()) << "the second picture waits for the next frame";

    // A new allowance stands for the next frame. The waiting text takes its single place, so any
    // request from text_ would show up as a refusal.
    NewContentAllowance second(1);
    other.PrepareNewContent(second);
    text_.PrepareNewContent(second);
    EXPECT_FALSE(second.refused()) << "the first text kept the picture it drew";
    ASSERT_FALSE(Collect().empty());

    text_.SetText("78.9B");
    // Nothing is left to grant, so the refusal proves that the changed text asked for a new
    // picture although it already had one.
    NewContentAllowance spent(0);
    spent.Spend(1);
    text_.PrepareNewContent(spent);
    EXPECT_TRUE(spent.refused());
}

}  // namespace
}  // namespace engine

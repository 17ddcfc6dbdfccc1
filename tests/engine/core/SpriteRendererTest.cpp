/*
 * Checks the draw items a sprite renderer produces for a camera: corner positions, texture
 * coordinates, colours and sorting data, and the cases that yield no item. The fixture holds one
 * world with a camera and one object. MakeSprite puts a renderer with a white image on that
 * object. Collect asks the renderer for its items directly, so no frame has to run and each call
 * starts from an empty list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "support/VectorAssertions.h"

namespace engine {
namespace {

using testsupport::Near;

class SpriteRendererTest : public ::testing::Test {
protected:
    SpriteRenderer& MakeSprite(int width, int height) {
        auto& sprite = object_.AddComponent<SpriteRenderer>();
        sprite.SetSprite(std::make_shared<const Image>(width, height, Color::white()));
        return sprite;
    }
    std::vector<WorldDrawItem> Collect(SpriteRenderer& sprite) {
        std::vector<WorldDrawItem> items;
        sprite.CollectDrawItems(camera_, items);
        return items;
    }

    // Must stay declared before the two references below, since members are initialised in
    // declaration order and both are created through this world.
    World world_;
    Camera& camera_ = world_.CreateGameObject("camera").AddComponent<Camera>();
    GameObject& object_ = world_.CreateGameObject("finger");
};

TEST_F(SpriteRendererTest, QuadSitsOnThePlacedObjectAtPixelsPerUnitSize) {
    SpriteRenderer& sprite = MakeSprite(200, 100);
    // Size in units is pixels divided by this number: 200 / 50 = 4 wide and 100 / 50 = 2 high.
    sprite.SetPixelsPerUnit(50.0f);  // 4 x 2 units
    sprite.SetColor(Color(1, 0, 0, 0.5f));
    sprite.SetSortingOrder(3);
    object_.SetLayer(5);
    object_.transform().SetPosition({10, 0, 0});
    object_.transform().SetEulerAngles({0, 90, 0});  // local x now points along world -z
    object_.transform().SetLocalScale({2, 1, 1});

    const auto items = Collect(sprite);

    ASSERT_EQ(items.size(), 1u);
    const WorldDrawItem& item = items.front();
    // The local x range -2..2 is scaled by 2 to -4..4, and the turn sends +x to -z, so the left
    // edge lands at z = 4 and the right edge at z = -4. The height stays -1..1 and x is the
    // object's own 10.
    ASSERT_EQ(item.positions.size(), 4u);
    // Bottom left, top left, top right, bottom right.
    EXPECT_TRUE(Near(item.positions[0], {10, -1, 4}));
    EXPECT_TRUE(Near(item.positions[1], {10, 1, 4}));
    EXPECT_TRUE(Near(item.positions[2], {10, 1, -4}));
    EXPECT_TRUE(Near(item.positions[3], {10, -1, -4}));
    // Two triangles share the diagonal from corner 0 to corner 2.
    EXPECT_EQ(item.indices, (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(item.colors, std::vector<Color>(4, Color(1, 0, 0, 0.5f)));
    EXPECT_EQ(item.image, sprite.sprite());
    EXPECT_EQ(item.layer, 5);
    EXPECT_EQ(item.sortingOrder, 3);
    EXPECT_TRUE(item.transparent);
}

TEST_F(SpriteRendererTest, FlipsMirrorTheTextureCoordinates) {
    SpriteRenderer& sprite = MakeSprite(10, 10);
    struct Case {
        bool flipX, flipY;
        Vector2 bottomLeftUv;
    };
    for (const Case& c :
         {Case{false, false, {0, 0}}, Case{true, false, {1, 0}}, Case{false, true, {0, 1}}, Case{true, true, {1, 1}}}) {
        sprite.SetFlipX(c.flipX);
        sprite.SetFlipY(c.flipY);
        const auto items = Collect(sprite);
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].uvs[0], c.bottomLeftUv) << c.flipX << c.flipY;
        // Corner 2 is diagonally opposite corner 0, so both of its coordinates are the complement:
        // with flipX alone, {1, 0} at corner 0 means {0, 1} here.
        EXPECT_EQ(items[0].uvs[2], Vector2(1 - c.bottomLeftUv.x, 1 - c.bottomLeftUv.y)) << c.flipX << c.flipY;
    }
}

TEST_F(SpriteRendererTest, DrawsNothingWithoutAPictureOrForACameraBlindToItsLayer) {
    SpriteRenderer& sprite = object_.AddComponent<SpriteRenderer>();
    EXPECT_TRUE(Collect(sprite).empty());

    // With a picture set, the empty result below has to come from the culling mask and not from a
    // missing sprite.
    sprite.SetSprite(std::make_shared<const Image>(4, 4));
    object_.SetLayer(9);
    // Clears bit 9 and leaves the other bits set, so the camera skips just the object's layer.
    camera_.SetCullingMask(~(1u << 9));
    EXPECT_TRUE(Collect(sprite).empty());
}

}  // namespace
}  // namespace engine

/*
 * Renders a shadow quad in a real window and reads pixels back to check what a ProjectedShadow
 * casts. The camera cannot see the gifts, so a dark pixel comes from the shadow and not from a
 * gift. Each test hangs a gift below the shelf, makes the shelf the shadow's target, draws frames
 * and samples the picture at world positions. The renderer's draw call count tells whether a
 * silhouette was cast anew or reused.
 */
#include <gtest/gtest.h>

#include <memory>

#include "RenderWindowFixture.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/ProjectedShadow.h"
#include "engine/Transform.h"

namespace engine {
namespace {

using rendertest::PixelAt;
using rendertest::SameColor;

constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
// SetUp() never passes this number to the shadow, so it has to match the layer ProjectedShadow
// casts by itself.
constexpr int kGiftLayer = 9;
constexpr int kOtherHiddenLayer = 8;

// A shelf with gifts on layer 9 standing above a shadow quad on the floor,
// seen from straight above by a camera that leaves layers 8 and 9 out: all it
// can see of the gifts is their shadow on the white background.
class ProjectedShadowTest : public rendertest::RenderWindowTest {
protected:
    void SetUp() override {
        RenderWindowTest::SetUp();
        // A skip in the base SetUp() only returns from that function; going on here would use a
        // world that was never made.
        if (IsSkipped()) return;
        camera_ = &AddCamera({0, 10, 0}, {90, 0, 0}, kWhite);
        camera_->SetOrthographic(true);
        camera_->SetOrthographicSize(3.0f);
        // Bits 9 and 8 are 512 + 256 = 768; the complement clears just those two and keeps the
        // other layers visible.
        camera_->SetCullingMask(~((1u << kGiftLayer) | (1u << kOtherHiddenLayer)));

        GameObject& quad = world().CreateGameObject("shadow");
        shadow_ = &quad.AddComponent<ProjectedShadow>();
        // Centred on its object, the quad reaches from -2 to 2 on x and z, so the sampled points
        // lie on it and white there means no shadow rather than no quad.
        shadow_->SetSize({4.0f, 4.0f});
        // Black at 0.8 over white leaves 1 - 0.8 = 0.2, the grey the tests expect under a gift.
        shadow_->SetOpacity(0.8f);
        shadow_->SetSoftness(1.0f);
        shelf_ = &world().CreateGameObject("shelf").transform();
        shelf_->SetPosition({0, 1, 0});
    }

    GameObject& AddGift(Transform* parent, Vector3 position, int layer = kGiftLayer) {
        GameObject& gift = world().CreateGameObject("gift", parent);
        gift.SetLayer(layer);
        gift.transform().SetPosition(position);
        gift.AddComponent<MeshRenderer>(Mesh::Cube(), std::make_shared<Material>("Unlit/Color"));
        return gift;
    }
    [[nodiscard]] Color SeenAt(const Image& picture, Vector3 world) const {
        const Vector3 at = camera_->WorldToScreenPoint(world);
        return PixelAt(picture, at.x, at.y);
    }

    Camera* camera_ = nullptr;
    ProjectedShadow* shadow_ = nullptr;
    Transform* shelf_ = nullptr;
};

TEST_F(ProjectedShadowTest, GiftsOnLayer9BelowTheTargetDarkenTheQuadUnderThem) {
    AddGift(shelf_, {-1.0f, 1.5f, 0.0f});
    AddGift(nullptr, {1.0f, 1.5f, 0.0f});                     // not below the target
    AddGift(shelf_, {-1.0f, 1.5f, 1.8f}, kOtherHiddenLayer);  // not on layer 9
    shadow_->SetTarget(shelf_);
    const Image picture = Frame();

    const Color under = SeenAt(picture, {-1.0f, 0.0f, 0.0f});
    EXPECT_TRUE(SameColor(under, {0.2f, 0.2f, 0.2f, 1}, 0.05f));
    // In turn: under the gift outside the shelf, under the gift on layer 8, and on bare floor
    // beside the shadow.
    EXPECT_TRUE(SameColor(SeenAt(picture, {1.0f, 0.0f, 0.0f}), kWhite));
    EXPECT_TRUE(SameColor(SeenAt(picture, {-1.0f, 0.0f, 1.8f}), kWhite));
    EXPECT_TRUE(SameColor(SeenAt(picture, {-1.0f, 0.0f, -1.5f}), kWhite));
    // The edge is soft: between the full shadow and none there is a shade in between.
    const Color edge = SeenAt(picture, {-0.5f, 0.0f, 0.0f});
    // The sample lies half a unit from the gift's centre; with about 0.2 under the gift, red has
    // to fall between roughly 0.3 and 0.9.
    EXPECT_GT(edge.r, under.r + 0.1f);
    EXPECT_LT(edge.r, 0.9f);
}

TEST_F(ProjectedShadowTest, StillGiftsCastTheirShadowOnceAndAMovedGiftCastsItAgain) {
    GameObject& gift = AddGift(shelf_, {-1.0f, 1.5f, 0.0f});
    shadow_->SetTarget(shelf_);
    Frame();
    // Read before the next Frame() changes the stats. This frame also draws the one gift into the
    // texture, so a frame that reuses it needs one call fewer.
    const int firstDraws = stats().drawCalls;
    const Image still = Frame();
    EXPECT_EQ(stats().drawCalls, firstDraws - 1) << "the silhouette the texture holds is not drawn again";
    EXPECT_TRUE(SameColor(SeenAt(still, {-1.0f, 0.0f, 0.0f}), {0.2f, 0.2f, 0.2f, 1}, 0.05f));

    gift.transform().SetPosition({1.0f, 1.5f, 0.0f});
    const Image moved = Frame();
    EXPECT_EQ(stats().drawCalls, firstDraws);
    EXPECT_TRUE(SameColor(SeenAt(moved, {1.0f, 0.0f, 0.0f}), {0.2f, 0.2f, 0.2f, 1}, 0.05f));
    // White at the old place shows that the earlier silhouette was wiped before the new one was
    // drawn.
    EXPECT_TRUE(SameColor(SeenAt(moved, {-1.0f, 0.0f, 0.0f}), kWhite));

    shadow_->texture()->Clear(kWhite);  // drawn over by someone else: cast again
    const Image cleared = Frame();
    EXPECT_TRUE(SameColor(SeenAt(cleared, {1.0f, 0.0f, 0.0f}), {0.2f, 0.2f, 0.2f, 1}, 0.05f));
}

TEST_F(ProjectedShadowTest, NoTargetNoShadowAndANewTextureStillCatchesTheGifts) {
    AddGift(shelf_, {0.0f, 1.5f, 0.0f});
    shadow_->SetTarget(shelf_);
    EXPECT_LT(SeenAt(Frame(), {0, 0, 0}).r, 0.5f);

    shadow_->SetTarget(nullptr);
    EXPECT_EQ(shadow_->target(), nullptr);
    EXPECT_TRUE(SameColor(SeenAt(Frame(), {0, 0, 0}), kWhite));

    // The gift has not moved since its last cast, so a shadow here proves that a new texture alone
    // is reason enough to cast again.
    shadow_->RecreateTexture();
    shadow_->SetTarget(shelf_);
    EXPECT_LT(SeenAt(Frame(), {0, 0, 0}).r, 0.5f);
}

TEST_F(ProjectedShadowTest, AnInactiveShadowDrawsNothing) {
    AddGift(shelf_, {0.0f, 1.5f, 0.0f});
    shadow_->SetTarget(shelf_);
    // The target stays set, so the white floor is due to the inactive object alone.
    shadow_->gameObject().SetActive(false);
    EXPECT_TRUE(SameColor(SeenAt(Frame(), {0, 0, 0}), kWhite));
}

}  // namespace
}  // namespace engine

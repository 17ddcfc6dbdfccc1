/*
 * Checks the world bounds of a MeshRenderer and who owns the material it draws with. A shared
 * material is used by several renderers until one of them asks for material(), which gives that
 * renderer its own copy. A material passed to SetMaterial already counts as its own and is not
 * copied. The remaining tests cover copying a whole object and resource paths that find nothing.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/GameObject.h"
#include "engine/LogCapture.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "support/VectorAssertions.h"

namespace engine {
namespace {

using testsupport::Near;

// Every renderer lives on an object in world_, so the references the helper returns stay usable
// for the whole test.
class MeshRendererTest : public ::testing::Test {
protected:
    // Makes a new object for each call, so two calls with the same material give two independent
    // users of it.
    MeshRenderer& AddRenderer(std::shared_ptr<const Material> material = nullptr) {
        return world_.CreateGameObject("Cube").AddComponent<MeshRenderer>(Mesh::Cube(), std::move(material));
    }

    World world_;
};

TEST_F(MeshRendererTest, BoundsAreTheWorldBoxAroundTheTransformedMesh) {
    struct Case {
        const char* name;
        Vector3 parentScale;
        Vector3 position;
        Vector3 euler;
        Vector3 scale;
        // Centre and extents are in world space, and extents are half sizes: a unit cube in place
        // has 0.5 on each axis.
        Vector3 center;
        Vector3 extents;
    };
    const float diagonal = 0.5f * std::sqrt(2.0f);  // half a unit cube's face diagonal
    const Case cases[] = {
        {"in place", {1, 1, 1}, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {0.5f, 0.5f, 0.5f}},
        {"moved and stretched", {1, 1, 1}, {1, 2, 3}, {0, 0, 0}, {2, 1, 4}, {1, 2, 3}, {1, 0.5f, 2}},
        {"turned 45 degrees about y",
         {1, 1, 1},
         {0, 0, 0},
         {0, 45, 0},
         {1, 1, 1},
         {0, 0, 0},
         {diagonal, 0.5f, diagonal}},
        {"under a scaled parent", {2, 2, 2}, {1, 0, 0}, {0, 0, 0}, {1, 1, 1}, {2, 0, 0}, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& parent = world_.CreateGameObject("Parent");
        parent.transform().SetLocalScale(c.parentScale);
        GameObject& child = world_.CreateGameObject("Child", &parent.transform());
        child.transform().SetLocalPosition(c.position);
        child.transform().SetLocalEulerAngles(c.euler);
        child.transform().SetLocalScale(c.scale);
        // The bounds are read after the transforms are set. Under the parent scaled by 2, the
        // local position 1 becomes 2 and the half size 0.5 becomes 1. The 45 degree turn widens x
        // and z to about 0.707 and leaves y alone, because the box stays aligned to the world
        // axes.
        const Bounds bounds = child.AddComponent<MeshRenderer>(Mesh::Cube(), nullptr).bounds();
        EXPECT_TRUE(Near(bounds.center, c.center));
        EXPECT_TRUE(Near(bounds.extents, c.extents));
    }
}

TEST_F(MeshRendererTest, WithoutAMeshTheBoundsAreAnEmptyBoxAtTheObject) {
    GameObject& object = world_.CreateGameObject("Empty");
    object.transform().SetPosition({4, 5, 6});
    const Bounds bounds = object.AddComponent<MeshRenderer>().bounds();
    EXPECT_TRUE(Near(bounds.center, {4, 5, 6}));
    // With no mesh the box still follows the object and has no size, so it adds nothing but a
    // point to bounds built from it.
    EXPECT_TRUE(Near(bounds.extents, Vector3::zero()));
}

TEST_F(MeshRendererTest, AnOwnMaterialIsACopyThatLeavesTheSharedOneAndItsOtherUsersAlone) {
    auto shared = std::make_shared<Material>("Unlit/Color");
    shared->SetColor({1, 0, 0, 1});
    MeshRenderer& first = AddRenderer(shared);
    MeshRenderer& second = AddRenderer(shared);

    // The first call makes the copy and puts it in place of the shared material for this renderer
    // only. Later calls return that same copy, so the reference stays good until another material
    // is set.
    Material& own = first.material();
    own.SetColor({0, 0, 1, 1});
    EXPECT_EQ(&first.material(), &own) << "made once";
    EXPECT_EQ(first.sharedMaterial().get(), &own);
    EXPECT_EQ(own.shaderName(), "Unlit/Color");
    // The colour set on the copy must not reach the original, which the second renderer still
    // uses.
    EXPECT_EQ(shared->color(), Color(1, 0, 0, 1));
    EXPECT_EQ(second.sharedMaterial(), shared);

    // Held, so that the next copy cannot take the freed copy's address.
    const auto firstCopy = first.sharedMaterial();
    first.SetSharedMaterial(shared);
    EXPECT_EQ(first.sharedMaterial(), shared);
    EXPECT_NE(&first.material(), firstCopy.get()) << "a new shared material means a new own copy";
}

TEST_F(MeshRendererTest, AGivenMaterialIsUsedAsItIs) {
    auto grey = std::make_shared<Material>("Sprites/ImageGrey");
    MeshRenderer& first = AddRenderer();
    MeshRenderer& second = AddRenderer();
    first.SetMaterial(grey);
    second.SetMaterial(grey);
    // Calling material() here returns the given object itself. Both renderers therefore work on
    // one material, and a change made through either would show on both.
    EXPECT_EQ(&first.material(), grey.get());
    EXPECT_EQ(first.sharedMaterial(), second.sharedMaterial());

    // Clearing one renderer drops only its own reference and leaves the other with the grey
    // material.
    first.SetSharedMaterial(nullptr);  // back to the default look
    EXPECT_EQ(second.sharedMaterial(), grey);
}

TEST_F(MeshRendererTest, ACopyOfTheObjectSharesTheMeshAndMaterial) {
    auto shared = std::make_shared<Material>();
    MeshRenderer& original = AddRenderer(shared);
    GameObject& copy = world_.Instantiate(original.gameObject());
    const MeshRenderer* copied = copy.GetComponent<MeshRenderer>();
    ASSERT_NE(copied, nullptr);
    // These compare pointers, not contents: the copied component refers to the same mesh and
    // material objects as the original.
    EXPECT_EQ(copied->mesh(), Mesh::Cube());
    EXPECT_EQ(copied->sharedMaterial(), shared);
}

TEST_F(MeshRendererTest, ResourcePathsThatNameNothingAreLogged) {
    LogCapture log;
    MeshRenderer& renderer = AddRenderer();
    renderer.SetMeshPath("Cube");
    EXPECT_EQ(renderer.mesh(), Mesh::Cube());
    renderer.SetMeshPath("Meshes/none");
    renderer.SetMaterialPath("Materials/none");
    // The renderer held the cube until now, so a path that finds nothing clears the mesh rather
    // than keeping the previous one.
    EXPECT_EQ(renderer.mesh(), nullptr);
    EXPECT_EQ(renderer.sharedMaterial(), nullptr);
    // The error has to contain the path that failed, since that is what leads to the wrong
    // setting.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Meshes/none"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Materials/none"));
}

}  // namespace
}  // namespace engine

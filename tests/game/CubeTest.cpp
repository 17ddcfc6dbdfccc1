/*
 * Checks how one cube gets its mesh, material, collider and physics state, and how these are
 * reset. The first InitMesh sets the shape and adds the collider; later calls change just the
 * material. Mesh and material come from tables in GameDataUtils, the material chosen by
 * Config::spliteModelID. The fixture therefore fills those tables before a test calls InitMesh.
 */
#include "game/Cube.h"

#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/LogCapture.h"
#include "engine/Rigidbody.h"
#include "engine/Template.h"

namespace {

// The pool starts empty, so DePool makes the test's cube straight from the template. scene is
// declared before pool because the pool's object is created in its world.
class CubeTest : public ::testing::Test {
protected:
    CubeTest() {
        pool.cubePre = engine::Resources::Load<engine::Template>(testsupport::kCubeTemplate);
        cube = pool.DePool();
        // Two meshes of layout 0 and the materials of two models, as the loading sequence leaves them.
        GameDataUtils::_cubeMeshDic[0] = {{5, meshA}, {6, meshB}};
        // Keyed by model id: red for model 0, blue for model 1. Model 3, used further down, is
        // left out on purpose of the lookup failing.
        GameDataUtils::_spliteModelMaterials = {{0, redMaterial}, {1, blueMaterial}};
    }

    testsupport::CubeWorld scene;
    CubePool& pool = scene.world.CreateGameObject("CubePool").AddComponent<CubePool>();
    Cube* cube = nullptr;
    std::shared_ptr<const engine::Mesh> meshA = std::make_shared<engine::Mesh>("a");
    std::shared_ptr<const engine::Mesh> meshB = std::make_shared<engine::Mesh>("b");
    std::shared_ptr<const engine::Material> redMaterial = std::make_shared<engine::Material>();
    std::shared_ptr<const engine::Material> blueMaterial = std::make_shared<engine::Material>();
};

TEST_F(CubeTest, FirstInitMeshGivesTheShapeAndACollider) {
    ASSERT_NE(cube, nullptr);
    // The cube passes itself as the second argument, which is what _cube is expected to hold
    // afterwards.
    cube->InitMesh(5, *cube);
    EXPECT_FALSE(cube->isFirst);
    EXPECT_EQ(cube->_cube, cube);
    EXPECT_EQ(cube->_mineMesh, meshA);
    EXPECT_EQ(cube->meshRenderer->mesh(), meshA);
    EXPECT_EQ(cube->meshRenderer->sharedMaterial(), redMaterial) << "shared, so equal cubes can be drawn together";
    ASSERT_NE(cube->_collider, nullptr);
    EXPECT_EQ(cube->_collider, cube->GetComponent<engine::BoxCollider>());
}

// The second call asks for mesh 6, yet meshA from the first call stays. The material follows the
// model id, now 1, and so turns blue. No second collider may be added, or the cube would collide
// twice.
TEST_F(CubeTest, LaterInitMeshOnlyChangesTheMaterial) {
    cube->InitMesh(5, *cube);
    Config::spliteModelID = 1;
    cube->InitMesh(6, *cube);
    EXPECT_EQ(cube->meshRenderer->mesh(), meshA);
    EXPECT_EQ(cube->meshRenderer->sharedMaterial(), blueMaterial);
    EXPECT_EQ(cube->gameObject().GetComponents<engine::BoxCollider>().size(), 1u);
}

// Neither mesh 99 nor a material for model 3 is in the tables. Both lookups log an error and leave
// null, but the collider is still added, so later code can rely on it.
TEST_F(CubeTest, MissingMeshOrMaterialIsLoggedAndTheCubeStaysUsable) {
    engine::LogCapture log;
    Config::spliteModelID = 3;
    cube->InitMesh(99, *cube);
    EXPECT_EQ(cube->meshRenderer->mesh(), nullptr);
    EXPECT_EQ(cube->meshRenderer->sharedMaterial(), nullptr);
    EXPECT_NE(cube->_collider, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cube mesh 99"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "material of model 3"));
}

TEST_F(CubeTest, UpdateCubeStandsTheCubeStillAndDrawsItsNextPush) {
    cube->InitMesh(5, *cube);
    // These values are the opposite of what UpdateCube should leave, so a reset that was skipped
    // would show.
    cube->_rigidbody->SetMass(10);
    cube->_rigidbody->SetUseGravity(true);
    cube->_collider->SetEnabled(false);
    cube->_collider->SetIsTrigger(true);
    // The height bounds start outside the expected 1.8 to 2.2, the lowest at 10 and the highest at
    // 0, so the first draw replaces both.
    float lowestHeight = 10, highestHeight = 0, highestSideways = 0;
    for (int i = 0; i < 200; ++i) {
        cube->UpdateCube();
        lowestHeight = std::min(lowestHeight, cube->forceHeight);
        highestHeight = std::max(highestHeight, cube->forceHeight);
        highestSideways = std::max(highestSideways, cube->forceX);
        ASSERT_GE(cube->forceX, 0.0f);
    }
    EXPECT_GE(lowestHeight, 1.8f);
    EXPECT_LE(highestHeight, 2.2f);
    // If the push were drawn once and kept, the lowest and highest of the 200 values would be
    // equal.
    EXPECT_LT(lowestHeight, highestHeight) << "drawn anew on each reset";
    EXPECT_LE(highestSideways, 0.1f);
    EXPECT_FLOAT_EQ(cube->_rigidbody->mass(), 10000.0f);
    EXPECT_FALSE(cube->_rigidbody->useGravity());
    EXPECT_TRUE(cube->_collider->enabled());
    EXPECT_FALSE(cube->_collider->isTrigger());
}

// The flags and the layer are set to other values first, so the checks can't pass by default.
// Init's argument goes to levelLayer, while the engine layer becomes Config::Model.
TEST_F(CubeTest, InitPutsTheCubeOnItsLayerAndClearsItsFlags) {
    cube->isCutted = true;
    cube->isRecycled = true;
    cube->gameObject().SetLayer(Config::Brick);
    cube->Init(4);
    EXPECT_EQ(cube->levelLayer, 4);
    EXPECT_FALSE(cube->isCutted);
    EXPECT_FALSE(cube->isRecycled);
    EXPECT_EQ(cube->gameObject().layer(), Config::Model);
}

// Instantiate must not carry over the state of a cube in use. A copied isFirst of false would make
// the copy's first InitMesh act as a later one, and a copied _rigidbody would move the original's
// body.
TEST_F(CubeTest, CopyOfACubeInUseStartsFresh) {
    cube->InitMesh(5, *cube);
    cube->Init(2);
    auto& copy = engine::GameObject::Instantiate(cube->gameObject());
    const Cube* copied = copy.GetComponent<Cube>();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->isFirst);
    EXPECT_EQ(copied->_cube, nullptr);
    EXPECT_EQ(copied->_rigidbody, copy.GetComponent<engine::Rigidbody>()) << "its own parts, not the original's";
}

}  // namespace

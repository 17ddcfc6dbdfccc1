/*
 * Checks how the cube pool makes, parks, hands out and takes back cubes. CreateCube fills
 * cubeStack with cubes parked under the pool, DePool takes from its end and makes a cube when the
 * stack is empty, and EnPool resets a used cube and puts it back. Cubes are built from the cubePre
 * template, which must be set first. The loading batches are also checked against the shipped
 * layout, so that play can start without making further cubes.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <set>

#include "GameTestSupport.h"
#include "data/DBManager.h"
#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/LogCapture.h"
#include "engine/MeshRenderer.h"
#include "engine/Rigidbody.h"
#include "engine/Template.h"
#include "game/Cube.h"
#include "game/CubePool.h"
#include "support/VectorAssertions.h"

namespace {

using engine::LogLevel;
using engine::RigidbodyConstraints;
using engine::Vector3;

// The batches of the loading sequence, at 20 %, 40 % (two), 50 %, 60 %, 70 %, 80 % and 90 %.
constexpr int kLoadingBatches[] = {200, 150, 200, 100, 200, 200, 100, 200};

class CubePoolTest : public ::testing::Test {
protected:
    // Runs after the members below are initialised, so pool already refers to a live component
    // here.
    CubePoolTest() { pool.cubePre = engine::Resources::Load<engine::Template>(testsupport::kCubeTemplate); }

    // Must be declared before pool, whose initialiser creates its object in this scene's world.
    testsupport::CubeWorld scene;
    CubePool& pool = scene.world.CreateGameObject("CubePool").AddComponent<CubePool>();
};

// Takes a cube that has not been given a mesh yet: its body is frozen and without gravity, and
// there is no collider so far.
TEST_F(CubePoolTest, ShippedTemplateHoldsAFreshCubeStill) {
    ASSERT_NE(pool.cubePre, nullptr);
    pool.CreateCube(1);
    Cube* cube = pool.DePool();
    ASSERT_NE(cube, nullptr);
    ASSERT_NE(cube->_rigidbody, nullptr) << "found when the cube is created";
    EXPECT_NE(cube->meshRenderer, nullptr);
    EXPECT_TRUE(HasAll(cube->_rigidbody->constraints(), RigidbodyConstraints::FreezeAll));
    EXPECT_FALSE(cube->_rigidbody->useGravity());
    EXPECT_EQ(cube->GetComponent<engine::BoxCollider>(), nullptr) << "the collider comes with the first mesh";
    EXPECT_TRUE(cube->isFirst);
}

TEST_F(CubePoolTest, LoadingBatchesParkEveryCubeUnderThePool) {
    int made = 0;
    for (const int batch : kLoadingBatches) {
        pool.CreateCube(batch);
        made += batch;
        ASSERT_EQ(pool.pooledCount(), made);
        scene.world.RunFrame();
    }
    // 200 + 150 + 200 + 100 + 200 + 200 + 100 + 200 = 1350.
    EXPECT_EQ(made, 1350);
    EXPECT_EQ(pool.transform().childCount(), 1350);
    // Collecting addresses catches a cube stacked twice, which the counts alone would miss.
    std::set<const Cube*> distinct;
    for (const auto& entry : pool.cubeStack) {
        const Cube* cube = entry.get();
        ASSERT_NE(cube, nullptr);
        distinct.insert(cube);
        EXPECT_EQ(cube->transform().parent(), &pool.transform());
        EXPECT_TRUE(testsupport::Near(cube->transform().position(), Cube::kParkPosition, 1e-3f));
    }
    EXPECT_EQ(distinct.size(), 1350u);
}

TEST_F(CubePoolTest, AParkedCubeDrawsNothingUntilAModelTakesIt) {
    pool.CreateCube(3);
    // The baseline is taken while the three cubes are parked, so the later counts show the effect
    // of a single cube.
    const std::size_t drawingWithThePool = scene.world.frameWalkSize(engine::Component::kDrawWork);
    Cube* cube = pool.DePool();
    ASSERT_NE(cube, nullptr);
    ASSERT_NE(cube->meshRenderer, nullptr);
    EXPECT_FALSE(cube->meshRenderer->enabled()) << "parked cubes are left out of drawing's gather";

    cube->InitMesh(0, *cube);
    EXPECT_TRUE(cube->meshRenderer->enabled()) << "a model build shows the cube";
    EXPECT_EQ(scene.world.frameWalkSize(engine::Component::kDrawWork), drawingWithThePool + 1);

    // This is the cube's own DePool, which parks it; the pool's DePool above hands a cube out.
    cube->DePool();
    EXPECT_FALSE(cube->meshRenderer->enabled()) << "a recycled cube is parked again";
    EXPECT_EQ(scene.world.frameWalkSize(engine::Component::kDrawWork), drawingWithThePool);
}

// Takes as many cubes as the layout of entry 0 has positions. A cube made by an empty pool has no
// parent, so the parent check inside the loop fails as soon as the batches run short.
TEST_F(CubePoolTest, ShippedLayoutIsBuiltFromTheLoadingBatchesAlone) {
    DBManager manager;
    manager.LoadSpliteJson();
    manager.RequestSpliteModelPositionJson();
    const std::size_t needed = GameDataUtils::_cubePositionJsonDic.at(0).data.size();
    for (const int batch : kLoadingBatches) pool.CreateCube(batch);

    auto& model = scene.world.CreateGameObject("Splite_0");
    for (std::size_t i = 0; i < needed; ++i) {
        Cube* cube = pool.DePool();
        ASSERT_NE(cube, nullptr);
        ASSERT_EQ(cube->transform().parent(), &pool.transform()) << "cube " << i << " had to be made during play";
        // Moves the cube to the model, as a build would, so it no longer counts among the pool's
        // children.
        cube->transform().SetParent(&model.transform(), false);
    }
    // The subtraction is unsigned, but a layout needing more than 1350 cubes would already have
    // stopped at the ASSERT in the loop.
    EXPECT_EQ(pool.pooledCount(), static_cast<int>(1350 - needed));
}

TEST_F(CubePoolTest, DePoolHandsOutTheLastCubeMadeFirst) {
    pool.CreateCube(3);
    // The end of cubeStack is its top. With three cubes made, the third is handed out and two
    // remain.
    const Cube* top = pool.cubeStack.back().get();
    EXPECT_EQ(pool.DePool(), top);
    EXPECT_EQ(pool.pooledCount(), 2);
}

// The cube made on demand is not parked first: it has no parent, sits at the origin and is not
// added to the count.
TEST_F(CubePoolTest, EmptyPoolStillYieldsACubeWhereTheTemplatePutsIt) {
    Cube* cube = pool.DePool();
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(cube->transform().parent(), nullptr);
    EXPECT_TRUE(testsupport::Near(cube->transform().position(), Vector3(0, 0, 0), 1e-6f));
    EXPECT_EQ(pool.pooledCount(), 0);
}

// The destroyed cube's entry is still on top of the stack. DePool has to log it, drop it and go on
// to the next entry instead of returning a dead cube.
TEST_F(CubePoolTest, DestroyedPooledCubeIsPassedOver) {
    pool.CreateCube(2);
    Cube* bottom = pool.cubeStack.front().get();
    scene.world.DestroyImmediate(pool.cubeStack.back().get()->gameObject());
    engine::LogCapture log;
    EXPECT_EQ(pool.DePool(), bottom);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "destroyed"));
}

TEST_F(CubePoolTest, EnPoolParksACubeInPlayAndHandsItOutAgain) {
    pool.CreateCube(1);
    Cube* cube = pool.DePool();
    ASSERT_NE(cube, nullptr);
    // A cube in play: under the model, cut and falling.
    auto& model = scene.world.CreateGameObject("Splite_0");
    // The model is raised and the cube shifted and turned, so that a reset left out by EnPool
    // would show in the world position or angles.
    model.transform().SetPosition({0, 1, 0});
    cube->transform().SetParent(&model.transform(), false);
    cube->transform().SetLocalPosition({0.5f, 0.25f, 0});
    cube->transform().SetLocalEulerAngles({10, 20, 30});
    cube->InitMesh(0, *cube);
    cube->_rigidbody->SetUseGravity(true);
    cube->_rigidbody->SetConstraints(RigidbodyConstraints::None);

    pool.EnPool(*cube);
    EXPECT_EQ(cube->transform().parent(), &pool.transform());
    EXPECT_TRUE(testsupport::Near(cube->transform().position(), Cube::kParkPosition, 1e-3f));
    EXPECT_TRUE(testsupport::Near(cube->transform().eulerAngles(), Vector3(0, 0, 0), 1e-3f));
    EXPECT_FALSE(cube->_rigidbody->useGravity()) << "a parked cube must not fall away from the park";
    EXPECT_TRUE(HasAll(cube->_rigidbody->constraints(), RigidbodyConstraints::FreezeAll));
    EXPECT_FALSE(cube->_collider->enabled());
    EXPECT_TRUE(cube->isRecycled);
    EXPECT_TRUE(cube->gameObject().activeSelf()) << "a model build takes cubes as they are";
    // The pool was empty before EnPool, so getting this cube proves that it was stacked again and
    // not replaced by a new one.
    EXPECT_EQ(pool.DePool(), cube);
}

// Without a template both ways of making a cube have to fail quietly: CreateCube adds nothing, and
// DePool returns null, which callers must be ready for.
TEST_F(CubePoolTest, PoolWithoutTemplateMakesNothingAndSaysSo) {
    pool.cubePre.reset();
    engine::LogCapture log;
    pool.CreateCube(5);
    EXPECT_EQ(pool.DePool(), nullptr);
    EXPECT_EQ(pool.pooledCount(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no cube template"));
}

TEST_F(CubePoolTest, SceneSetsTheTemplateByPathAndThePoolRegistersItself) {
    // The fixture's pool registered itself on creation. The pool built from the template below
    // then takes its place, as the latest one wins.
    EXPECT_EQ(CubePool::_instance, &pool);
    const auto tree = engine::Json::parse(R"({"name": "CubePool", "components": [
        {"type": "CubePool", "cubePre": "Prefabs/SpliteController/Cube"}]})");
    const auto poolTemplate = engine::Template::FromJson(tree, "test/CubePool");
    ASSERT_NE(poolTemplate, nullptr);
    auto& copy = poolTemplate->Instantiate(scene.world);
    auto* scenePool = copy.GetComponent<CubePool>();
    ASSERT_NE(scenePool, nullptr);
    EXPECT_EQ(CubePool::_instance, scenePool);
    // The path given in the JSON leads to the same template that the fixture loaded, not to a
    // second copy.
    EXPECT_EQ(scenePool->cubePre, pool.cubePre);
    scene.world.DestroyImmediate(copy);
    // Destroying the registered pool clears _instance; it does not go back to the fixture's pool,
    // although that one is still alive.
    EXPECT_EQ(CubePool::_instance, nullptr);
}

}  // namespace

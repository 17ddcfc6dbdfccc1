// DBManager's loads of the model assets: layout 0, its meshes and the material of each model.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <set>
#include <thread>

#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "data/DBManager.h"
#include "data/GameDataUtils.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/LogCapture.h"
#include "engine/Material.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "data/CuttingState.h"

namespace {

using engine::LogLevel;
using J = nlohmann::ordered_json;

// Resource paths are relative to the content root and carry no ".json"; the tests add the
// extension only when they touch the file on disk.
const std::filesystem::path kMeshFolder = "Prefabs/SpliteController/SpliteModelMesh/Splite_0";
const std::filesystem::path kMaterialFolder = "Prefabs/SpliteController/SpliteModelMaterials/Materials";

// The component the background material load runs on (the data manager's owner in the game).
struct LoadHost final : engine::ComponentT<LoadHost> {};

// Member order matters here. The manager is built after the data folder, and the world is
// destroyed before the manager, so a background load still running at the end of a test is dropped
// while its manager exists.
class DBManagerModelAssetsTest : public ::testing::Test {
protected:
    // Replaces the model table with the given number of rows, gives each row a material file, and
    // loads the table into GameDataUtils. The materials themselves stay unloaded.
    void WriteModels(int rows) {
        J table = J::array();
        for (int i = 0; i < rows; ++i) {
            table.push_back({{"ID", i}, {"TotalLayer", 2}, {"Scale", 1.0}, {"ScaleDir", 1}});
            testsupport::WriteJson(data.ContentRoot() / kMaterialFolder / ("Splite_" + std::to_string(i) + ".json"),
                                   J{{"shader", "Standard"}, {"color", "00FF00"}});
        }
        testsupport::WriteJson(data.Configs() / "SpliteModelJson.json", table);
        manager.LoadSpliteJson();
    }

    // Changes layout 0 on disk only; a test must call RequestSpliteModelPositionJson afterwards to
    // see it. Cubes get a mesh ID and layer 0, but no placement.
    void WriteLayout(const std::vector<int>& meshIDs) {
        J cubes = J::array();
        for (const int id : meshIDs) cubes.push_back({{"meshID", id}, {"layer", 0}});
        testsupport::WriteJson(data.Configs() / "SpliteModelPositionJson" / "Splite_0.json", J{{"data", cubes}});
    }

    // The background loads one by one until a request starts nothing more; the model indices in load order.
    std::vector<int> LoadInTheBackground(int requests) {
        std::vector<int> order;
        for (int i = 0; i < requests; ++i) {
            // Comparing the keys before and after each request shows which model it loaded. A
            // request that starts nothing adds no key, so asking more often than there are models
            // is harmless.
            const std::set<int> before = Keys();
            manager.LoadSpliteModelMaterialsAsync(host);
            RunFramesWhileLoading();
            for (const int key : Keys()) {
                if (before.count(key) == 0) order.push_back(key);
            }
        }
        return order;
    }

    void RunFramesWhileLoading() {
        // Bounded by real time (about 10 s), since the worker thread reads at the machine's pace.
        for (int frame = 0; frame < 10000 && manager.isLoading_Materials; ++frame) {
            world.RunFrame();
            if (manager.isLoading_Materials) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A failed ASSERT leaves only this helper. The calling test carries on with the failure
        // recorded.
        ASSERT_FALSE(manager.isLoading_Materials) << "the background load did not finish";
    }

    // Collects the indices in ascending order. A model whose material was missing counts as well,
    // since its key is stored with a null value.
    static std::set<int> Keys() {
        std::set<int> keys;
        for (const auto& [key, material] : GameDataUtils::_spliteModelMaterials) keys.insert(key);
        return keys;
    }

    testsupport::GameDataFixture data;
    DBManager manager;
    engine::World world;
    // The world owns this component, so the reference is dead once a test destroys its game
    // object.
    LoadHost& host = world.CreateGameObject("SDKSupervisorDemo").AddComponent<LoadHost>();
};

// ---- layout ----

TEST_F(DBManagerModelAssetsTest, LayoutKeepsTheCubesInFileOrderWithTheirPlacement) {
    manager.RequestSpliteModelPositionJson();
    const auto& cubes = GameDataUtils::_cubePositionJsonDic.at(0).data;
    ASSERT_EQ(cubes.size(), 9u);
    // The middle cube is checked, not the first, so an index that is off by one shows. Its x of
    // 0.25 and y of 0.375 differ, so swapped axes show too.
    EXPECT_EQ(cubes[4].meshID, 4);
    EXPECT_EQ(cubes[4].layer, 1);
    EXPECT_FLOAT_EQ(cubes[4].brickPos.x, 0.25f);
    EXPECT_FLOAT_EQ(cubes[4].brickPos.y, 0.375f);
    EXPECT_FLOAT_EQ(cubes[4].brickScale.z, 0.25f);
    // The flag is already clear when the call returns: the layout is loaded within the call,
    // without running any frame.
    EXPECT_FALSE(manager.isLoading_Position);
}

TEST_F(DBManagerModelAssetsTest, MissingLayoutIsReportedAndLeavesTheStoreEmpty) {
    std::filesystem::remove(data.Configs() / "SpliteModelPositionJson" / "Splite_0.json");
    engine::LogCapture log;
    manager.RequestSpliteModelPositionJson();
    // No entry for layout 0 may appear on failure, because the mesh load relies on its absence to
    // refuse, as a later test shows.
    EXPECT_TRUE(GameDataUtils::_cubePositionJsonDic.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Configs/SpliteModelPositionJson/Splite_0"));
    EXPECT_FALSE(manager.isLoading_Position);
}

// ---- meshes ----

TEST_F(DBManagerModelAssetsTest, EveryCubeGetsTheMeshOfItsID) {
    manager.RequestSpliteModelPositionJson();
    // Must follow the layout request, since the mesh IDs are taken from the layout's cubes.
    manager.LoadSpliteModelMesh();
    const auto& meshes = GameDataUtils::_cubeMeshDic.at(0);
    ASSERT_EQ(meshes.size(), 9u);
    for (const auto& [id, mesh] : meshes) {
        ASSERT_NE(mesh, nullptr) << id;
        EXPECT_EQ(mesh->vertexCount(), 24) << id;
    }
}

TEST_F(DBManagerModelAssetsTest, RepeatedMeshIDLogsOncePerRepeatAndKeepsTheFirstMesh) {
    // ID 0 stands at positions 0, 2 and 4, so there are two repeats and two log lines. The
    // distinct IDs 0, 1 and 2 leave three meshes.
    WriteLayout({0, 1, 0, 2, 0});
    manager.RequestSpliteModelPositionJson();
    engine::LogCapture log;
    manager.LoadSpliteModelMesh();
    EXPECT_EQ(log.Count(LogLevel::Error, "重复meshID：0"), 2u);
    // The same count without the ID shows that neither 1 nor 2 was logged as a repeat.
    EXPECT_EQ(log.Count(LogLevel::Error, "重复meshID："), 2u);
    const auto& meshes = GameDataUtils::_cubeMeshDic.at(0);
    EXPECT_EQ(meshes.size(), 3u);
    // Compares pointers: loading the same path again yields the cached mesh, so equality shows
    // which file the entry came from.
    EXPECT_EQ(meshes.at(0), engine::Resources::Load<engine::Mesh>((kMeshFolder / "mesh0").string()));
    EXPECT_EQ(GameDataUtils::_cubePositionJsonDic.at(0).data.size(), 5u) << "the layout keeps every cube";
}

TEST_F(DBManagerModelAssetsTest, MissingMeshLogsItsIDAndTheCubeGoesWithoutAMesh) {
    WriteLayout({0, 41, 1});
    manager.RequestSpliteModelPositionJson();
    engine::LogCapture log;
    manager.LoadSpliteModelMesh();
    EXPECT_EQ(log.Count(LogLevel::Error, "meshID错误:41"), 1u);
    // Counting the message without the ID shows that the two meshes that exist were not reported.
    EXPECT_EQ(log.Count(LogLevel::Error, "meshID错误:"), 1u);
    const auto& meshes = GameDataUtils::_cubeMeshDic.at(0);
    // The entry exists but is null. Code that reads this map has to test the pointer, as finding
    // the key does not prove there is a mesh.
    ASSERT_EQ(meshes.count(41), 1u);
    EXPECT_EQ(meshes.at(41), nullptr);
    EXPECT_NE(meshes.at(1), nullptr);
}

TEST_F(DBManagerModelAssetsTest, MeshesLoadOnceAndNotBeforeTheLayout) {
    engine::LogCapture log;
    // Called too early on purpose: it must log and leave the map untouched, so that the proper
    // call below can still load.
    manager.LoadSpliteModelMesh();
    EXPECT_TRUE(GameDataUtils::_cubeMeshDic.empty()) << "an empty mesh map would count as loaded";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "layout 0"));

    manager.RequestSpliteModelPositionJson();
    manager.LoadSpliteModelMesh();
    const auto first = GameDataUtils::_cubeMeshDic.at(0).at(0);
    // The layout now has one cube with ID 7, yet the map keeps its nine meshes and the same first
    // pointer. Once filled, it is not rebuilt when the layout is requested again.
    WriteLayout({7});
    manager.RequestSpliteModelPositionJson();
    manager.LoadSpliteModelMesh();
    EXPECT_EQ(GameDataUtils::_cubeMeshDic.at(0).size(), 9u);
    EXPECT_EQ(GameDataUtils::_cubeMeshDic.at(0).at(0), first);
    EXPECT_FALSE(manager.isLoading_Mesh);
}

// ---- materials ----

struct MaterialOrderCase {
    const char* name;
    int models;
    int currentModel;                // saved CuttingState::spliteModelID
    std::vector<int> duringLoading;  // the loads at 80 % and 90 %
    // What is left after the two loads above, one model per background request.
    std::vector<int> inTheBackground;
};

void PrintTo(const MaterialOrderCase& order, std::ostream* out) { *out << order.name; }

// Uses WithParamInterface because the fixture already derives from Test; TestWithParam would bring
// in a second Test base.
class MaterialOrderTest : public DBManagerModelAssetsTest, public ::testing::WithParamInterface<MaterialOrderCase> {};

TEST_P(MaterialOrderTest, CurrentModelFirstThenTheRestInIndexOrderThenNothing) {
    const MaterialOrderCase& order = GetParam();
    WriteModels(order.models);
    // Has to be set before the first load, which picks its starting model from it. With 3 of five
    // models, the calls load 3 and then 4, and the background goes round to 0, 1 and 2.
    CuttingState::spliteModelID = order.currentModel;

    std::vector<int> loaded;
    for (int percent : {80, 90}) {
        const std::set<int> before = Keys();
        manager.LoadSpliteModelMaterials();
        for (const int key : Keys()) {
            if (before.count(key) == 0) loaded.push_back(key);
        }
        // These loads finish within the call, so no frame has to run between them.
        EXPECT_FALSE(manager.isLoading_Materials) << percent;
    }
    EXPECT_EQ(loaded, order.duringLoading);

    // Asks for more than is left: with five models, two are loaded and three remain, so the last
    // five of the eight requests must start nothing.
    EXPECT_EQ(LoadInTheBackground(order.models + 3), order.inTheBackground);
    EXPECT_EQ(static_cast<int>(GameDataUtils::_spliteModelMaterials.size()), order.models);
    for (const auto& [index, material] : GameDataUtils::_spliteModelMaterials) {
        ASSERT_NE(material, nullptr) << index;
        EXPECT_EQ(material->name(), "Splite_" + std::to_string(index));
    }

    // With each material present, the index rests on a loaded model. Neither the flag nor the
    // index may change on a further request, however often it comes.
    const int parkedIndex = manager.spliteModelIndex_Materials;
    manager.LoadSpliteModelMaterialsAsync(host);
    EXPECT_FALSE(manager.isLoading_Materials) << "a request for a present material starts nothing";
    EXPECT_EQ(manager.spliteModelIndex_Materials, parkedIndex) << "and does not move on";
}

// LastOfFive shows the wrap-around: after model 4 comes model 0. In SingleRow the load at 90 %
// finds model 0 already present and adds nothing.
const MaterialOrderCase kMaterialOrders[] = {
    {"ThirdOfFive", 5, 3, {3, 4}, {0, 1, 2}},
    {"LastOfFive", 5, 4, {4, 0}, {1, 2, 3}},
    {"FirstOfFive", 5, 0, {0, 1}, {2, 3, 4}},
    // An old save may name a model past the table's end; the cutting game cuts model 0 then.
    {"PastTheEndOfFive", 5, 5, {0, 1}, {2, 3, 4}},
    {"SingleRow", 1, 0, {0}, {}},
};

INSTANTIATE_TEST_SUITE_P(Models, MaterialOrderTest, ::testing::ValuesIn(kMaterialOrders),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DBManagerModelAssetsTest, SingleRowTableLeavesTheStoreUnchangedAtNinetyPercent) {
    WriteModels(1);
    manager.LoadSpliteModelMaterials();
    const auto atEighty = GameDataUtils::_spliteModelMaterials.at(0);
    ASSERT_NE(atEighty, nullptr);
    engine::Resources::UnloadAll();  // a second load would now make a new material
    // Without the unload before it, a needless second load would return the cached object and the
    // pointer comparison below could not reveal it.
    manager.LoadSpliteModelMaterials();
    EXPECT_EQ(GameDataUtils::_spliteModelMaterials.size(), 1u);
    EXPECT_EQ(GameDataUtils::_spliteModelMaterials.at(0), atEighty);
    EXPECT_EQ(manager.spliteModelIndex_Materials, 0);
}

TEST_F(DBManagerModelAssetsTest, RequestsWhileABackgroundLoadRunsAreDropped) {
    WriteModels(3);
    // No frame has run yet, so the load is pending and its flag is set for the two requests that
    // follow.
    manager.LoadSpliteModelMaterialsAsync(host);
    ASSERT_TRUE(manager.isLoading_Materials);
    manager.LoadSpliteModelMaterials();
    manager.LoadSpliteModelMaterialsAsync(host);
    EXPECT_TRUE(GameDataUtils::_spliteModelMaterials.empty());
    // Only the first request's routine exists; the dropped one did not queue a second.
    EXPECT_EQ(world.runningRoutineCount(), 1u);
    RunFramesWhileLoading();
    EXPECT_EQ(Keys(), (std::set<int>{0}));
    // The index moves on once, from 0 to 1, for the one load that was carried out.
    EXPECT_EQ(manager.spliteModelIndex_Materials, 1);
}

TEST_F(DBManagerModelAssetsTest, BackgroundLoadDroppedWithItsOwnerCanBeRequestedAgain) {
    WriteModels(3);
    manager.LoadSpliteModelMaterialsAsync(host);
    ASSERT_TRUE(manager.isLoading_Materials);
    // Destroys the component the load runs on, and with it the routine. From here on "host" must
    // not be used, so the test adds a new one.
    world.DestroyImmediate(host.gameObject());
    EXPECT_FALSE(manager.isLoading_Materials) << "a stopped load must not block every later one";
    // The index has not moved, so the next request begins with model 0 again and skips nothing.
    EXPECT_EQ(manager.spliteModelIndex_Materials, 0);

    LoadHost& next = world.CreateGameObject("next").AddComponent<LoadHost>();
    manager.LoadSpliteModelMaterialsAsync(next);
    RunFramesWhileLoading();
    EXPECT_EQ(Keys(), (std::set<int>{0}));
}

TEST_F(DBManagerModelAssetsTest, BackgroundLoadOutlivingItsManagerTouchesNothing) {
    WriteModels(3);
    {
        // The manager dies at the end of this block while its load still runs on the host, which
        // lives on in the world.
        DBManager shortLived;
        shortLived.LoadSpliteModelMaterialsAsync(host);
    }
    // Watches the routine count, not a loading flag: the fixture's own manager started nothing, so
    // RunFramesWhileLoading would return at once.
    for (int frame = 0; frame < 500 && world.runningRoutineCount() > 0; ++frame) {
        world.RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(world.runningRoutineCount(), 0u);
    EXPECT_TRUE(GameDataUtils::_spliteModelMaterials.empty());
}

TEST_F(DBManagerModelAssetsTest, MissingMaterialIsLoggedStoredAsNoneAndNotRetried) {
    WriteModels(2);
    std::filesystem::remove(data.ContentRoot() / kMaterialFolder / "Splite_1.json");
    // Loads model 0 first, so that the background request below comes to model 1, whose file is
    // gone.
    manager.LoadSpliteModelMaterials();
    engine::LogCapture log;
    manager.LoadSpliteModelMaterialsAsync(host);
    RunFramesWhileLoading();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "material of model 1"));
    ASSERT_EQ(GameDataUtils::_spliteModelMaterials.count(1), 1u);
    EXPECT_EQ(GameDataUtils::_spliteModelMaterials.at(1), nullptr);
    // The null entry counts as present. Without that rule the start-up would ask for the missing
    // file again with each request.
    manager.LoadSpliteModelMaterialsAsync(host);
    EXPECT_FALSE(manager.isLoading_Materials);
}

// ---- the shipped model ----

class ShippedModelAssetsTest : public ::testing::Test {
protected:
    // The old root is saved before SetRoot replaces it. GameDataUtils is shared by all tests in
    // the process, so it is cleared here and again on the way out.
    ShippedModelAssetsTest() : previousRoot_(engine::Resources::Root()) {
        GameDataUtils::ResetToFirstUse();
        CuttingState::spliteModelID = 0;
        engine::Resources::SetRoot(GIFTCARVER_CONTENT_DIR);
    }
    ~ShippedModelAssetsTest() override {
        engine::Resources::SetRoot(previousRoot_);
        GameDataUtils::ResetToFirstUse();
    }

    DBManager manager;
    std::filesystem::path previousRoot_;
};

TEST_F(ShippedModelAssetsTest, LayoutMeshesAndMaterialsLoadWithoutAnError) {
    engine::LogCapture log;
    manager.LoadSpliteJson();
    manager.RequestSpliteModelPositionJson();
    manager.LoadSpliteModelMesh();
    // Each call loads one model, so it takes as many calls as the table has rows.
    for (std::size_t i = 0; i < GameDataUtils::_spliteModelJson.size(); ++i) manager.LoadSpliteModelMaterials();
    for (const auto& record : log.Records()) EXPECT_NE(record.level, LogLevel::Error) << record.message;

    ASSERT_EQ(GameDataUtils::_spliteModelMaterials.size(), 5u);
    std::set<std::string> colours;
    for (const auto& [index, material] : GameDataUtils::_spliteModelMaterials) {
        ASSERT_NE(material, nullptr) << index;
        EXPECT_EQ(material->shaderName(), "Standard");
        const engine::Color c = material->color();
        // Colours are compared as text with six decimals and without alpha, so models that differ
        // only in alpha would count as the same.
        colours.insert(std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b));
    }
    EXPECT_EQ(colours.size(), 5u) << "every model has a colour of its own";
}

TEST_F(ShippedModelAssetsTest, LayoutRunsFromTheBaseUpThroughSixCuttableLayersWithinThePool) {
    manager.RequestSpliteModelPositionJson();
    manager.LoadSpliteModelMesh();
    const auto& cubes = GameDataUtils::_cubePositionJsonDic.at(0).data;
    ASSERT_FALSE(cubes.empty());
    EXPECT_LE(cubes.size(), 1350u) << "the cube pool holds 1350";
    EXPECT_EQ(cubes.front().layer, 0);
    // One counter for the base, layer 0, and one for each of the layers 1 to 6.
    std::vector<int> perLayer(7, 0);
    int previous = 0;
    for (std::size_t i = 0; i < cubes.size(); ++i) {
        const int layer = cubes[i].layer;
        // Cubes must be sorted by layer without a gap: 0, 0, 1, 1, 2 passes, while 0, 2 or 1, 0
        // fails. Since the last cube must be on layer 6, each layer from 0 to 6 has at least one
        // cube.
        ASSERT_TRUE(layer == previous || layer == previous + 1) << "cube " << i << " on layer " << layer;
        // Also keeps the index into perLayer within its seven entries.
        ASSERT_LT(layer, 7) << "cube " << i;
        ++perLayer[static_cast<std::size_t>(layer)];
        previous = layer;
    }
    EXPECT_EQ(previous, 6);
    EXPECT_GT(perLayer[1], 2) << "layer 1 ends with two cubes left, so it needs more";
    // The mesh map is keyed by ID, so a repeated ID would leave it smaller than the cube list.
    EXPECT_EQ(GameDataUtils::_cubeMeshDic.at(0).size(), cubes.size()) << "every cube has a mesh of its own";
}

TEST_F(ShippedModelAssetsTest, CubeMeshesFaceOutwards) {
    manager.RequestSpliteModelPositionJson();
    manager.LoadSpliteModelMesh();
    for (const auto& [id, mesh] : GameDataUtils::_cubeMeshDic.at(0)) {
        ASSERT_NE(mesh, nullptr) << id;
        // Checked first because the loop uses one index for both lists.
        ASSERT_EQ(mesh->normals().size(), mesh->vertices().size()) << id;
        for (std::size_t v = 0; v < mesh->vertices().size(); ++v) {
            // Positions are measured from the mesh's own origin, so an outward normal points the
            // same way as its vertex. For the corner (0.5, 0.5, 0.5), the normal (1, 0, 0) gives
            // 0.5; turned inwards it gives -0.5.
            ASSERT_GT(engine::Vector3::Dot(mesh->normals()[v], mesh->vertices()[v]), 0.0f) << "mesh " << id;
        }
    }
}

TEST_F(ShippedModelAssetsTest, EveryGiftWaitsInsideTheModelBelowItsTopLayer) {
    manager.LoadGiftData();
    manager.RequestSpliteModelPositionJson();
    manager.LoadSpliteModelMesh();
    const auto& meshes = GameDataUtils::_cubeMeshDic.at(0);
    float top = 0.0f;
    float halfWidth = 0.0f;
    for (const BuildData& cube : GameDataUtils::_cubePositionJsonDic.at(0).data) {
        // Extents are half sizes, so adding them to the cube's position gives its outer edge. An
        // extent of 0.5 scaled by 0.25 is 0.125; at a height of 0.375 the cube ends at 0.5.
        const engine::Vector3 half = engine::Vector3::Scale(meshes.at(cube.meshID)->bounds().extents, cube.brickScale);
        top = std::max(top, cube.brickPos.y + half.y);
        // The width is taken from layer 1 alone and as a distance from x = 0, which is why it is
        // doubled below.
        if (cube.layer == 1) halfWidth = std::max(halfWidth, std::abs(cube.brickPos.x) + half.x);
    }
    EXPECT_GE(2 * halfWidth, 2.0f) << "the model stands 2 to 3 units wide";
    EXPECT_LE(2 * halfWidth, 3.0f);
    // An empty gift list would let the loop pass without checking anything.
    ASSERT_FALSE(GameDataUtils::_GiftData.empty());
    for (const auto& [name, gift] : GameDataUtils::_GiftData) {
        EXPECT_LT(gift.cuttingPos.y, top) << name;
        EXPECT_LT(std::abs(gift.cuttingPos.x), halfWidth) << name;
        // With a model top of 2, for example, the gift has to end up higher than 2.3.
        EXPECT_GT(gift.afterCuttingShowPos.y, top * 1.15f) << name << " rises clear of the largest model";
    }
}

}  // namespace

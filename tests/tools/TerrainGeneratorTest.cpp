/*
 * Checks the hill mesh that TerrainGenerator builds under a path, the point lists PathCreator
 * accepts, the hills in the loading scene, and the way WaveGenerator lengthens and shortens a
 * path. In the direct tests CreatePathPoint samples the path into the terrain's points, then
 * UpdateBrod or Generator turns those into columns, each with a foot at y 0 and a top at the
 * point's height. The scene test gets its meshes from templates and one world frame. The wave test
 * watches only the path's points and segments.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "StripMeshArea.h"
#include "engine/GameObject.h"
#include "engine/JsonText.h"
#include "engine/LogCapture.h"
#include "engine/MeshRenderer.h"
#include "engine/Template.h"
#include "engine/TextFile.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "tools/PathCreator.h"
#include "tools/TerrainGenerator.h"
#include "tools/ToolsRegistration.h"
#include "tools/WaveGenerator.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// The path and the hill are separate objects and nothing here hands one to the other, so the
// terrain has to find the PathCreator itself. TerrainEnable is called once both exist.
class TerrainGeneratorTest : public ::testing::Test {
protected:
    TerrainGeneratorTest() {
        engine::GameObject& pathObject = world.CreateGameObject("Path");
        creator = &pathObject.AddComponent<PathCreator>();
        engine::GameObject& hill = world.CreateGameObject("Hill");
        hill.AddComponent<engine::MeshRenderer>();
        terrain = &hill.AddComponent<TerrainGenerator>();
        terrain->TerrainEnable();
    }

    engine::World world;
    PathCreator* creator = nullptr;
    TerrainGenerator* terrain = nullptr;
};

TEST_F(TerrainGeneratorTest, AFlatHillFillsTheAreaUnderItWithColumnsInOrder) {
    // With each control point at y 1 the curve is a level line, so the area under it is simply its
    // width.
    creator->Path().SvaePath({{-2, 1}, {-0.7f, 1}, {0.7f, 1}, {2, 1}});
    const std::vector<Vector2> points = terrain->CreatePathPoint();
    ASSERT_GE(points.size(), 5u);
    terrain->UpdateBrod();

    const std::vector<Vector3>& vertices = terrain->_Mesh()->vertices();
    ASSERT_EQ(vertices.size(), 2 * points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(vertices[2 * i], Vector3(points[i].x, 0, 0)) << "the foot of column " << i;
        EXPECT_EQ(vertices[2 * i + 1], Vector3(points[i].x, points[i].y, 0)) << "the top of column " << i;
    }
    const auto& triangles = terrain->triangles;
    ASSERT_EQ(triangles.size(), 6 * (points.size() - 1));
    const striptest::FrontArea front = striptest::FrontFacingArea(vertices, triangles);
    EXPECT_EQ(front.backFacing, 0) << "every triangle winds the same way";
    EXPECT_NEAR(front.area, points.back().x - points.front().x, 1e-4f) << "width × height 1";
    EXPECT_EQ(terrain->GetComponent<engine::MeshRenderer>()->mesh(), terrain->_Mesh());
    EXPECT_FLOAT_EQ(terrain->_uv.front().y, 0.0f);
    EXPECT_FLOAT_EQ(terrain->_uv.back().y, 1.0f);
}

TEST_F(TerrainGeneratorTest, BuildingTwiceGivesTheSameMesh) {
    creator->Path().AddSegment({3, 2});
    terrain->CreatePathPoint();
    terrain->Generator();
    // Copies, because the second Generator call writes to the same members. Vectors that were
    // appended to instead of rebuilt would come out twice as long.
    const std::vector<Vector3> first = terrain->vertices;
    const auto firstTriangles = terrain->triangles;
    terrain->Generator();
    EXPECT_EQ(terrain->vertices, first);
    EXPECT_EQ(terrain->triangles, firstTriangles);
}

TEST_F(TerrainGeneratorTest, OnePointGivesAColumnWithoutTriangles) {
    // Sets the points directly, without sampling a path. The row is the column's index over the
    // number of gaps, which for one column is 0 / 0.
    terrain->points = {{1, 2}};
    terrain->Generator();
    EXPECT_EQ(terrain->vertices.size(), 2u);
    EXPECT_TRUE(terrain->triangles.empty());
    EXPECT_TRUE(std::isnan(terrain->_uv[0].y)) << "|0 / 0| is no number: a hill needs two points";
}

TEST_F(TerrainGeneratorTest, AScenesPathTakesOnlyAnOpenPathOfFinitePoints) {
    const std::vector<Vector2> before = creator->Path()._points();
    const float infinite = std::numeric_limits<float>::infinity();
    // An open path of cubic segments has 3n + 1 points, with n at least 1: 4, 7 and so on. None,
    // two and five points break that; the last list has the right count but an infinite
    // coordinate.
    const std::vector<std::vector<Vector2>> refused = {
        {}, {{0, 0}, {1, 1}}, {{0, 0}, {1, 1}, {2, 1}, {3, 0}, {4, 0}}, {{0, 0}, {1, infinite}, {2, 1}, {3, 0}}};
    for (const std::vector<Vector2>& points : refused) {
        // A new capture for each list, so an earlier error can't stand in for this one.
        engine::LogCapture log;
        creator->SetPoints(points);
        EXPECT_EQ(creator->Path()._points(), before) << points.size() << " points";
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the path stays as it was")) << points.size() << " points";
    }
    const std::vector<Vector2> hill = {{0, 0}, {1, 2}, {2, 2}, {3, 1}, {4, 0}, {5, 0}, {6, 1}};
    creator->SetPoints(hill);
    EXPECT_EQ(creator->Path()._points(), hill);
    EXPECT_EQ(creator->Path().NumSegments(), 2);
}

// The loading screen's hills as the shipped scene places them: each builds itself as it starts and
// together they fill the bottom of the portrait frame (the camera shows 54 units either side of its
// middle and 96 below it) from side to side, below the title.
TEST(ShippedLoadingHillsTest, TheHillsFillTheBottomOfTheLoadingScreenFromSideToSide) {
    RegisterToolsComponents();
    const engine::TextFile file = engine::TextFile::Read(std::string(GIFTCARVER_CONTENT_DIR) + "/Scenes/Loading.json");
    ASSERT_TRUE(file.ok());
    const std::optional<engine::Json> scene = engine::ParseJson(file.text());
    ASSERT_TRUE(scene.has_value());
    engine::World world;
    std::vector<engine::GameObject*> hills;
    // All three are instantiated before the frame runs; only those with a TerrainGenerator are
    // kept for measuring, which must leave two.
    for (const char* name : {"HillPath", "HillFar", "HillNear"}) {
        const auto object = std::find_if(scene->begin(), scene->end(),
                                         [name](const engine::Json& entry) { return entry.value("name", "") == name; });
        ASSERT_NE(object, scene->end()) << name;
        const auto made = engine::Template::FromJson(*object, std::string("Scenes/Loading/") + name);
        ASSERT_NE(made, nullptr) << name;
        engine::GameObject& copy = made->Instantiate(world);
        if (copy.GetComponent<TerrainGenerator>() != nullptr) hills.push_back(&copy);
    }
    world.RunFrame();

    ASSERT_EQ(hills.size(), 2u);
    constexpr float kHalfWidth = 54.0f, kBottom = -96.0f, kTitleBottom = -10.0f;
    for (const engine::GameObject* hill : hills) {
        SCOPED_TRACE(hill->name());
        const auto& mesh = hill->GetComponent<engine::MeshRenderer>()->mesh();
        ASSERT_NE(mesh, nullptr);
        EXPECT_GT(mesh->triangles().size(), 6u * 40u) << "a smooth curve";
        const engine::Transform& at = hill->transform();
        // Each bound starts at the infinity that its first vertex replaces. A mesh without
        // vertices would leave left at +infinity and right at -infinity and fail the checks below.
        float left = std::numeric_limits<float>::infinity(), right = -left, top = -left, foot = left;
        for (const Vector3& vertex : mesh->vertices()) {
            // The limits are in scene units, so each vertex goes through the hill's transform
            // first.
            const Vector3 placed = at.TransformPoint(vertex);
            left = std::min(left, placed.x);
            right = std::max(right, placed.x);
            top = std::max(top, placed.y);
            foot = std::min(foot, placed.y);
        }
        EXPECT_LT(left, -kHalfWidth);
        EXPECT_GT(right, kHalfWidth);
        EXPECT_LT(foot, kBottom) << "no gap under the hill";
        EXPECT_LT(top, kTitleBottom) << "the title stays on the sky";
    }
}

TEST(WaveGeneratorTest, TheWaveGrowsAndIsTrimmedWhileThePathAllowsIt) {
    engine::World world;
    auto& creator = world.CreateGameObject("Path").AddComponent<PathCreator>();
    auto& wave = world.CreateGameObject("Wave").AddComponent<WaveGenerator>();
    wave.SpawnWave({3, 1}, Vector2{2.5f, 2});
    EXPECT_EQ(creator.Path().NumSegments(), 2);
    // Points 0 to 3 are the initial segment; the added one brings controls 4 and 5 and its end, 6.
    EXPECT_EQ(creator.Path()[5], Vector2(2.5f, 2)) << "the new segment's second control";
    wave.SpawnWaveOnlyAdd({5, 0});
    wave.SpawnWave({7, 1}, std::vector<Vector2>{{6.5f, 2}, {5.5f, -1}});
    EXPECT_EQ(creator.Path().NumSegments(), 4);
    wave.RemoveFirstPos();
    EXPECT_EQ(creator.Path().NumSegments(), 1) << "deleted while more than one segment was left";
    wave.RemovePointToReStart({{0, 0}, {1, 1}, {2, 1}, {3, 0}});
    // Four points in all: the list replaced the path instead of extending it.
    EXPECT_EQ(creator.Path().NumPoints(), 4);
}

}  // namespace

/*
 * Checks the strip mesh that RoadCreator lays along a path: two edge vertices for each point, a
 * quad between neighbours, and texture rows and repeats that follow the length. Some tests pass
 * points straight to CreateRoadMesh; another sets up the PathCreator on the same object and lets
 * UpdateRoad sample it, build the mesh and hand it to the renderer. The last one goes through a
 * JSON template and a world frame, with no direct call to build the road.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "StripMeshArea.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/JsonText.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Template.h"
#include "engine/World.h"
#include "tools/PathCreator.h"
#include "tools/RoadCreator.h"
#include "tools/ToolsRegistration.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Puts the path, the renderer and the road on one object, since UpdateRoad takes its path from the
// first and gives its mesh to the second. The world owns them, so the pointers are good only while
// it lives.
class RoadCreatorTest : public ::testing::Test {
protected:
    RoadCreatorTest() {
        engine::GameObject& object = world.CreateGameObject("Road");
        creator = &object.AddComponent<PathCreator>();
        renderer = &object.AddComponent<engine::MeshRenderer>();
        road = &object.AddComponent<RoadCreator>();
    }

    engine::World world;
    PathCreator* creator = nullptr;
    engine::MeshRenderer* renderer = nullptr;
    RoadCreator* road = nullptr;
};

TEST_F(RoadCreatorTest, AStraightRoadHasTwoEdgeVerticesAPointAndFrontFacingQuadsBetweenThem) {
    road->roadWidth = 2.0f;
    const std::vector<Vector2> points = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}};
    const auto mesh = road->CreateRoadMesh(points, false);

    const std::vector<Vector3>& vertices = mesh->vertices();
    ASSERT_EQ(vertices.size(), 10u);
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(vertices[2 * i], Vector3(points[i].x, 1, 0)) << "the left edge (+y) at point " << i;
        EXPECT_EQ(vertices[2 * i + 1], Vector3(points[i].x, -1, 0)) << "the right edge at point " << i;
    }
    const std::vector<std::uint32_t>& triangles = mesh->triangles();
    ASSERT_EQ(triangles.size(), 6u * 4u) << "two triangles between each pair of neighbours";
    // Left vertices are even and right ones odd, so the first quad has 0 and 1 at its start and 2
    // and 3 at its end. The order 0, 2, 1 runs left, next left, right, which is clockwise seen
    // from -z.
    EXPECT_EQ(std::vector<std::uint32_t>(triangles.begin(), triangles.begin() + 6),
              (std::vector<std::uint32_t>{0, 2, 1, 1, 2, 3}));
    const striptest::FrontArea front = striptest::FrontFacingArea(vertices, triangles);
    EXPECT_EQ(front.backFacing, 0) << "every triangle faces the camera in front of the strip";
    EXPECT_NEAR(front.area, 4.0f * 2.0f, 1e-4f) << "length × width";

    // v climbs from 0 at the start to 1 halfway and back to 0 at the end; u is 0 left, 1 right.
    const float expectedV[] = {0.0f, 0.5f, 1.0f, 0.5f, 0.0f};
    const std::vector<Vector2>& uv = mesh->uv();
    ASSERT_EQ(uv.size(), vertices.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(uv[2 * i], Vector2(0, expectedV[i])) << "point " << i;
        EXPECT_EQ(uv[2 * i + 1], Vector2(1, expectedV[i])) << "point " << i;
    }
}

TEST_F(RoadCreatorTest, ARoadKeepsItsWidthAcrossItsCurveAndAClosedOneJoinsItsEndToItsStart) {
    road->roadWidth = 0.6f;
    creator->Path().SvaePath({{-2, 0}, {-2, 2}, {2, 2}, {2, 0}});
    creator->Path().SetIsClosed(true);
    const std::vector<Vector2> points = creator->Path().CalculateEvenlySpacedPoints(0.25f);
    ASSERT_GE(points.size(), 10u);
    const auto mesh = road->CreateRoadMesh(points, true);

    const std::vector<Vector3>& vertices = mesh->vertices();
    ASSERT_EQ(vertices.size(), 2 * points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vector2 left(vertices[2 * i].x, vertices[2 * i].y), right(vertices[2 * i + 1].x, vertices[2 * i + 1].y);
        EXPECT_NEAR((left - points[i]).magnitude(), 0.3f, 1e-4f) << "point " << i;
        EXPECT_NEAR((right - points[i]).magnitude(), 0.3f, 1e-4f) << "point " << i;
        // The distances alone would also accept both edges on the same side; the midpoint shows
        // that they lie opposite each other.
        const Vector2 middle = (left + right) * 0.5f;
        EXPECT_NEAR((middle - points[i]).magnitude(), 0.0f, 1e-4f) << "the point is the road's middle, point " << i;
    }
    const std::vector<std::uint32_t>& triangles = mesh->triangles();
    ASSERT_EQ(triangles.size(), 6 * points.size()) << "one more quad from the last point back to the first";
    // Index of the last point's left vertex. The closing quad follows the usual order, with
    // vertices 0 and 1 as the next pair.
    const auto last = static_cast<std::uint32_t>(2 * (points.size() - 1));
    EXPECT_EQ(std::vector<std::uint32_t>(triangles.end() - 6, triangles.end()),
              (std::vector<std::uint32_t>{last, 0, last + 1, last + 1, 0, 1}));
    EXPECT_FLOAT_EQ(mesh->uv().front().y, mesh->uv().back().y) << "both ends read the same row: no seam";
}

// One point has no length to take a share of, so a row worked out as 0 / 0 would be NaN; the
// expected row is 0.
TEST_F(RoadCreatorTest, ALonePointGivesTwoVerticesNoTriangleAndNoUndefinedTextureRow) {
    const auto mesh = road->CreateRoadMesh({{1, 2}}, false);
    EXPECT_EQ(mesh->vertices().size(), 2u);
    EXPECT_TRUE(mesh->triangles().empty());
    EXPECT_EQ(mesh->uv().front(), Vector2(0, 0));
}

TEST_F(RoadCreatorTest, UpdatingGivesTheRendererTheRoadAndItsOwnMaterialATilingAlongItsLength) {
    // The renderer starts on a shared material. UpdateRoad must set the tiling on the renderer's
    // own one, or the change would show wherever the shared one is used.
    auto shared = std::make_shared<engine::Material>("Unlit/Texture");
    renderer->SetSharedMaterial(shared);
    creator->Path().SvaePath({{0, 0}, {10, 0}, {20, 0}, {30, 0}});
    road->SetSpacing(0.5f);
    road->UpdateRoad();

    ASSERT_NE(renderer->mesh(), nullptr);
    const std::size_t pointCount = renderer->mesh()->vertices().size() / 2;
    EXPECT_EQ(pointCount, creator->Path().CalculateEvenlySpacedPoints(0.5f).size());
    // 61 points 0.5 apart: 61 × 0.5 × 0.05 = 1.525, once for every 20 units of road.
    EXPECT_EQ(renderer->material().mainTextureScale(), Vector2(1, 2));
    EXPECT_EQ(shared->mainTextureScale(), Vector2(1, 1)) << "other roads of the same material keep theirs";
}

TEST_F(RoadCreatorTest, TheTextureRepeatsOnceEveryTwentyUnitsTimesTheTilingAndAtLeastOnce) {
    struct Case {
        float tiling, spacing;
        std::size_t points;
        int repeats;
    };
    // Repeats are points × spacing × tiling × 0.05, rounded, with 1 as the least: 30 × 0.5 × 2 ×
    // 0.05 = 1.5 gives 2, 1001 × 0.1 × 0.05 = 5.005 gives 5, and 5 × 0.05 = 0.25 would round to 0
    // but gives 1.
    const Case cases[] = {
        {1, 1, 100, 5}, {2, 0.5f, 30, 2}, {1, 0.1f, 1001, 5}, {1, 1, 5, 1}, {0.01f, 1, 100, 1}, {3, 1, 10, 2},
    };
    for (const Case& c : cases) {
        road->tiling = c.tiling;
        road->SetSpacing(c.spacing);
        EXPECT_EQ(road->TextureRepeats(c.points), c.repeats)
            << "tiling " << c.tiling << ", spacing " << c.spacing << ", " << c.points << " points";
    }
}

TEST_F(RoadCreatorTest, ATemplateRoadBuildsItselfWhenItStartsWithItsSpacingKeptInRange) {
    // Comes before the template is made, so that the component names in the JSON can be resolved.
    RegisterToolsComponents();
    const auto tree = engine::ParseJson(R"({"name": "Lane", "components": [
        {"type": "PathCreator"}, {"type": "MeshRenderer"},
        {"type": "RoadCreator", "spacing": 0.001, "roadWidth": 0.5, "tiling": 4, "autoUpdate": true}]})");
    ASSERT_TRUE(tree.has_value());
    const auto lane = engine::Template::FromJson(*tree, "Prefabs/Lane");
    ASSERT_NE(lane, nullptr);
    engine::GameObject& copy = lane->Instantiate(world);
    // The road builds its mesh when it starts, in this frame. The template gives no points, so the
    // PathCreator's initial path supplies them.
    world.RunFrame();

    const auto* built = copy.GetComponent<RoadCreator>();
    ASSERT_NE(built, nullptr);
    EXPECT_FLOAT_EQ(built->spacing, RoadCreator::kMinSpacing) << "a spacing below the range would flood the mesh";
    EXPECT_FLOAT_EQ(built->roadWidth, 0.5f);
    const auto* laneRenderer = copy.GetComponent<engine::MeshRenderer>();
    ASSERT_NE(laneRenderer->mesh(), nullptr);
    EXPECT_GT(laneRenderer->mesh()->triangles().size(), 0u);
}

}  // namespace

/*
 * Builds a flat hill mesh under a path's curve. Awake finds the path and adopts the renderer's
 * mesh; CreatePathPoint resamples the curve into `points`; Generator turns those into vertex,
 * triangle and UV buffers and hands them to the mesh. The buffers are members that each build
 * refills from empty.
 */
#include "tools/TerrainGenerator.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/World.h"
#include "tools/PathCreator.h"

void TerrainGenerator::Awake() {
    FindPath();
    if (const auto* renderer = GetComponent<engine::MeshRenderer>()) {
        // The cast lets Generator write into the very mesh the renderer holds, so no new SetMesh
        // is needed. A null mesh stays null until Generator makes one.
        mesh = std::const_pointer_cast<engine::Mesh>(renderer->mesh());
    }
}

void TerrainGenerator::Start() {
    if (!autoUpdate) return;
    // Must come before UpdateBrod, since Generator reads `points` and returns at once when they
    // are empty.
    CreatePathPoint();
    UpdateBrod();
}

void TerrainGenerator::FindPath() {
    for (const auto& object : gameObject().world().objects()) {
        if (auto* creator = object->GetComponent<PathCreator>()) {
            // The first PathCreator in the world's object order wins, whichever object it sits on.
            pathCreator = creator->WeakAs<PathCreator>();
            return;
        }
    }
}

void TerrainGenerator::GiveMeshToRenderer() {
    if (auto* renderer = GetComponent<engine::MeshRenderer>()) renderer->SetMesh(mesh);
}

void TerrainGenerator::TerrainEnable() {
    mesh = std::make_shared<engine::Mesh>(gameObject().name());
    GiveMeshToRenderer();
    FindPath();
}

std::vector<engine::Vector2> TerrainGenerator::CreatePathPoint() {
    PathCreator* creator = Creator();
    points = creator != nullptr ? creator->Path().CalculateEvenlySpacedPoints(kPointSpacing, kPointResolution)
                                : std::vector<engine::Vector2>{};
    return points;
}

void TerrainGenerator::Generator() {
    if (points.empty()) return;
    if (mesh == nullptr) {
        mesh = std::make_shared<engine::Mesh>(gameObject().name());
        GiveMeshToRenderer();
    }
    vertices.clear();
    triangles.clear();
    _uv.clear();
    const std::size_t count = points.size();
    for (std::size_t i = 0; i < count; ++i) {
        AddTerrainPoint({points[i].x, points[i].y, 0.0f});
        // One point alone has no length to measure along: |0 / 0| is not a number.
        const float v = std::fabs(static_cast<float>(i) / static_cast<float>(count - 1));
        _uv.push_back({0.0f, v});
        _uv.push_back({1.0f, v});
    }
    mesh->SetVertices(vertices);
    mesh->SetTriangles(triangles);
    mesh->SetUV(_uv);
}

void TerrainGenerator::AddTerrainPoint(engine::Vector3 point) {
    vertices.push_back({point.x, 0.0f, 0.0f});
    vertices.push_back(point);
    const auto n = static_cast<std::uint32_t>(vertices.size());
    if (n < 4) return;
    // With n = 4, feet are 0 and 2 and curve points 1 and 3, giving triangles 0, 1, 2 and 1, 3, 2.
    // Both wind the same way, so they face the same side.
    triangles.insert(triangles.end(), {n - 4, n - 3, n - 2, n - 3, n - 1, n - 2});
}

/*
 * Builds a flat strip mesh along the object's path and tiles a texture over it. UpdateRoad samples
 * the path at `spacing`, hands the points to CreateRoadMesh and sets the texture repeats from the
 * same number of points, so mesh and tiling fit each other. It needs a PathCreator and a
 * MeshRenderer on the same object, and without either it logs and leaves the road as it was.
 */
#include "tools/RoadCreator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Vector3.h"
#include "tools/PathCreator.h"

void RoadCreator::SetSpacing(float value) {
    // std::clamp would pass NaN through, so values that aren't finite are replaced by 1 first.
    spacing = std::isfinite(value) ? std::clamp(value, kMinSpacing, kMaxSpacing) : 1.0f;
}

void RoadCreator::Start() {
    if (autoUpdate) UpdateRoad();
}

void RoadCreator::UpdateRoad() {
    PathCreator* creator = GetComponent<PathCreator>();
    if (creator == nullptr) {
        engine::Log::Error("RoadCreator \"" + gameObject().name() + "\": no PathCreator on the object; no road");
        return;
    }
    const CurvesPath& path = creator->Path();
    const std::vector<engine::Vector2> points = path.CalculateEvenlySpacedPoints(spacing, 1.0f);
    auto* renderer = GetComponent<engine::MeshRenderer>();
    if (renderer == nullptr) {
        engine::Log::Error("RoadCreator \"" + gameObject().name() + "\": no MeshRenderer on the object; no road");
        return;
    }
    renderer->SetMesh(CreateRoadMesh(points, path.IsClosed()));
    // Its own material: a change to the shared one would tile every road that uses it alike.
    renderer->material().SetMainTextureScale({1.0f, static_cast<float>(TextureRepeats(points.size()))});
}

int RoadCreator::TextureRepeats(std::size_t pointCount) const {
    const float repeats = tiling * static_cast<float>(pointCount) * spacing * kRepeatsPerUnit;
    // At least one repeat, so that a short road doesn't round down to a texture scale of 0.
    return std::max(1, static_cast<int>(std::lround(repeats)));
}

std::shared_ptr<engine::Mesh> RoadCreator::CreateRoadMesh(const std::vector<engine::Vector2>& points,
                                                          bool isClosed) const {
    const std::size_t count = points.size();
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector2> uvs;
    std::vector<std::uint32_t> triangles;
    vertices.reserve(2 * count);
    uvs.reserve(2 * count);
    const auto vertexCount = static_cast<std::uint32_t>(2 * count);
    for (std::size_t i = 0; i < count; ++i) {
        const bool hasNext = i + 1 < count || isClosed;
        const bool hasPrevious = i > 0 || isClosed;
        engine::Vector2 forward;
        if (hasNext) forward = forward + (points[(i + 1) % count] - points[i]);
        // The directions to and from the point are summed, so the edge at a bend is square to
        // their blend. Adding count before subtracting 1 keeps the unsigned index from wrapping
        // below zero at i = 0.
        if (hasPrevious) forward = forward + (points[i] - points[(i + count - 1) % count]);
        forward = forward.normalized();
        const engine::Vector2 left(-forward.y, forward.x);
        const engine::Vector2 toSide = left * (roadWidth * 0.5f);
        const engine::Vector2 leftEdge = points[i] + toSide, rightEdge = points[i] - toSide;
        vertices.push_back({leftEdge.x, leftEdge.y, 0.0f});
        vertices.push_back({rightEdge.x, rightEdge.y, 0.0f});
        // A lone point has no length to measure along: it counts as the start.
        const float along = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
        // Rises from 0 at the start to 1 in the middle and falls back: five points get 0, 0.5, 1,
        // 0.5, 0. Both ends match, so a closed road has no jump in the texture where it joins.
        const float v = 1.0f - std::fabs(2.0f * along - 1.0f);
        uvs.push_back({0.0f, v});
        uvs.push_back({1.0f, v});
        // The last point of an open road and a lone point have no next pair of vertices to join
        // to.
        if (!hasNext || count < 2) continue;
        const auto at = static_cast<std::uint32_t>(2 * i);
        // Point i owns vertices 2i (left) and 2i + 1 (right). On a closed road of 4 points the
        // last pair, 6 and 7, wraps round to 0 and 1. Both triangles turn the same way, and
        // swapping two indices would flip the face.
        triangles.insert(triangles.end(),
                         {at, (at + 2) % vertexCount, at + 1, at + 1, (at + 2) % vertexCount, (at + 3) % vertexCount});
    }
    auto mesh = std::make_shared<engine::Mesh>(gameObject().name());
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    mesh->SetUV(std::move(uvs));
    return mesh;
}

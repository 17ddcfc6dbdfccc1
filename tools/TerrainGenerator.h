#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/LifeToken.h"
#include "engine/Mesh.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

class PathCreator;

// Fills the area between a path's curve and the line y = 0 with a flat mesh, like a hill
// seen from the side: one column of two vertices (the foot, then the curve) per resampled
// point, two triangles between neighbouring columns. The mesh goes to the object's mesh
// renderer when it has one. Builds without a window.
class TerrainGenerator : public engine::ComponentT<TerrainGenerator> {
public:
    static constexpr float kPointSpacing = 0.6f;
    static constexpr float kPointResolution = 0.1f;

    bool autoUpdate = false;
    std::shared_ptr<engine::Mesh> mesh;
    std::vector<engine::Vector2> points;
    std::vector<engine::Vector3> vertices;
    std::vector<std::uint32_t> triangles;
    std::vector<engine::Vector2> _uv;
    engine::WeakRef<PathCreator> pathCreator;

    TerrainGenerator() = default;
    // A copy keeps the settings; its mesh and path are looked up again.
    TerrainGenerator(const TerrainGenerator& other) : ComponentT(other), autoUpdate(other.autoUpdate) {}
    ~TerrainGenerator() override = default;

    [[nodiscard]] PathCreator* Creator() const { return pathCreator.get(); }
    [[nodiscard]] const std::shared_ptr<engine::Mesh>& _Mesh() const { return mesh; }

    void Awake() override;
    // With `autoUpdate` on, the object builds its hill as it starts (a hill placed by a scene).
    void Start() override;
    // A new empty mesh for the object, and the scene's path looked up again.
    void TerrainEnable();
    // Resamples the path into `points`.
    std::vector<engine::Vector2> CreatePathPoint();
    virtual void UpdateBrod() { Generator(); }
    // Builds the mesh from `points` (CreatePathPoint first); nothing without points.
    void Generator();
    // One column: the foot (point.x, 0, 0), then the point; a quad with the column before.
    void AddTerrainPoint(engine::Vector3 point);

private:
    void FindPath();
    void GiveMeshToRenderer();
};

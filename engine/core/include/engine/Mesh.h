#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Bounds.h"
#include "engine/JsonValue.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace engine {

// Triangle mesh data for the renderer to upload: vertex positions, normals and
// texture coordinates, three indices per triangle, and the bounds of the positions.
//
// Mesh files are JSON: {"name": "mesh0", "positions": [x, y, z, ...],
// "normals": [x, y, z, ...], "uv": [u, v, ...], "indices": [a, b, c, ...]}.
// Normals and uv are optional (normals are then computed); bounds are always computed.
class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : name_(std::move(name)) {}

    [[nodiscard]] const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    [[nodiscard]] const std::vector<Vector3>& vertices() const { return vertices_; }
    [[nodiscard]] const std::vector<Vector3>& normals() const { return normals_; }
    [[nodiscard]] const std::vector<Vector2>& uv() const { return uv_; }
    [[nodiscard]] const std::vector<std::uint32_t>& triangles() const { return triangles_; }
    [[nodiscard]] int vertexCount() const { return static_cast<int>(vertices_.size()); }
    [[nodiscard]] const Bounds& bounds() const { return bounds_; }

    // Replaces the positions and recomputes the bounds.
    void SetVertices(std::vector<Vector3> vertices);
    void SetNormals(std::vector<Vector3> normals) { normals_ = std::move(normals); }
    void SetUV(std::vector<Vector2> uv) { uv_ = std::move(uv); }
    // Indices must name existing vertices, three per triangle (asserted).
    void SetTriangles(std::vector<std::uint32_t> triangles);
    void RecalculateBounds();
    // Smooth normals: the area-weighted sum of the faces around each vertex.
    void RecalculateNormals();

    // The mesh a mesh file describes; none (logged with `source`) when the file is malformed.
    [[nodiscard]] static std::optional<Mesh> FromJson(const Json& json, std::string_view source);
    [[nodiscard]] Json ToJson() const;

    // The built-in unit cube centred on the origin: 24 vertices (flat faces), 12 triangles.
    [[nodiscard]] static std::shared_ptr<const Mesh> Cube();

private:
    std::string name_;
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<std::uint32_t> triangles_;
    Bounds bounds_;
};

}  // namespace engine

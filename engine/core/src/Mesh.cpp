/*
 * Stores triangle meshes as parallel arrays of positions, normals and texture coordinates plus a
 * list of indices, reads and writes them as flat JSON number lists, and builds a shared unit cube.
 * Setting the vertices also refreshes the bounds. The order matters: triangles are checked against
 * the vertices and normals are computed from both, so vertices come first, then triangles, then
 * normals. FromJson follows that order and refuses the whole mesh at the first fault.
 */
#include "engine/Mesh.h"

#include <cassert>

#include "engine/Log.h"

namespace engine {
namespace {

// A flat JSON array of numbers, `stride` of them per element; none when it is not one.
template <typename Element, std::size_t Stride>
std::optional<std::vector<Element>> ReadFlat(const Json& json) {
    // Six numbers at a stride of 3 give two elements, seven are refused. An empty array is
    // accepted and gives no elements.
    if (!json.is_array() || json.size() % Stride != 0) return std::nullopt;
    std::vector<Element> elements;
    elements.reserve(json.size() / Stride);
    for (std::size_t i = 0; i < json.size(); i += Stride) {
        float v[Stride];
        for (std::size_t k = 0; k < Stride; ++k) {
            if (!json[i + k].is_number()) return std::nullopt;
            v[k] = json[i + k].template get<float>();
        }
        // Chosen at compile time, because an element with two components has no constructor for
        // three and the other branch must not be compiled for it.
        if constexpr (Stride == 3) {
            elements.emplace_back(v[0], v[1], v[2]);
        } else {
            elements.emplace_back(v[0], v[1]);
        }
    }
    return elements;
}

// The inverse of ReadFlat: two vertices come out as x, y, z, x, y, z in one array.
template <typename Element>
Json WriteFlat(const std::vector<Element>& elements) {
    Json json = Json::array();
    for (const Element& e : elements) {
        json.push_back(e.x);
        json.push_back(e.y);
        // Only Vector3 has a z, so the test must be made at compile time.
        if constexpr (std::is_same_v<Element, Vector3>) json.push_back(e.z);
    }
    return json;
}

// Always returns false. FromJson ignores that and returns nullopt itself.
bool Fail(std::string_view source, const std::string& reason) {
    Log::Error(std::string(source) + ": " + reason);
    return false;
}

}  // namespace

// Only the bounds follow the new vertices. Triangles, normals and texture coordinates stay as they
// were, so the caller replaces them when the count changes.
void Mesh::SetVertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    RecalculateBounds();
}

// Vertices must be set beforehand, since debug builds check each index against them. Release
// builds check nothing here.
void Mesh::SetTriangles(std::vector<std::uint32_t> triangles) {
    assert(triangles.size() % 3 == 0 && "a mesh takes three indices per triangle");
#ifndef NDEBUG
    for (std::uint32_t index : triangles) assert(index < vertices_.size() && "a triangle names a missing vertex");
#endif
    triangles_ = std::move(triangles);
}

void Mesh::RecalculateBounds() {
    // Without vertices there is no front() to start from.
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starting from a vertex and not from zero keeps the origin out of the box of a mesh that lies
    // off to one side.
    Vector3 lo = vertices_.front();
    Vector3 hi = vertices_.front();
    for (const Vector3& v : vertices_) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    // Bounds takes centre and full size: x from -1 to 3 gives a centre of 1 and a size of 4.
    bounds_ = Bounds((lo + hi) * 0.5f, hi - lo);
}

// Gives each vertex the direction of the summed normals of the triangles that use it. Triangles
// sharing a vertex are therefore shaded smoothly across it; a hard edge needs separate vertices,
// as in Cube. The indices must all be in range.
void Mesh::RecalculateNormals() {
    std::vector<Vector3> normals(vertices_.size(), Vector3::zero());
    for (std::size_t t = 0; t + 2 < triangles_.size(); t += 3) {
        const std::uint32_t a = triangles_[t], b = triangles_[t + 1], c = triangles_[t + 2];
        // Front faces wind clockwise as seen from outside; the cross product's length weights by area.
        const Vector3 face = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        // The sum is left unscaled until the end. A right triangle with legs of 1 adds a vector of
        // length 1, one with legs of 2 a vector of length 4, so the larger one pulls four times as
        // hard at a shared corner.
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (Vector3& n : normals) n = n.normalized();
    normals_ = std::move(normals);
}

// Positions and indices are required, name, normals and uv optional. The mesh is built in a local
// object and only returned when all of it has passed.
std::optional<Mesh> Mesh::FromJson(const Json& json, std::string_view source) {
    if (!json.is_object()) {
        Fail(source, "a mesh file holds a JSON object");
        return std::nullopt;
    }
    Mesh mesh;
    if (const auto name = json.find("name"); name != json.end()) {
        if (!name->is_string()) {
            Fail(source, "\"name\" is not text");
            return std::nullopt;
        }
        mesh.name_ = name->get<std::string>();
    }
    const auto positions = json.find("positions");
    if (positions == json.end()) {
        Fail(source, "a mesh needs \"positions\"");
        return std::nullopt;
    }
    auto vertices = ReadFlat<Vector3, 3>(*positions);
    if (!vertices) {
        Fail(source, "\"positions\" is not a list of numbers, three per vertex");
        return std::nullopt;
    }
    // Done before the indices are read: they are checked against this vertex count, and this also
    // sets the bounds.
    mesh.SetVertices(std::move(*vertices));

    const auto indices = json.find("indices");
    if (indices == json.end() || !indices->is_array() || indices->size() % 3 != 0) {
        Fail(source, "\"indices\" is not a list of vertex numbers, three per triangle");
        return std::nullopt;
    }
    mesh.triangles_.reserve(indices->size());
    for (const Json& index : *indices) {
        const auto value = ReadJson<std::uint32_t>(index);
        // The largest valid index is the count less one; with 24 vertices, 23 passes and 24 is
        // refused. A mesh with no vertices can only have an empty index list.
        if (!value || *value >= mesh.vertices_.size()) {
            Fail(source, "index " + index.dump() + " names no vertex of " + std::to_string(mesh.vertices_.size()));
            return std::nullopt;
        }
        mesh.triangles_.push_back(*value);
    }

    if (const auto normals = json.find("normals"); normals != json.end()) {
        auto read = ReadFlat<Vector3, 3>(*normals);
        // The arrays are parallel, so a list of another length would leave vertices without a
        // normal or normals without a vertex.
        if (!read || read->size() != mesh.vertices_.size()) {
            Fail(source, "\"normals\" does not give three numbers for each vertex");
            return std::nullopt;
        }
        mesh.normals_ = std::move(*read);
    } else {
        // Needs the vertices and the triangles, both in place by now.
        mesh.RecalculateNormals();
    }
    // Without this key the list stays empty, and ToJson then leaves it out again.
    if (const auto uv = json.find("uv"); uv != json.end()) {
        auto read = ReadFlat<Vector2, 2>(*uv);
        if (!read || read->size() != mesh.vertices_.size()) {
            Fail(source, "\"uv\" does not give two numbers for each vertex");
            return std::nullopt;
        }
        mesh.uv_ = std::move(*read);
    }
    return mesh;
}

Json Mesh::ToJson() const {
    Json json = Json::object();
    json["name"] = name_;
    json["positions"] = WriteFlat(vertices_);
    // Normals are written even if they were computed, so reading the file back takes them as they
    // are.
    json["normals"] = WriteFlat(normals_);
    if (!uv_.empty()) json["uv"] = WriteFlat(uv_);
    json["indices"] = triangles_;
    return json;
}

std::shared_ptr<const Mesh> Mesh::Cube() {
    // Built at the first call and then shared; it is const because each caller gets the same mesh.
    static const std::shared_ptr<const Mesh> cube = [] {
        struct Face {
            Vector3 normal, right, up;  // right x up points into the cube: clockwise from outside
        };
        const Face faces[] = {
            {Vector3::right(), Vector3::forward(), Vector3::up()}, {Vector3::left(), Vector3::back(), Vector3::up()},
            {Vector3::up(), Vector3::right(), Vector3::forward()}, {Vector3::down(), Vector3::right(), Vector3::back()},
            {Vector3::forward(), Vector3::left(), Vector3::up()},  {Vector3::back(), Vector3::right(), Vector3::up()},
        };
        std::vector<Vector3> vertices, normals;
        std::vector<Vector2> uv;
        std::vector<std::uint32_t> triangles;
        for (const Face& face : faces) {
            // The index of this face's first corner: 0, 4, 8 and so on up to 20. Each face has
            // four corners of its own, 24 in all, because the three faces meeting at a cube corner
            // need different normals there.
            const auto first = static_cast<std::uint32_t>(vertices.size());
            // Half a unit out along the normal, so the cube has sides of 1 and is centred on the
            // origin.
            const Vector3 centre = face.normal * 0.5f;
            const Vector3 r = face.right * 0.5f, u = face.up * 0.5f;
            // Bottom left, top left, top right, bottom right; the texture coordinates below follow
            // the same order.
            vertices.insert(vertices.end(), {centre - r - u, centre - r + u, centre + r + u, centre + r - u});
            normals.insert(normals.end(), 4, face.normal);
            uv.insert(uv.end(), {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)});
            // Splits the square along the diagonal from the first to the third corner. The second
            // face starts at 4 and gets 4, 5, 6 and 4, 6, 7, both clockwise from outside.
            triangles.insert(triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
        }
        auto mesh = std::make_shared<Mesh>("Cube");
        mesh->SetVertices(std::move(vertices));
        mesh->SetNormals(std::move(normals));
        mesh->SetUV(std::move(uv));
        // Comes after SetVertices, whose count the debug check needs.
        mesh->SetTriangles(std::move(triangles));
        return std::shared_ptr<const Mesh>(std::move(mesh));
    }();
    return cube;
}

}  // namespace engine

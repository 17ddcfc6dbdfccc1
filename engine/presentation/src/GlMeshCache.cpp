/*
 * Turns meshes into GPU vertex arrays and hands out one shared copy to meshes of equal content. A
 * lookup goes by the mesh's address first and ends there while its arrays are unchanged; otherwise
 * the mesh is interleaved, hashed and compared with the uploads still alive before a new one is
 * made. Entries own the uploads through shared pointers, while the table by hash only watches
 * them, so the last entry to go frees the GL objects. Making and freeing uploads needs the GL
 * context to be current.
 */
#include "GlMeshCache.h"

#include <cstring>

namespace engine {
namespace {

constexpr int kFloatsPerVertex = 8;  // position 3, normal 3, uv 2

[[nodiscard]] bool IsCurrent(const Mesh& mesh, const void* vertexData, const void* indexData, std::size_t vertexCount,
                             std::size_t indexCount) {
    // Compares addresses and counts, not contents, so the check costs the same for a small mesh
    // and a large one.
    return mesh.vertices().data() == vertexData && mesh.triangles().data() == indexData &&
           mesh.vertices().size() == vertexCount && mesh.triangles().size() == indexCount;
}

[[nodiscard]] std::vector<float> Interleave(const Mesh& mesh) {
    const auto& positions = mesh.vertices();
    const auto& normals = mesh.normals();
    const auto& uv = mesh.uv();
    std::vector<float> interleaved;
    interleaved.reserve(positions.size() * kFloatsPerVertex);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        // Missing normals or uvs become zeros, so shorter arrays still give whole vertices of
        // eight floats.
        const Vector3 n = i < normals.size() ? normals[i] : Vector3::zero();
        const Vector2 t = i < uv.size() ? uv[i] : Vector2::zero();
        interleaved.insert(interleaved.end(),
                           {positions[i].x, positions[i].y, positions[i].z, n.x, n.y, n.z, t.x, t.y});
    }
    return interleaved;
}

// FNV-1a over the bytes of both arrays.
[[nodiscard]] std::uint64_t ContentHash(const std::vector<float>& interleaved,
                                        const std::vector<std::uint32_t>& triangles) {
    std::uint64_t hash = 14695981039346656037ull;
    const auto mix = [&hash](const void* data, std::size_t bytes) {
        const auto* byte = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < bytes; ++i) {
            hash ^= byte[i];
            hash *= 1099511628211ull;
        }
    };
    // The float count goes in first, so that bytes moved from the end of one array to the start of
    // the other do not hash alike. Three vertices mix in 24 before their 96 bytes of floats.
    const std::uint64_t vertexFloats = interleaved.size();
    mix(&vertexFloats, sizeof(vertexFloats));
    mix(interleaved.data(), interleaved.size() * sizeof(float));
    mix(triangles.data(), triangles.size() * sizeof(std::uint32_t));
    return hash;
}

// Whether the three corners of each triangle carry the same normal, bit for bit.
[[nodiscard]] bool HasFlatFaces(const std::vector<float>& interleaved, const std::vector<std::uint32_t>& triangles) {
    // The normal follows the three position floats: vertex 2 begins at float 16 and its normal at
    // float 19.
    constexpr std::size_t kNormalOffset = 3;
    const std::size_t vertexCount = interleaved.size() / kFloatsPerVertex;
    const auto normalOf = [&](std::uint32_t vertex) {
        return interleaved.data() + vertex * kFloatsPerVertex + kNormalOffset;
    };
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        // An index past the vertices would make normalOf point outside the array, so such a mesh
        // counts as not flat.
        if (triangles[i] >= vertexCount || triangles[i + 1] >= vertexCount || triangles[i + 2] >= vertexCount) {
            return false;
        }
        const float* first = normalOf(triangles[i]);
        for (std::size_t corner = 1; corner < 3; ++corner) {
            if (std::memcmp(first, normalOf(triangles[i + corner]), 3 * sizeof(float)) != 0) return false;
        }
    }
    return true;
}

[[nodiscard]] bool SameBytes(const std::vector<float>& a, const std::vector<float>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

}  // namespace

GlMeshCache::Upload::Upload(std::vector<float> vertexData, std::vector<std::uint32_t> indexData)
    : interleaved(std::move(vertexData)), triangles(std::move(indexData)) {
    glGenVertexArrays(1, &gl.vertexArray);
    glGenBuffers(1, &gl.vertices);
    glGenBuffers(1, &gl.indices);
    // The vertex array records the attribute layout and the index buffer bound while it is bound,
    // so a draw gets both back by binding it.
    glBindVertexArray(gl.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gl.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size() * sizeof(std::uint32_t)),
                 triangles.data(), GL_STATIC_DRAW);
    // Eight floats make 32 bytes a vertex; the normal starts at byte 12 and the uv at byte 24.
    constexpr GLsizei stride = kFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
    // Unbound at once, because a later element buffer binding would otherwise replace this one in
    // the array.
    glBindVertexArray(0);
    gl.indexCount = static_cast<GLsizei>(triangles.size());
    gl.flatFaces = HasFlatFaces(interleaved, triangles);
}

GlMeshCache::Upload::~Upload() {
    glDeleteVertexArrays(1, &gl.vertexArray);
    glDeleteBuffers(1, &gl.vertices);
    glDeleteBuffers(1, &gl.indices);
}

GlMeshCache::~GlMeshCache() {
    entries_.clear();  // the copies go with their last entry, in the renderer's context
}

const GlMesh* GlMeshCache::Get(const std::shared_ptr<const Mesh>& mesh) {
    if (!mesh || mesh->triangles().empty()) return nullptr;
    auto [at, added] = entries_.try_emplace(mesh.get());
    Entry& entry = at->second;
    const bool sameMesh = !added && !entry.mesh.expired();  // a dead mesh's address may be reused
    if (sameMesh && IsCurrent(*mesh, entry.vertexData, entry.indexData, entry.vertexCount, entry.indexCount)) {
        return &entry.upload->gl;
    }
    entry.mesh = mesh;
    // Replacing the upload drops this entry's hold on the old one, which is freed unless another
    // entry shares it.
    entry.upload = UploadFor(*mesh);
    entry.vertexData = mesh->vertices().data();
    entry.indexData = mesh->triangles().data();
    entry.vertexCount = mesh->vertices().size();
    entry.indexCount = mesh->triangles().size();
    return &entry.upload->gl;
}

bool GlMeshCache::HasCopy(const std::shared_ptr<const Mesh>& mesh) const {
    // True for a null mesh also keeps a caller from going on to measure it with CopyBytes.
    if (!mesh || mesh->triangles().empty()) return true;
    const auto found = entries_.find(mesh.get());
    if (found == entries_.end() || found->second.mesh.expired()) return false;
    const Entry& entry = found->second;
    return IsCurrent(*mesh, entry.vertexData, entry.indexData, entry.vertexCount, entry.indexCount);
}

std::size_t GlMeshCache::CopyBytes(const Mesh& mesh) {
    // A mesh of 24 vertices and 36 indices takes 24 * 32 + 36 * 4 = 912 bytes.
    return mesh.vertices().size() * kFloatsPerVertex * sizeof(float) + mesh.triangles().size() * sizeof(std::uint32_t);
}

std::shared_ptr<GlMeshCache::Upload> GlMeshCache::UploadFor(const Mesh& mesh) {
    std::vector<float> interleaved = Interleave(mesh);
    const std::uint64_t hash = ContentHash(interleaved, mesh.triangles());
    // Different contents may share a hash, so each candidate is compared in full; one whose last
    // owner is gone fails to lock and is passed over.
    const auto [first, last] = byContent_.equal_range(hash);
    for (auto it = first; it != last; ++it) {
        std::shared_ptr<Upload> shared = it->second.lock();
        if (shared && shared->triangles == mesh.triangles() && SameBytes(shared->interleaved, interleaved)) {
            return shared;
        }
    }
    auto upload = std::make_shared<Upload>(std::move(interleaved), mesh.triangles());
    byContent_.emplace(hash, upload);
    return upload;
}

void GlMeshCache::Sweep() {
    // Entries go first: erasing them releases uploads, whose weak pointers then show as expired in
    // the second loop.
    for (auto it = entries_.begin(); it != entries_.end();) {
        it = it->second.mesh.expired() ? entries_.erase(it) : std::next(it);
    }
    for (auto it = byContent_.begin(); it != byContent_.end();) {
        it = it->second.expired() ? byContent_.erase(it) : std::next(it);
    }
}

}  // namespace engine

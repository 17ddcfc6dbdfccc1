/*
 * Keeps one vertex array with its buffers per mesh and refills it when the mesh's arrays are
 * replaced. Get looks the mesh up by address, checks the remembered array addresses and counts,
 * and calls Upload on a mismatch; Sweep and the destructor release through Free. All of them
 * except a Get that finds a current copy may call GL, so the context must be current, also at
 * destruction.
 */
#include "GlMeshCache.h"

#include <vector>

namespace engine {
namespace {

constexpr int kFloatsPerVertex = 8;  // position 3, normal 3, uv 2

// Compares addresses and counts, not contents, so the check costs the same for any mesh. A changed
// mesh must bring new vertex or triangle arrays to be uploaded again.
[[nodiscard]] bool IsCurrent(const Mesh& mesh, const void* vertexData, const void* indexData, std::size_t vertexCount,
                             std::size_t indexCount) {
    return mesh.vertices().data() == vertexData && mesh.triangles().data() == indexData &&
           mesh.vertices().size() == vertexCount && mesh.triangles().size() == indexCount;
}

}  // namespace

GlMeshCache::~GlMeshCache() {
    for (auto& [key, entry] : entries_) Free(entry);
}

const GlMesh* GlMeshCache::Get(const std::shared_ptr<const Mesh>& mesh) {
    if (!mesh || mesh->triangles().empty()) return nullptr;
    // References into an unordered_map survive rehashing, so the pointer returned stays valid
    // until Sweep erases the entry.
    auto [at, added] = entries_.try_emplace(mesh.get());
    Entry& entry = at->second;
    const bool sameMesh = !added && !entry.mesh.expired();  // a dead mesh's address may be reused
    if (sameMesh && IsCurrent(*mesh, entry.vertexData, entry.indexData, entry.vertexCount, entry.indexCount)) {
        return &entry.gl;
    }
    // An entry left by a dead mesh is taken over: its GL objects are kept and Upload refills them.
    entry.mesh = mesh;
    Upload(*mesh, entry);
    return &entry.gl;
}

void GlMeshCache::Upload(const Mesh& mesh, Entry& entry) {
    const auto& positions = mesh.vertices();
    const auto& normals = mesh.normals();
    const auto& uv = mesh.uv();
    std::vector<float> interleaved;
    interleaved.reserve(positions.size() * kFloatsPerVertex);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        // Missing normals or uvs become zeros, so the vertex layout is the same for every mesh.
        const Vector3 n = i < normals.size() ? normals[i] : Vector3::zero();
        const Vector2 t = i < uv.size() ? uv[i] : Vector2::zero();
        interleaved.insert(interleaved.end(),
                           {positions[i].x, positions[i].y, positions[i].z, n.x, n.y, n.z, t.x, t.y});
    }
    if (entry.gl.vertexArray == 0) {
        glGenVertexArrays(1, &entry.gl.vertexArray);
        glGenBuffers(1, &entry.gl.vertices);
        glGenBuffers(1, &entry.gl.indices);
    }
    glBindVertexArray(entry.gl.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, entry.gl.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(),
                 GL_STATIC_DRAW);
    // The index buffer binding is stored in the bound vertex array, so this must come after
    // glBindVertexArray and before it is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.gl.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.triangles().size() * sizeof(std::uint32_t)),
                 mesh.triangles().data(), GL_STATIC_DRAW);
    // 8 floats of 4 bytes make 32 bytes per vertex, with the normal at byte 12 and the uv at byte
    // 24.
    constexpr GLsizei stride = kFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
    glBindVertexArray(0);
    entry.gl.indexCount = static_cast<GLsizei>(mesh.triangles().size());
    entry.vertexData = positions.data();
    entry.indexData = mesh.triangles().data();
    entry.vertexCount = positions.size();
    entry.indexCount = mesh.triangles().size();
}

void GlMeshCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.mesh.expired()) {
            Free(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void GlMeshCache::Free(Entry& entry) {
    // Zero means nothing was uploaded; the reset below makes a second call harmless.
    if (entry.gl.vertexArray == 0) return;
    glDeleteVertexArrays(1, &entry.gl.vertexArray);
    glDeleteBuffers(1, &entry.gl.vertices);
    glDeleteBuffers(1, &entry.gl.indices);
    entry.gl = {};
}

}  // namespace engine

#pragma once

#include <epoxy/gl.h>

#include <cstddef>
#include <memory>
#include <unordered_map>

#include "engine/Mesh.h"

namespace engine {

// A mesh on the GPU: interleaved position, normal and uv (attributes 0, 1, 2)
// and its triangles, in one vertex array.
struct GlMesh {
    GLuint vertexArray = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    GLsizei indexCount = 0;
};

// The GPU copies of the meshes in use, keyed by the mesh. A copy is made again
// when the mesh's arrays were replaced, and dropped when the mesh is gone.
class GlMeshCache {
public:
    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // None for a mesh without triangles.
    [[nodiscard]] const GlMesh* Get(const std::shared_ptr<const Mesh>& mesh);
    // Frees the copies of meshes that no longer exist.
    void Sweep();

private:
    struct Entry {
        std::weak_ptr<const Mesh> mesh;
        // What the copy was made from: replaced arrays have other addresses or sizes.
        const void* vertexData = nullptr;
        const void* indexData = nullptr;
        std::size_t vertexCount = 0;
        std::size_t indexCount = 0;
        GlMesh gl;
    };

    static void Upload(const Mesh& mesh, Entry& entry);
    static void Free(Entry& entry);

    std::unordered_map<const Mesh*, Entry> entries_;
};

}  // namespace engine

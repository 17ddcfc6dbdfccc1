#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "GlApi.h"
#include "engine/Mesh.h"

namespace engine {

// A mesh on the GPU: interleaved position, normal and uv (attributes 0, 1, 2)
// and its triangles, in one vertex array.
struct GlMesh {
    GLuint vertexArray = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    GLsizei indexCount = 0;
    // Every triangle's three normals are alike (a cube's faces): lighting it per vertex is lighting it per pixel.
    bool flatFaces = false;
};

// The GPU copies of the meshes in use. Meshes of equal content (the same
// vertices, normals, uv and triangles; the name does not count) share one copy,
// so that the renderer draws them as one instanced batch: a voxel model whose
// cubes each name their own mesh file of the same shape is one draw.
//
// A mesh's copy is looked up again when its arrays were replaced, and a copy is
// freed when no living mesh uses it any more.
class GlMeshCache {
public:
    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // None for a mesh without triangles.
    [[nodiscard]] const GlMesh* Get(const std::shared_ptr<const Mesh>& mesh);
    // Whether Get would find the mesh's copy made already (a mesh without triangles needs none).
    [[nodiscard]] bool HasCopy(const std::shared_ptr<const Mesh>& mesh) const;
    // About how many bytes Get copies to the GPU for the mesh when it has no copy.
    [[nodiscard]] static std::size_t CopyBytes(const Mesh& mesh);
    // Frees the copies that no living mesh uses.
    void Sweep();

private:
    // One GPU copy and the content it was made from, to tell equal meshes apart from hash collisions.
    struct Upload {
        Upload(std::vector<float> vertexData, std::vector<std::uint32_t> indexData);
        ~Upload();
        Upload(const Upload&) = delete;
        Upload& operator=(const Upload&) = delete;

        std::vector<float> interleaved;
        std::vector<std::uint32_t> triangles;
        GlMesh gl;
    };
    struct Entry {
        std::weak_ptr<const Mesh> mesh;
        // What the copy was found for: replaced arrays have other addresses or sizes.
        const void* vertexData = nullptr;
        const void* indexData = nullptr;
        std::size_t vertexCount = 0;
        std::size_t indexCount = 0;
        std::shared_ptr<Upload> upload;
    };

    [[nodiscard]] std::shared_ptr<Upload> UploadFor(const Mesh& mesh);

    std::unordered_map<const Mesh*, Entry> entries_;
    std::unordered_multimap<std::uint64_t, std::weak_ptr<Upload>> byContent_;
};

}  // namespace engine

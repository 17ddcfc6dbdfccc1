#pragma once

#include <cstdint>
#include <vector>

#include "GlApi.h"

namespace engine {

// A vertex of geometry made anew every frame: sprites, particles, trails, text, UI quads.
struct GlVertex {
    float x, y, z;
    float u, v;
    std::uint8_t r, g, b, a;
};

// Vertices and indices re-uploaded every frame (attributes 0 position, 2 uv,
// 3 colour); the other attributes of the shaders take their constant values.
class GlDynamicGeometry {
public:
    GlDynamicGeometry();
    ~GlDynamicGeometry();
    GlDynamicGeometry(const GlDynamicGeometry&) = delete;
    GlDynamicGeometry& operator=(const GlDynamicGeometry&) = delete;

    // Replaces the contents and leaves the vertex array bound.
    void Upload(const std::vector<GlVertex>& vertices, const std::vector<std::uint32_t>& indices);
    void Bind() const { glBindVertexArray(vertexArray_); }

private:
    GLuint vertexArray_ = 0;
    GLuint vertices_ = 0;
    GLuint indices_ = 0;
};

}  // namespace engine

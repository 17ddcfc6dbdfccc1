#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ShaderCheck.h"

namespace engine {

// One built-in shader: its name as materials give it and its GLSL bodies,
// written in the common subset of GLSL 3.30 core and GLSL ES 3.00.
struct ShaderSource {
    std::string_view name;
    std::string_view vertex;
    std::string_view fragment;
    // The same shader for draws without a picture (no texture read); empty when there is none.
    std::string_view untexturedFragment;
    bool transparent;  // blended and drawn back to front, after the opaque objects
    // Its alpha is the picture's times the colour's: an opaque picture in an opaque colour covers what is behind.
    bool keepsAlpha = false;
    // For meshes whose triangles are flat (the three normals of each alike): the vertex shader that lights
    // each vertex, drawn with the fragments of "Unlit/Texture"; empty when there is none.
    std::string_view flatFacesVertex;
    std::string_view flatFacesFragment;
    std::string_view flatFacesUntexturedFragment;
};

// Which program of a shader a draw needs.
struct ShaderVariant {
    bool textured = true;    // false: the draw has no picture
    bool flatFaces = false;  // true: the mesh's triangles are flat
    [[nodiscard]] int index() const { return (textured ? 0 : 1) + (flatFaces ? 2 : 0); }
    static constexpr int kCount = 4;
};

[[nodiscard]] const std::vector<ShaderSource>& BuiltInShaderSources();
// The source of the shader that materials without a known shader fall back to.
[[nodiscard]] const ShaderSource& FallbackShaderSource();
// The variant a source has for `wanted`: without the texture read only where it has such a
// fragment, lit per vertex only where it has such a vertex shader (else the per-pixel one).
[[nodiscard]] ShaderVariant AvailableVariant(const ShaderSource& source, ShaderVariant wanted);
// The source of that variant (one AvailableVariant gives).
[[nodiscard]] ShaderSource VariantOf(const ShaderSource& source, ShaderVariant variant);
// How messages name a variant after the shader's name: "", " without a picture", " lit per vertex", ….
[[nodiscard]] std::string VariantLabel(ShaderVariant variant);
// Every variant the source has, the full one first.
[[nodiscard]] std::vector<ShaderVariant> VariantsOf(const ShaderSource& source);
// `body` with the version line (and for ES the precision) of the dialect in front.
[[nodiscard]] std::string WithDialect(std::string_view body, ShaderDialect dialect);

}  // namespace engine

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
};

[[nodiscard]] const std::vector<ShaderSource>& BuiltInShaderSources();
// The source of the shader that materials without a known shader fall back to.
[[nodiscard]] const ShaderSource& FallbackShaderSource();
// The source as drawn without a picture: its untextured variant, or itself when it has none.
[[nodiscard]] ShaderSource UntexturedVariant(const ShaderSource& source);
// `body` with the version line (and for ES the precision) of the dialect in front.
[[nodiscard]] std::string WithDialect(std::string_view body, ShaderDialect dialect);

}  // namespace engine

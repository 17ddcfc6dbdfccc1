#pragma once

#include <string>
#include <vector>

namespace engine {

// The GLSL each built-in shader is written for: desktop OpenGL 3.3 core, or
// OpenGL ES 3.0 (phones). The sources are the same; only the first lines differ.
enum class ShaderDialect { Gl33Core, Es300 };

// The shader names materials, UI commands and draw items may use.
[[nodiscard]] std::vector<std::string> BuiltInShaderNames();

// Compiles and links every built-in shader in `dialect` on the OpenGL context of
// the open window (an Application with a window must exist). The compiler's
// messages of the shaders that failed; empty when all of them built.
[[nodiscard]] std::vector<std::string> CheckBuiltInShaders(ShaderDialect dialect);

}  // namespace engine

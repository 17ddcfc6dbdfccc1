#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "GlProgram.h"

namespace engine {

// The built-in shaders by name, built on first use; each also in its variant
// for draws without a picture, where it has one.
class GlShaderLibrary {
public:
    explicit GlShaderLibrary(ShaderDialect dialect) : dialect_(dialect) {}

    // The program of that shader (without its texture read when `textured` is
    // false and the shader has such a variant); an unknown name is logged once
    // and gets the fallback shader. None only when a shader does not build (logged).
    [[nodiscard]] GlProgram* Get(std::string_view shaderName, bool textured = true);
    // Builds every built-in shader and variant now; the ones that build.
    [[nodiscard]] std::vector<GlProgram*> BuildAll();

private:
    struct Programs {
        std::unique_ptr<GlProgram> textured;
        std::unique_ptr<GlProgram> untextured;
        bool texturedTried = false;
        bool untexturedTried = false;
    };
    [[nodiscard]] const ShaderSource& SourceFor(std::string_view shaderName);
    [[nodiscard]] GlProgram* Built(const ShaderSource& source, bool textured);

    ShaderDialect dialect_;
    std::map<std::string, Programs, std::less<>> programs_;            // by the source's name
    std::map<std::string, const ShaderSource*, std::less<>> sources_;  // by the name asked for (unknown: the fallback)
};

}  // namespace engine

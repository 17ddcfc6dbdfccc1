#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "GlProgram.h"

namespace engine {

// The built-in shaders by name, built on first use; each also in its variants
// for draws without a picture and for meshes with flat triangles, where it has them.
class GlShaderLibrary {
public:
    explicit GlShaderLibrary(ShaderDialect dialect) : dialect_(dialect) {}

    // The program of that shader in the variant it has nearest `variant` (AvailableVariant); an
    // unknown name is logged once and gets the fallback shader. None only when a shader does not
    // build (logged).
    [[nodiscard]] GlProgram* Get(std::string_view shaderName, ShaderVariant variant = {});
    [[nodiscard]] GlProgram* Get(std::string_view shaderName, bool textured) {
        return Get(shaderName, ShaderVariant{textured, false});
    }
    // Builds every built-in shader and variant now; the ones that build.
    [[nodiscard]] std::vector<GlProgram*> BuildAll();

private:
    struct Programs {
        std::array<std::unique_ptr<GlProgram>, ShaderVariant::kCount> built;
        std::array<bool, ShaderVariant::kCount> tried{};
    };
    [[nodiscard]] const ShaderSource& SourceFor(std::string_view shaderName);
    [[nodiscard]] GlProgram* Built(const ShaderSource& source, ShaderVariant variant);

    ShaderDialect dialect_;
    std::unordered_map<const ShaderSource*, Programs> programs_;       // by the built-in source
    std::map<std::string, const ShaderSource*, std::less<>> sources_;  // by the name asked for (unknown: the fallback)
};

}  // namespace engine

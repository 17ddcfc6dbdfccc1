#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "GlProgram.h"

namespace engine {

// The built-in shaders by name, built on first use.
class GlShaderLibrary {
public:
    explicit GlShaderLibrary(ShaderDialect dialect) : dialect_(dialect) {}

    // The program of that shader; an unknown name is logged once and gets the
    // fallback shader. None only when a shader does not build (logged).
    [[nodiscard]] GlProgram* Get(std::string_view shaderName);

private:
    [[nodiscard]] GlProgram* Built(const ShaderSource& source);

    ShaderDialect dialect_;
    std::map<std::string, std::unique_ptr<GlProgram>, std::less<>> programs_;  // none: did not build
    std::map<std::string, GlProgram*, std::less<>> unknownNames_;
};

}  // namespace engine

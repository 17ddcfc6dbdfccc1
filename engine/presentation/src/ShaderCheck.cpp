#include "engine/ShaderCheck.h"

#include <cassert>

#include "GlProgram.h"
#include "GlShaderSources.h"
#include "RenderTextureStorage.h"

namespace engine {

std::vector<std::string> CheckBuiltInShaders(ShaderDialect dialect) {
    // The GL renderer is the render texture device while its context lives.
    assert(RenderTextureDevice::Current() != nullptr && "checking shaders needs an open window");
    std::vector<std::string> failures;
    for (const ShaderSource& source : BuiltInShaderSources()) {
        std::string error;
        if (!GlProgram::Build(source, dialect, error)) failures.push_back(std::string(source.name) + ": " + error);
        if (!source.untexturedFragment.empty() && !GlProgram::Build(UntexturedVariant(source), dialect, error)) {
            failures.push_back(std::string(source.name) + " without a picture: " + error);
        }
    }
    return failures;
}

}  // namespace engine

/*
 * Builds each variant of the built-in shaders in one dialect and collects the failures, so a
 * single run reports them all. An empty list means that all of them built. The programs are tested
 * and not kept.
 */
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
        for (const ShaderVariant variant : VariantsOf(source)) {
            std::string error;
            if (!GlProgram::Build(VariantOf(source, variant), dialect, error)) {
                failures.push_back(std::string(source.name) + VariantLabel(variant) + ": " + error);
            }
        }
    }
    return failures;
}

}  // namespace engine

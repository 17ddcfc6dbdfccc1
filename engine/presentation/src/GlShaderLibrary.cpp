/*
 * Turns a shader name and a wanted variant into a program through two caches: name to source, then
 * source and variant to program. Lookups by name and the build of everything share one build step,
 * so programs built ahead are found again later.
 */
#include "GlShaderLibrary.h"

#include "engine/Log.h"

namespace engine {

GlProgram* GlShaderLibrary::Get(std::string_view shaderName, ShaderVariant variant) {
    return Built(SourceFor(shaderName), variant);
}

const ShaderSource& GlShaderLibrary::SourceFor(std::string_view shaderName) {
    if (const auto found = sources_.find(shaderName); found != sources_.end()) return *found->second;
    const ShaderSource* chosen = &FallbackShaderSource();
    bool known = false;
    for (const ShaderSource& source : BuiltInShaderSources()) {
        if (source.name == shaderName) {
            chosen = &source;
            known = true;
            break;
        }
    }
    if (!known) {
        Log::Warning("Renderer: unknown shader \"" + std::string(shaderName) + "\"; drawn with \"" +
                     std::string(chosen->name) + "\"");
    }
    // Stored for unknown names too, which keeps the warning to one per name.
    sources_.emplace(std::string(shaderName), chosen);
    return *chosen;
}

std::vector<GlProgram*> GlShaderLibrary::BuildAll() {
    std::vector<GlProgram*> built;
    for (const ShaderSource& source : BuiltInShaderSources()) {
        for (const ShaderVariant variant : VariantsOf(source)) {
            if (GlProgram* program = Built(source, variant)) built.push_back(program);
        }
    }
    return built;
}

GlProgram* GlShaderLibrary::Built(const ShaderSource& source, ShaderVariant wanted) {
    // Settled before the slot is picked, so equivalent requests share one program: "Unlit/Color"
    // without a picture lands in its textured slot.
    const ShaderVariant variant = AvailableVariant(source, wanted);
    Programs& programs = programs_[&source];
    const auto slot = static_cast<std::size_t>(variant.index());
    std::unique_ptr<GlProgram>& program = programs.built[slot];
    if (!programs.tried[slot]) {
        // A failed build leaves null in the slot, and this mark keeps later calls from compiling
        // and logging it again.
        programs.tried[slot] = true;
        std::string error;
        program = GlProgram::Build(VariantOf(source, variant), dialect_, error);
        if (!program) {
            Log::Error("Renderer: shader \"" + std::string(source.name) + "\"" + VariantLabel(variant) +
                       " does not build: " + error);
        }
    }
    return program.get();
}

}  // namespace engine

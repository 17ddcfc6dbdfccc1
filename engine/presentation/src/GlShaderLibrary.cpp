#include "GlShaderLibrary.h"

#include "engine/Log.h"

namespace engine {

GlProgram* GlShaderLibrary::Get(std::string_view shaderName, bool textured) {
    return Built(SourceFor(shaderName), textured);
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
    sources_.emplace(std::string(shaderName), chosen);
    return *chosen;
}

std::vector<GlProgram*> GlShaderLibrary::BuildAll() {
    std::vector<GlProgram*> built;
    for (const ShaderSource& source : BuiltInShaderSources()) {
        for (const bool textured : {true, false}) {
            if (!textured && source.untexturedFragment.empty()) continue;
            if (GlProgram* program = Built(source, textured)) built.push_back(program);
        }
    }
    return built;
}

GlProgram* GlShaderLibrary::Built(const ShaderSource& source, bool textured) {
    if (source.untexturedFragment.empty()) textured = true;
    Programs& programs = programs_[std::string(source.name)];
    std::unique_ptr<GlProgram>& program = textured ? programs.textured : programs.untextured;
    bool& tried = textured ? programs.texturedTried : programs.untexturedTried;
    if (!tried) {
        tried = true;
        std::string error;
        program = GlProgram::Build(textured ? source : UntexturedVariant(source), dialect_, error);
        if (!program) {
            Log::Error("Renderer: shader \"" + std::string(source.name) + "\"" +
                       (textured ? "" : " without a picture") + " does not build: " + error);
        }
    }
    return program.get();
}

}  // namespace engine

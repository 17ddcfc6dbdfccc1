/*
 * Finds GL programs by shader name and builds each at most once. Get answers from the built
 * programs, then from the names known to be unknown, and only then searches the sources; Built
 * does the compiling and storing.
 */
#include "GlShaderLibrary.h"

#include "engine/Log.h"

namespace engine {

GlProgram* GlShaderLibrary::Get(std::string_view shaderName) {
    if (const auto found = programs_.find(shaderName); found != programs_.end()) return found->second.get();
    if (const auto found = unknownNames_.find(shaderName); found != unknownNames_.end()) return found->second;
    for (const ShaderSource& source : BuiltInShaderSources()) {
        if (source.name == shaderName) return Built(source);
    }
    Log::Warning("Renderer: unknown shader \"" + std::string(shaderName) + "\"; drawn with \"" +
                 std::string(FallbackShaderSource().name) + "\"");
    GlProgram* fallback = Built(FallbackShaderSource());
    unknownNames_.emplace(std::string(shaderName), fallback);
    return fallback;
}

GlProgram* GlShaderLibrary::Built(const ShaderSource& source) {
    // Needed for the fallback, which may already have been built under its own name or for another
    // unknown name.
    if (const auto found = programs_.find(source.name); found != programs_.end()) return found->second.get();
    std::string error;
    auto program = GlProgram::Build(source, dialect_, error);
    if (!program) Log::Error("Renderer: shader \"" + std::string(source.name) + "\" does not build: " + error);
    GlProgram* built = program.get();
    // A failed build is stored as null, so it is neither retried nor logged on later calls.
    programs_.emplace(std::string(source.name), std::move(program));
    return built;
}

}  // namespace engine

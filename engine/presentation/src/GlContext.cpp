/*
 * Creates a window's OpenGL context, accepts it only if its version is high enough, and picks the
 * shader dialect that fits. On failure the caller gets null and a reason in error.
 */
#include "GlContext.h"

#include "GlApi.h"
#include "engine/Log.h"

namespace engine {
namespace {

constexpr int kRequiredDesktopVersion = 33;  // major * 10 + minor: 3.3
constexpr int kRequiredEsVersion = 30;

std::string GlString(GLenum name) {
    // Null would be undefined behaviour for std::string, hence the placeholder.
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text != nullptr ? text : "?";
}

}  // namespace

std::unique_ptr<GlContext> GlContext::Create(SDL_Window* window, std::string& error) {
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        error = std::string("no OpenGL 3.3 core context (") + SDL_GetError() + ")";
        return nullptr;
    }
    // The version and string queries below read the current context, so this must come first.
    SDL_GL_MakeCurrent(window, context);
    const bool es = !GlApi::IsDesktop();
    const int version = GlApi::Version();
    // Desktop and ES count separately: 30 is enough for ES, but desktop 32 is refused.
    if (version < (es ? kRequiredEsVersion : kRequiredDesktopVersion)) {
        error = "OpenGL " + GlString(GL_VERSION) + " is older than " + (es ? "ES 3.0" : "3.3");
        SDL_GL_DeleteContext(context);
        return nullptr;
    }
    const std::string description = GlString(GL_VERSION) + " | " + GlString(GL_RENDERER);
    // The game paces its own frames (Time::targetFrameRate).
    const bool vsyncOff = SDL_GL_SetSwapInterval(0) == 0;
    Log::Info("OpenGL " + description + (vsyncOff ? "" : " (its vertical sync cannot be turned off)"));
    return std::unique_ptr<GlContext>(new GlContext(context, es ? ShaderDialect::Es300 : ShaderDialect::Gl33Core));
}

GlContext::~GlContext() { SDL_GL_DeleteContext(context_); }

}  // namespace engine

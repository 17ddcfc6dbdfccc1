#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/ShaderCheck.h"

namespace engine {

// The OpenGL context of a window, current on the main thread for its whole life.
class GlContext {
public:
    // None, with the reason in `error`, when the window cannot have an OpenGL 3.3 core context.
    [[nodiscard]] static std::unique_ptr<GlContext> Create(SDL_Window* window, std::string& error);
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    // Makes this the thread's current context (drawing into `window`), for work on
    // its objects while another window's context is current.
    void MakeCurrent(SDL_Window* window) const { SDL_GL_MakeCurrent(window, context_); }
    [[nodiscard]] SDL_GLContext handle() const { return context_; }

    // The shader dialect the context compiles.
    [[nodiscard]] ShaderDialect dialect() const { return dialect_; }

private:
    GlContext(SDL_GLContext context, ShaderDialect dialect) : context_(context), dialect_(dialect) {}

    SDL_GLContext context_;
    ShaderDialect dialect_;
};

}  // namespace engine

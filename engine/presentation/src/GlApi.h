#pragma once

// The OpenGL entry points and the few facts about the context the engine asks
// for. On the desktop libepoxy resolves them for any OpenGL 3.3 core or ES 3.0
// context; in the browser the WebGL 2 context is OpenGL ES 3.0 and its
// functions come with Emscripten's GLES3 headers.
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace engine::GlApi {

// Whether the current context is desktop OpenGL (else OpenGL ES).
[[nodiscard]] inline bool IsDesktop() {
#if defined(__EMSCRIPTEN__)
    return false;
#else
    return epoxy_is_desktop_gl();
#endif
}

// The current context's version as major * 10 + minor (3.3 is 33).
[[nodiscard]] inline int Version() {
#if defined(__EMSCRIPTEN__)
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    return major * 10 + minor;
#else
    return epoxy_gl_version();
#endif
}

}  // namespace engine::GlApi

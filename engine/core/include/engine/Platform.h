#pragma once

// What the engine must know about the platform it runs on, in one place.
namespace engine::Platform {

#if defined(__EMSCRIPTEN__)
// A web page: the browser calls each frame (no loop of our own, no sleeping
// between frames), the canvas is an OpenGL ES 3.0 (WebGL 2) context.
inline constexpr bool kBrowser = true;
#else
inline constexpr bool kBrowser = false;
#endif

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
// A WebAssembly build without -pthread has one thread: background work runs on
// the main thread, spread over frames.
inline constexpr bool kThreads = false;
#else
inline constexpr bool kThreads = true;
#endif

}  // namespace engine::Platform

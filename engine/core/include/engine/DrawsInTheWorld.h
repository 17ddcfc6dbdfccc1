#pragma once

namespace engine {

// Marks a component class that draws something in the world or on its UI (mesh
// renderers, lights, projected shadows, renderables and UI layers): the world keeps
// the enabled ones of active objects in a list of their own, and the renderer's
// gather walks that list instead of every object.
struct DrawsInTheWorld {};

}  // namespace engine

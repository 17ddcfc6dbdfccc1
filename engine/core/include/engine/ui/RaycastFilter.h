#pragma once

#include "engine/Vector2.h"

namespace engine::ui {

// A component on a graphic's object that decides which points of the graphic
// catch presses (a guide overlay with a hole lets the press through the hole).
// Only enabled components on active objects are asked.
class RaycastFilter {
public:
    virtual ~RaycastFilter() = default;
    // Whether a press at `screenPoint` (pixels, origin bottom left) lands on the graphic.
    [[nodiscard]] virtual bool IsRaycastLocationValid(Vector2 screenPoint) const = 0;
};

}  // namespace engine::ui

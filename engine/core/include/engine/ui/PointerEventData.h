#pragma once

#include "engine/Vector2.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

// One pointer event as its handlers see it. Positions are screen pixels, origin
// bottom left. The objects are valid during the call only.
struct PointerEventData {
    Vector2 position;
    Vector2 pressPosition;  // where the press that this event belongs to began
    Vector2 delta;          // movement since the previous frame
    int button = 0;
    GameObject* pointerCurrentRaycast = nullptr;  // the graphic's object under the pointer, if any
    GameObject* pointerPress = nullptr;           // the object that took the press, if any
    bool dragging = false;
};

}  // namespace engine::ui

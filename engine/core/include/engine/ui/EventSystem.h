#pragma once

#include <vector>

#include "engine/LifeToken.h"
#include "engine/Vector2.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace engine::ui {

class Canvas;
class Graphic;

// Pointer events through the canvases, once per frame from engine::Input (the
// primary button): the press goes to the top-most graphic under the pointer that
// is a raycast target (canvases by sortingOrder, then reverse draw order; touch
// filters may let a point through to what lies below), and to the handlers
// (PointerHandlers.h) on that object or its parents.
//
// The 3D game asks IsPointerOverUi() / IsPressOverUi() so that a press that
// lands on the UI does not reach it. Main thread only.
class EventSystem {
public:
    static constexpr float kDragThreshold = 10.0f;  // pixels

    // Runs the pointer pass at the start of each of `world`'s frames, after input
    // is read: call once per world, after Input::Attach(world).
    static void Attach(World& world);
    // One frame's pointer pass (Attach installs it; tests may call it).
    static void Process(World& world);
    // Forgets the press in progress and what the last pass saw (tests, a new run).
    static void Reset();

    // The pointer, where this frame's pass saw it, is over a graphic that catches presses.
    [[nodiscard]] static bool IsPointerOverUi();
    // The press in progress (and, in its release frame, the one just ended) began over the UI.
    [[nodiscard]] static bool IsPressOverUi();
    // The top-most graphic of `world` that catches a press at the screen point.
    [[nodiscard]] static Graphic* Raycast(const World& world, Vector2 screenPoint);

    // What the pointer passes remember from one frame to the next.
    struct PointerState {
        bool pointerOverUi = false;
        bool pressOverUi = false;
        bool pressing = false;
        bool dragging = false;
        WeakRef<GameObject> pressTarget;  // took the press: its up and click go there
        WeakRef<GameObject> dragTarget;
        Vector2 pressPosition;
        Vector2 lastPosition;
    };

private:
    // The one pointer's state between frames; Reset() clears it.
    static PointerState pointer_;
    // The canvases Raycast looks through, refilled by each call so that a frame's pass allocates nothing.
    static inline std::vector<Canvas*> raycastCanvases_;
};

}  // namespace engine::ui

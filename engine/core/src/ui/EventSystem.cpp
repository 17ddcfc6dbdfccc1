/*
 * Once per frame, in the BeginFrame phase, finds the topmost graphic under the mouse and turns the
 * state of button 0 into down, drag, up and click calls on handler components. The press is
 * remembered in one shared PointerState, from which the event data is rebuilt each frame. A press
 * picks its targets by walking up from the hit object, later frames feed movement to the drag
 * target, and the release clears both. Targets are held weakly and looked up again before use,
 * since handlers may destroy objects.
 */
#include "engine/ui/EventSystem.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/LifeToken.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

namespace engine::ui {
namespace {

using PointerState = EventSystem::PointerState;

[[nodiscard]] bool Live(const Component& component) { return component.isActiveAndEnabled() && !component.destroyed(); }

// The first object from `start` up through its parents with a live handler of that kind.
template <typename Handler>
GameObject* FindHandlerObject(GameObject* start) {
    for (Transform* at = start != nullptr ? &start->transform() : nullptr; at != nullptr; at = at->parent()) {
        for (const auto& component : at->gameObject().components()) {
            if (dynamic_cast<Handler*>(component.get()) != nullptr && Live(*component)) return &at->gameObject();
        }
    }
    return nullptr;
}

// Sends to every live handler of that kind on `object`; false when there was none.
template <typename Handler, typename Send>
bool Execute(GameObject* object, Send&& send) {
    if (object == nullptr || object->destroyed()) return false;
    bool sent = false;
    const auto& components = object->components();
    for (std::size_t i = 0; i < components.size(); ++i) {  // handlers may add components
        Component* component = components[i].get();
        auto* handler = dynamic_cast<Handler*>(component);
        if (handler == nullptr || !Live(*component)) continue;
        send(*handler);
        sent = true;
    }
    return sent;
}

// An object already marked as destroyed counts as gone, even if the reference still reaches it.
[[nodiscard]] GameObject* Target(const WeakRef<GameObject>& target) {
    GameObject* object = target.get();
    return object != nullptr && !object->destroyed() ? object : nullptr;
}

[[nodiscard]] WeakRef<GameObject> WeakOf(GameObject* object) {
    return object != nullptr ? object->Weak() : WeakRef<GameObject>();
}

void Press(PointerState& pointer, PointerEventData& event) {
    pointer.pressing = true;
    pointer.dragging = false;
    pointer.pressPosition = event.position;
    pointer.pressOverUi = event.pointerCurrentRaycast != nullptr;
    event.pressPosition = event.position;
    GameObject* hit = event.pointerCurrentRaycast;
    GameObject* downTarget = FindHandlerObject<PointerDownHandler>(hit);
    // The nearest down handler wins, even if a click handler sits closer to the hit object. A
    // click handler is looked for only when there is no down handler up the chain.
    GameObject* pressTarget = downTarget != nullptr ? downTarget : FindHandlerObject<PointerClickHandler>(hit);
    pointer.pressTarget = WeakOf(pressTarget);
    // Searched separately from the press target, so a press can belong to a child while the drag
    // belongs to one of its parents.
    pointer.dragTarget = WeakOf(FindHandlerObject<DragHandler>(hit));
    event.pointerPress = pressTarget;
    Execute<PointerDownHandler>(downTarget, [&](PointerDownHandler& handler) { handler.OnPointerDown(event); });
}

void BeginDragOnceMoved(PointerState& pointer, PointerEventData& event, GameObject& dragObject) {
    bool thresholdUsed = false;
    // One handler that wants the threshold is enough to hold the drag back for all handlers on the
    // object.
    Execute<DragHandler>(&dragObject, [&](DragHandler& handler) { thresholdUsed |= handler.usesDragThreshold(); });
    // Measured from where the press began, not from the last frame, so slow movement adds up until
    // it passes the threshold.
    const float moved = Vector2::Distance(event.position, pointer.pressPosition);
    if (thresholdUsed && moved < EventSystem::kDragThreshold) return;
    pointer.dragging = true;
    event.dragging = true;
    Execute<DragHandler>(&dragObject, [&](DragHandler& handler) { handler.OnBeginDrag(event); });
    // If the pressed object is also the drag object it keeps its press, so the release still sends
    // it an up and possibly a click.
    if (GameObject* pressed = Target(pointer.pressTarget); pressed != nullptr && pressed != &dragObject) {
        // The drag takes the press over: the pressed object is let go without a click.
        Execute<PointerUpHandler>(pressed, [&](PointerUpHandler& handler) { handler.OnPointerUp(event); });
        pointer.pressTarget = {};
        event.pointerPress = nullptr;
    }
}

void Drag(PointerState& pointer, PointerEventData& event) {
    GameObject* dragObject = Target(pointer.dragTarget);
    if (dragObject == nullptr) return;
    const bool began = !pointer.dragging;
    if (began) {
        BeginDragOnceMoved(pointer, event, *dragObject);
        if (!pointer.dragging) return;
    }
    // The frame that starts the drag sends OnDrag even when the pointer rested in it; later frames
    // send it only on movement.
    if (began || event.delta.x != 0.0f || event.delta.y != 0.0f) {
        Execute<DragHandler>(dragObject, [&](DragHandler& handler) { handler.OnDrag(event); });
    }
}

// Sends up, then click, then end of drag. The state is cleared after the handlers have run.
// `mayClick` is false when the press ends without a real button release.
void Release(PointerState& pointer, PointerEventData& event, bool mayClick) {
    GameObject* pressed = Target(pointer.pressTarget);
    if (pressed != nullptr) {
        Execute<PointerUpHandler>(pressed, [&](PointerUpHandler& handler) { handler.OnPointerUp(event); });
        // A click needs the press and the release to resolve to the same object: pressing one
        // button and releasing over another sends an up to the first and a click to neither.
        if (mayClick && pressed == FindHandlerObject<PointerClickHandler>(event.pointerCurrentRaycast)) {
            Execute<PointerClickHandler>(pressed, [&](PointerClickHandler& handler) { handler.OnPointerClick(event); });
        }
    }
    // Looked up only now, because the up or click handler may have destroyed the object.
    if (GameObject* dragObject = Target(pointer.dragTarget); dragObject != nullptr && pointer.dragging) {
        Execute<DragHandler>(dragObject, [&](DragHandler& handler) { handler.OnEndDrag(event); });
    }
    pointer.pressing = false;
    pointer.dragging = false;
    pointer.pressTarget = {};
    pointer.dragTarget = {};
}

}  // namespace

EventSystem::PointerState EventSystem::pointer_;

void EventSystem::Attach(World& world) {
    world.AddFrameHook(FramePhase::BeginFrame, [&world] { Process(world); });
}

void EventSystem::Reset() { pointer_ = PointerState{}; }

bool EventSystem::IsPointerOverUi() { return pointer_.pointerOverUi; }

bool EventSystem::IsPressOverUi() { return pointer_.pressOverUi; }

Graphic* EventSystem::Raycast(const World& world, Vector2 screenPoint) {
    Canvas::ActiveRootCanvases(world, raycastCanvases_);
    // Walked backwards, so the canvas drawn last is asked first and its hit hides the canvases
    // below.
    for (auto canvas = raycastCanvases_.rbegin(); canvas != raycastCanvases_.rend(); ++canvas) {
        if (Graphic* hit = (*canvas)->Raycast(screenPoint)) return hit;
    }
    return nullptr;
}

void EventSystem::Process(World& world) {
    const Vector3 pointer = Input::mousePosition();
    const Vector2 position(pointer.x, pointer.y);
    Graphic* hit = Raycast(world, position);
    pointer_.pointerOverUi = hit != nullptr;
    // Release leaves this flag set, so it can still be read during the release frame; the next
    // frame clears it here.
    if (!pointer_.pressing) pointer_.pressOverUi = false;

    PointerEventData event;
    event.position = position;
    event.pressPosition = pointer_.pressPosition;
    event.delta = position - pointer_.lastPosition;
    event.pointerCurrentRaycast = hit != nullptr ? &hit->gameObject() : nullptr;
    event.pointerPress = Target(pointer_.pressTarget);
    event.dragging = pointer_.dragging;

    if (Input::GetMouseButtonDown(0)) {
        Press(pointer_, event);
    } else if (pointer_.pressing) {
        Drag(pointer_, event);  // also in the release frame, for the last bit of movement
    }
    // Tested apart from the branch above, so a button that went down and up within one frame gets
    // its down, up and click together.
    if (pointer_.pressing && Input::GetMouseButtonUp(0)) {
        Release(pointer_, event, true);
    } else if (pointer_.pressing && !Input::GetMouseButton(0)) {
        Release(pointer_, event, false);  // the button was forgotten (input reset) without a release
    }
    // Stored last, because the delta above needs the position of the frame before.
    pointer_.lastPosition = position;
}

}  // namespace engine::ui

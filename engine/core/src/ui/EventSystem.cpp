#include "engine/ui/EventSystem.h"

#include <vector>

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

// The one pointer's state between frames.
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

PointerState gPointer;
std::vector<Canvas*> gCanvases;  // reused every frame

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

[[nodiscard]] GameObject* Target(const WeakRef<GameObject>& target) {
    GameObject* object = target.get();
    return object != nullptr && !object->destroyed() ? object : nullptr;
}

[[nodiscard]] WeakRef<GameObject> WeakOf(GameObject* object) {
    return object != nullptr ? object->Weak() : WeakRef<GameObject>();
}

void Press(PointerEventData& event) {
    gPointer.pressing = true;
    gPointer.dragging = false;
    gPointer.pressPosition = event.position;
    gPointer.pressOverUi = event.pointerCurrentRaycast != nullptr;
    event.pressPosition = event.position;
    GameObject* hit = event.pointerCurrentRaycast;
    GameObject* downTarget = FindHandlerObject<PointerDownHandler>(hit);
    GameObject* pressTarget = downTarget != nullptr ? downTarget : FindHandlerObject<PointerClickHandler>(hit);
    gPointer.pressTarget = WeakOf(pressTarget);
    gPointer.dragTarget = WeakOf(FindHandlerObject<DragHandler>(hit));
    event.pointerPress = pressTarget;
    Execute<PointerDownHandler>(downTarget, [&](PointerDownHandler& handler) { handler.OnPointerDown(event); });
}

void BeginDragOnceMoved(PointerEventData& event, GameObject& dragObject) {
    bool thresholdUsed = false;
    Execute<DragHandler>(&dragObject, [&](DragHandler& handler) { thresholdUsed |= handler.usesDragThreshold(); });
    const float moved = Vector2::Distance(event.position, gPointer.pressPosition);
    if (thresholdUsed && moved < EventSystem::kDragThreshold) return;
    gPointer.dragging = true;
    event.dragging = true;
    Execute<DragHandler>(&dragObject, [&](DragHandler& handler) { handler.OnBeginDrag(event); });
    if (GameObject* pressed = Target(gPointer.pressTarget); pressed != nullptr && pressed != &dragObject) {
        // The drag takes the press over: the pressed object is let go without a click.
        Execute<PointerUpHandler>(pressed, [&](PointerUpHandler& handler) { handler.OnPointerUp(event); });
        gPointer.pressTarget = {};
        event.pointerPress = nullptr;
    }
}

void Drag(PointerEventData& event) {
    GameObject* dragObject = Target(gPointer.dragTarget);
    if (dragObject == nullptr) return;
    const bool began = !gPointer.dragging;
    if (began) {
        BeginDragOnceMoved(event, *dragObject);
        if (!gPointer.dragging) return;
    }
    if (began || event.delta.x != 0.0f || event.delta.y != 0.0f) {
        Execute<DragHandler>(dragObject, [&](DragHandler& handler) { handler.OnDrag(event); });
    }
}

void Release(PointerEventData& event, bool mayClick) {
    GameObject* pressed = Target(gPointer.pressTarget);
    if (pressed != nullptr) {
        Execute<PointerUpHandler>(pressed, [&](PointerUpHandler& handler) { handler.OnPointerUp(event); });
        if (mayClick && pressed == FindHandlerObject<PointerClickHandler>(event.pointerCurrentRaycast)) {
            Execute<PointerClickHandler>(pressed, [&](PointerClickHandler& handler) { handler.OnPointerClick(event); });
        }
    }
    if (GameObject* dragObject = Target(gPointer.dragTarget); dragObject != nullptr && gPointer.dragging) {
        Execute<DragHandler>(dragObject, [&](DragHandler& handler) { handler.OnEndDrag(event); });
    }
    gPointer.pressing = false;
    gPointer.dragging = false;
    gPointer.pressTarget = {};
    gPointer.dragTarget = {};
}

}  // namespace

void EventSystem::Attach(World& world) {
    world.AddFrameHook(FramePhase::BeginFrame, [&world] { Process(world); });
}

void EventSystem::Reset() { gPointer = PointerState{}; }

bool EventSystem::IsPointerOverUi() { return gPointer.pointerOverUi; }

bool EventSystem::IsPressOverUi() { return gPointer.pressOverUi; }

Graphic* EventSystem::Raycast(const World& world, Vector2 screenPoint) {
    Canvas::ActiveRootCanvases(world, gCanvases);
    for (auto canvas = gCanvases.rbegin(); canvas != gCanvases.rend(); ++canvas) {
        if (Graphic* hit = (*canvas)->Raycast(screenPoint)) return hit;
    }
    return nullptr;
}

void EventSystem::Process(World& world) {
    const Vector3 pointer = Input::mousePosition();
    const Vector2 position(pointer.x, pointer.y);
    Graphic* hit = Raycast(world, position);
    gPointer.pointerOverUi = hit != nullptr;
    if (!gPointer.pressing) gPointer.pressOverUi = false;

    PointerEventData event;
    event.position = position;
    event.pressPosition = gPointer.pressPosition;
    event.delta = position - gPointer.lastPosition;
    event.pointerCurrentRaycast = hit != nullptr ? &hit->gameObject() : nullptr;
    event.pointerPress = Target(gPointer.pressTarget);
    event.dragging = gPointer.dragging;

    if (Input::GetMouseButtonDown(0)) {
        Press(event);
    } else if (gPointer.pressing) {
        Drag(event);  // also in the release frame, for the last bit of movement
    }
    if (gPointer.pressing && Input::GetMouseButtonUp(0)) {
        Release(event, true);
    } else if (gPointer.pressing && !Input::GetMouseButton(0)) {
        Release(event, false);  // the button was forgotten (input reset) without a release
    }
    gPointer.lastPosition = position;
}

}  // namespace engine::ui

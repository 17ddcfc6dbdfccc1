#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine::ui {

// Interfaces a component implements to take pointer events. The event system
// sends an event to the first object, from the graphic under the pointer up
// through its parents, that has an active, enabled component implementing the
// interface, and there to every such component.

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& event) = 0;
};

// Sent to the object that took the press, wherever the pointer is when it lifts.
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& event) = 0;
};

// A press and a release on the same object (its click handler): a tap.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& event) = 0;
};

// Movement while pressed. A drag begins once the pointer has moved
// EventSystem::kDragThreshold pixels from the press (at once when
// usesDragThreshold() is false); when the drag's object is not the one that took
// the press, that press ends there without a click.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    [[nodiscard]] virtual bool usesDragThreshold() const { return true; }
    virtual void OnBeginDrag(const PointerEventData& /*event*/) {}
    virtual void OnDrag(const PointerEventData& event) = 0;
    virtual void OnEndDrag(const PointerEventData& /*event*/) {}
};

}  // namespace engine::ui

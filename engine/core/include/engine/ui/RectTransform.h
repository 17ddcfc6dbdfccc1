#pragma once

#include <array>

#include "engine/Component.h"
#include "engine/Rect.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace engine {
class Transform;
}

namespace engine::ui {

class Canvas;

// The layout rectangle of a UI object, a component beside its Transform.
//
// The parent's rectangle defines the anchors: anchorMin and anchorMax are
// points of it in 0..1 (equal anchors pin a point, different ones stretch
// the rectangle with the parent). sizeDelta is the size beyond the distance
// between the anchors (with equal anchors: the size), pivot the point of the
// rectangle in 0..1 that anchoredPosition places, measured from the anchors'
// reference point. The root rectangle of a canvas is the screen in canvas units
// (the screen divided by the canvas scaler's factor), so on a screen-space
// canvas world coordinates are screen pixels, origin bottom left.
//
// The Transform stays the placement other code may move: its local position is
// the pivot relative to the parent's pivot. A move of the Transform (a tween, a
// guide finger) is taken into anchoredPosition the next time the rectangle is
// used; when the parent's rectangle changes (another screen size), the
// anchored position is kept and the Transform follows. A copy under a new parent
// keeps its anchored position. Until the rectangle is first used (its Awake, or
// a setter) the anchored position of the component wins: the x and y a template
// gives as "position" are replaced (z is kept), so UI templates give
// "anchoredPosition".
class RectTransform final : public ComponentT<RectTransform> {
public:
    enum class Axis { Horizontal, Vertical };

    RectTransform() = default;
    RectTransform(const RectTransform& other) = default;

    [[nodiscard]] Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 anchor);
    [[nodiscard]] Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 anchor);
    [[nodiscard]] Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 pivot);
    [[nodiscard]] Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 sizeDelta);
    [[nodiscard]] Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    // The anchored position with the Transform's local z.
    [[nodiscard]] Vector3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(Vector3 position);
    // The corners relative to the anchors: offsetMin from anchorMin's point to the
    // bottom-left corner, offsetMax from anchorMax's point to the top-right one.
    [[nodiscard]] Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 offset);
    [[nodiscard]] Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 offset);
    // Makes the rectangle `size` long on one axis, anchors unchanged.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // Width and height in local units.
    [[nodiscard]] Vector2 size() const;
    // The rectangle in local units, relative to the pivot.
    [[nodiscard]] Rect rect() const;
    // Bottom left, top left, top right, bottom right in world space (screen pixels on a canvas).
    [[nodiscard]] std::array<Vector3, 4> GetWorldCorners() const;
    // The smallest screen rectangle that holds the four corners.
    [[nodiscard]] Rect screenRect() const;
    // A screen point in local units relative to the pivot.
    [[nodiscard]] Vector2 ScreenPointToLocalPoint(Vector2 screenPoint) const;
    // A point in local units relative to the pivot, on the screen.
    [[nodiscard]] Vector2 LocalPointToScreenPoint(Vector2 localPoint) const;
    [[nodiscard]] bool ContainsScreenPoint(Vector2 screenPoint) const;

    // The rectangle of the parent object; none when the parent has none (then
    // the anchors refer to a point at the parent's origin).
    [[nodiscard]] RectTransform* parentRect() const;

    void Awake() override;

private:
    friend class Canvas;

    // Brings anchoredPosition and the Transform's local position into agreement.
    void Sync() const;
    // Sync of this rectangle and every rectangle above it, so that world placements are current.
    void SyncWithParents() const;
    [[nodiscard]] Vector2 AnchorReference() const;
    template <typename Change>
    void ChangeLayout(Change&& change);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    mutable Vector2 anchoredPosition_;
    // What the last Sync wrote, to tell a move of the Transform from a change of the layout.
    mutable bool synced_ = false;
    mutable Vector3 syncedLocal_;
    mutable Vector2 syncedReference_;
    mutable const Transform* syncedParent_ = nullptr;
};

}  // namespace engine::ui

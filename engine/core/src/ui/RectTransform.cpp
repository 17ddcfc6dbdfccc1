/*
 * Places a rectangle by anchors, pivot, size delta and anchored position within its parent's
 * rectangle, and keeps the Transform's local position in step. Sizes are computed on demand by
 * recursing up to the root, where a canvas is first refitted to the screen. Sync works both ways:
 * a moved Transform updates the anchored position, and a changed layout moves the Transform. A
 * change is not pushed down to children, so queries in world or screen space sync the chain of
 * parents first.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {
namespace {

[[nodiscard]] Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
// `t` is taken per axis and may lie outside 0..1, so a pivot beyond the rectangle's edge
// extrapolates.
[[nodiscard]] Vector2 LerpUnclamped(Vector2 a, Vector2 b, Vector2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

}  // namespace

RectTransform* RectTransform::parentRect() const {
    const Transform* parent = transform().parent();
    return parent != nullptr ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

void RectTransform::Awake() { Sync(); }

Vector2 RectTransform::size() const {
    const RectTransform* parent = parentRect();
    if (parent == nullptr) {
        // A canvas sizes its root rectangle to the screen.
        if (auto* canvas = GetComponent<Canvas>(); canvas != nullptr && canvas->isRootCanvas()) {
            // This call writes `sizeDelta_`, so it has to run before the return below reads it.
            canvas->RefreshScreenLayout();
        }
        return sizeDelta_;
    }
    // Anchors from 0.25 to 0.75 in a parent 400 wide give 200, and a sizeDelta of -20 makes that
    // 180. When both anchors are equal, sizeDelta is the size itself.
    return Scale(parent->size(), anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect RectTransform::rect() const {
    const Vector2 extent = size();
    return {-pivot_.x * extent.x, -pivot_.y * extent.y, extent.x, extent.y};
}

// The point in the parent's local space from which the anchored position counts. In a parent 400
// wide that starts at x -200, anchors 0 and 1 with a pivot of 0.25 give -200 + 400 * 0.25 = -100.
Vector2 RectTransform::AnchorReference() const {
    const RectTransform* parent = parentRect();
    if (parent == nullptr) return Vector2::zero();
    const Rect parentRectangle = parent->rect();
    const Vector2 parentSize(parentRectangle.width, parentRectangle.height);
    return Vector2(parentRectangle.x, parentRectangle.y) +
           Scale(parentSize, LerpUnclamped(anchorMin_, anchorMax_, pivot_));
}

// Runs from const getters too, so reading a layout can move the Transform. On the first run
// nothing counts as a move: the stored anchored position decides where the Transform goes. Only x
// and y take part; z is passed through.
void RectTransform::Sync() const {
    Transform& placement = transform();
    const Transform* parent = placement.parent();
    const Vector3 local = placement.localPosition();
    const Vector2 reference = AnchorReference();
    if (synced_ && (local.x != syncedLocal_.x || local.y != syncedLocal_.y)) {
        // The Transform was moved: under the layout it was moved in, or, after a
        // re-parenting that kept the world placement, under the new one.
        const Vector2 movedUnder = parent != syncedParent_ ? reference : syncedReference_;
        // If the Transform was moved to x 30 while the reference was -100, the anchored x becomes
        // 130. Should the parent have been resized since, so that the reference is now -150, the
        // rectangle ends up at -20.
        anchoredPosition_ = Vector2(local.x, local.y) - movedUnder;
    }
    const Vector3 wanted(reference.x + anchoredPosition_.x, reference.y + anchoredPosition_.y, local.z);
    if (wanted.x != local.x || wanted.y != local.y) placement.SetLocalPosition(wanted);
    synced_ = true;
    syncedLocal_ = wanted;
    syncedReference_ = reference;
    syncedParent_ = parent;
}

// Parents go first, so that every Transform above is in place before a point is carried to world
// space.
void RectTransform::SyncWithParents() const {
    if (const RectTransform* parent = parentRect()) parent->SyncWithParents();
    Sync();
}

// The second Sync moves the Transform to fit the new values, while the anchored position keeps its
// number unless `change` sets it.
template <typename Change>
void RectTransform::ChangeLayout(Change&& change) {
    Sync();  // a pending move of the Transform is taken under the old layout
    change();
    Sync();
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
    ChangeLayout([&] { anchorMin_ = anchor; });
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
    ChangeLayout([&] { anchorMax_ = anchor; });
}

void RectTransform::SetPivot(Vector2 pivot) {
    ChangeLayout([&] { pivot_ = pivot; });
}

void RectTransform::SetSizeDelta(Vector2 sizeDelta) {
    ChangeLayout([&] { sizeDelta_ = sizeDelta; });
}

Vector2 RectTransform::anchoredPosition() const {
    Sync();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    ChangeLayout([&] { anchoredPosition_ = position; });
}

Vector3 RectTransform::anchoredPosition3D() const {
    const Vector2 position = anchoredPosition();
    return {position.x, position.y, transform().localPosition().z};
}

// The layout does not cover z, so it is written straight to the Transform, with x and y as the
// line above left them.
void RectTransform::SetAnchoredPosition3D(Vector3 position) {
    SetAnchoredPosition({position.x, position.y});
    Vector3 local = transform().localPosition();
    local.z = position.z;
    transform().SetLocalPosition(local);
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Scale(sizeDelta_, pivot_); }

// Moves the lower left corner and keeps the upper right one. With size 100, pivot 0.5 and position
// 0, going from -50 to -30 is a change of 20: the size becomes 80 and the position 10, and
// offsetMax stays at 10 + 40 = 50.
void RectTransform::SetOffsetMin(Vector2 offset) {
    const Vector2 change = offset - offsetMin();
    ChangeLayout([&] {
        sizeDelta_ -= change;
        anchoredPosition_ += Scale(change, Vector2::one() - pivot_);
    });
}

Vector2 RectTransform::offsetMax() const { return anchoredPosition() + Scale(sizeDelta_, Vector2::one() - pivot_); }

// The counterpart for the upper right corner: the position shifts by the pivot's share of the
// change, which keeps offsetMin in place.
void RectTransform::SetOffsetMax(Vector2 offset) {
    const Vector2 change = offset - offsetMax();
    ChangeLayout([&] {
        sizeDelta_ += change;
        anchoredPosition_ += Scale(change, pivot_);
    });
}

// Solves the formula in size() for sizeDelta and leaves the anchors alone: a length of 300 in a
// parent 400 wide with anchors 0 and 1 gives -100. Without a parent rectangle the length is stored
// as it is.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float length) {
    const RectTransform* parent = parentRect();
    const Vector2 parentSize = parent != nullptr ? parent->size() : Vector2::zero();
    ChangeLayout([&] {
        if (axis == Axis::Horizontal) {
            sizeDelta_.x = length - parentSize.x * (anchorMax_.x - anchorMin_.x);
        } else {
            sizeDelta_.y = length - parentSize.y * (anchorMax_.y - anchorMin_.y);
        }
    });
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    // Comes before the sync, since asking for the size may refit the root canvas that the
    // positions build on.
    const Rect local = rect();
    SyncWithParents();
    const Transform& placement = transform();
    return {placement.TransformPoint({local.x, local.y, 0.0f}),
            placement.TransformPoint({local.x, local.y + local.height, 0.0f}),
            placement.TransformPoint({local.x + local.width, local.y + local.height, 0.0f}),
            placement.TransformPoint({local.x + local.width, local.y, 0.0f})};
}

// The upright box around the corners, so for a rotated rectangle it is larger than the area
// covered. World x and y serve as screen coordinates, because the root canvas is centred on the
// frame and scaled to pixels.
Rect RectTransform::screenRect() const {
    const std::array<Vector3, 4> corners = GetWorldCorners();
    float minX = std::numeric_limits<float>::max();
    float minY = minX;
    float maxX = std::numeric_limits<float>::lowest();
    float maxY = maxX;
    for (const Vector3& corner : corners) {
        minX = std::min(minX, corner.x);
        minY = std::min(minY, corner.y);
        maxX = std::max(maxX, corner.x);
        maxY = std::max(maxY, corner.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

Vector2 RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint) const {
    (void)size();  // the canvas is laid out for the current screen first
    SyncWithParents();
    const Transform& placement = transform();
    const Vector3 local = placement.InverseTransformPoint({screenPoint.x, screenPoint.y, placement.position().z});
    return {local.x, local.y};
}

Vector2 RectTransform::LocalPointToScreenPoint(Vector2 localPoint) const {
    (void)size();
    SyncWithParents();
    const Vector3 world = transform().TransformPoint({localPoint.x, localPoint.y, 0.0f});
    return {world.x, world.y};
}

// Tested in local space, so a rotated rectangle is hit by its true shape and not by its
// screenRect. Points on the edges count as inside.
bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    const Vector2 local = ScreenPointToLocalPoint(screenPoint);
    if (!std::isfinite(local.x) || !std::isfinite(local.y)) return false;  // scaled to nothing
    const Rect bounds = rect();
    return local.x >= bounds.x && local.x <= bounds.x + bounds.width && local.y >= bounds.y &&
           local.y <= bounds.y + bounds.height;
}

}  // namespace engine::ui

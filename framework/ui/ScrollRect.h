#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/LifeToken.h"
#include "engine/Vector2.h"
#include "engine/ui/PointerHandlers.h"

namespace engine::ui {
class RectTransform;
}

namespace Zentrik::UIBase {

// A scroll view: the finger drags `content` (a child of the viewport, this object's
// rectangle) along the allowed axes, within the content's bounds, and a flick glides on
// and slows down. The normalized position is 0..1 on each axis: x 0 at the left edge of
// the content, y 0 at its bottom and 1 at its top.
class ScrollRect final : public engine::ComponentT<ScrollRect>, public engine::ui::DragHandler {
public:
    using ValueChanged = std::function<void(engine::Vector2 normalizedPosition)>;

    // Per second the glide keeps this share of its speed.
    static constexpr float kDecelerationRate = 0.135f;
    // Below this speed (canvas units a second) a glide stops.
    static constexpr float kStopSpeed = 1.0f;

    engine::WeakRef<engine::ui::RectTransform> content;
    bool horizontal = false;
    bool vertical = true;

    ScrollRect() = default;
    // A copy keeps the axes; its content and listeners are its own to set.
    ScrollRect(const ScrollRect& other);

    // Called after every move with the new normalized position.
    void AddValueChanged(ValueChanged listener) { listeners_.push_back(std::move(listener)); }
    [[nodiscard]] engine::Vector2 normalizedPosition() const;
    void SetNormalizedPosition(engine::Vector2 position);
    // Ends a glide at once.
    void StopMovement() { velocity_ = {}; }
    [[nodiscard]] engine::Vector2 velocity() const { return velocity_; }
    // Moves the content by `delta` canvas units, kept within its bounds, and tells the listeners.
    void ScrollBy(engine::Vector2 delta);
    // Tells the listeners the current position without moving (a reload).
    void NotifyPosition();

    void Awake() override;
    void LateUpdate() override;

    [[nodiscard]] bool usesDragThreshold() const override { return true; }
    void OnBeginDrag(const engine::ui::PointerEventData& event) override;
    void OnDrag(const engine::ui::PointerEventData& event) override;
    void OnEndDrag(const engine::ui::PointerEventData& event) override;

private:
    // Where the content's anchored position may go, and how far it can scroll.
    struct Bounds {
        engine::Vector2 min, max, range;
    };
    [[nodiscard]] Bounds ContentBounds() const;
    [[nodiscard]] engine::Vector2 ScrollableRange() const;
    [[nodiscard]] float UnitsPerPixel() const;

    std::vector<ValueChanged> listeners_;
    engine::Vector2 velocity_;
    bool dragging_ = false;
};

}  // namespace Zentrik::UIBase

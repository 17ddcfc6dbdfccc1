#include "framework/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"

namespace Zentrik::UIBase {

ScrollRect::ScrollRect(const ScrollRect& other)
    : engine::ComponentT<ScrollRect>(other), horizontal(other.horizontal), vertical(other.vertical) {}

void ScrollRect::Awake() {
    if (content.get() != nullptr || transform().childCount() == 0) return;
    // Without one set, the first child is the content.
    if (auto* first = transform().GetChild(0)->gameObject().GetComponent<engine::ui::RectTransform>()) {
        content = first->WeakAs<engine::ui::RectTransform>();
    }
}

engine::Vector2 ScrollRect::ScrollableRange() const {
    const auto* viewport = GetComponent<engine::ui::RectTransform>();
    const engine::ui::RectTransform* scrolled = content.get();
    if (viewport == nullptr || scrolled == nullptr) return {};
    const engine::Vector2 view = viewport->size();
    const engine::Vector2 inner = scrolled->size();
    return {std::max(inner.x - view.x, 0.0f), std::max(inner.y - view.y, 0.0f)};
}

float ScrollRect::UnitsPerPixel() const {
    const auto* viewport = GetComponent<engine::ui::RectTransform>();
    if (viewport == nullptr) return 1.0f;
    const engine::Rect screen = viewport->screenRect();
    const engine::Vector2 size = viewport->size();
    return screen.width > 0.0f && size.x > 0.0f ? size.x / screen.width : 1.0f;
}

// The content hangs from the viewport's edge its pivot names: from the top (pivot y 1) moving
// it up shows more below, from the bottom moving it down shows more above; from the left moving
// it left shows more to the right, from the right moving it right shows more to the left.
ScrollRect::Bounds ScrollRect::ContentBounds() const {
    const engine::ui::RectTransform* scrolled = content.get();
    const engine::Vector2 range = ScrollableRange();
    Bounds bounds;
    const bool fromRight = scrolled != nullptr && scrolled->pivot().x > 0.5f;
    const bool fromBottom = scrolled != nullptr && scrolled->pivot().y < 0.5f;
    bounds.min = {fromRight ? 0.0f : -range.x, fromBottom ? -range.y : 0.0f};
    bounds.max = {fromRight ? range.x : 0.0f, fromBottom ? 0.0f : range.y};
    bounds.range = range;
    return bounds;
}

engine::Vector2 ScrollRect::normalizedPosition() const {
    const engine::ui::RectTransform* scrolled = content.get();
    if (scrolled == nullptr) return {0.0f, 1.0f};
    const Bounds bounds = ContentBounds();
    const engine::Vector2 at = scrolled->anchoredPosition();
    // 0 at the left edge and at the bottom of the content, 1 at the right edge and at its top.
    const float x = bounds.range.x > 0.0f ? std::clamp((bounds.max.x - at.x) / bounds.range.x, 0.0f, 1.0f) : 0.0f;
    const float y = bounds.range.y > 0.0f ? std::clamp((bounds.max.y - at.y) / bounds.range.y, 0.0f, 1.0f) : 1.0f;
    return {x, y};
}

void ScrollRect::SetNormalizedPosition(engine::Vector2 position) {
    engine::ui::RectTransform* scrolled = content.get();
    if (scrolled == nullptr) return;
    const Bounds bounds = ContentBounds();
    engine::Vector2 at = scrolled->anchoredPosition();
    if (horizontal) at.x = bounds.max.x - std::clamp(position.x, 0.0f, 1.0f) * bounds.range.x;
    if (vertical) at.y = bounds.max.y - std::clamp(position.y, 0.0f, 1.0f) * bounds.range.y;
    scrolled->SetAnchoredPosition(at);
    NotifyPosition();
}

void ScrollRect::ScrollBy(engine::Vector2 delta) {
    engine::ui::RectTransform* scrolled = content.get();
    if (scrolled == nullptr) return;
    const Bounds bounds = ContentBounds();
    engine::Vector2 at = scrolled->anchoredPosition();
    if (horizontal) at.x = std::clamp(at.x + delta.x, bounds.min.x, bounds.max.x);
    if (vertical) at.y = std::clamp(at.y + delta.y, bounds.min.y, bounds.max.y);
    if (at == scrolled->anchoredPosition()) {
        velocity_ = {};  // at an end: the glide stops there
        return;
    }
    scrolled->SetAnchoredPosition(at);
    NotifyPosition();
}

void ScrollRect::NotifyPosition() {
    const engine::Vector2 position = normalizedPosition();
    for (const ValueChanged& listener : listeners_) listener(position);
}

void ScrollRect::OnBeginDrag(const engine::ui::PointerEventData& /*event*/) {
    dragging_ = true;
    velocity_ = {};
}

void ScrollRect::OnDrag(const engine::ui::PointerEventData& event) {
    if (!enabled()) return;
    const engine::Vector2 delta = event.delta * UnitsPerPixel();
    const float seconds = engine::Time::unscaledDeltaTime();
    if (seconds > 0.0f) velocity_ = delta * (1.0f / seconds);
    ScrollBy(delta);
}

void ScrollRect::OnEndDrag(const engine::ui::PointerEventData& /*event*/) { dragging_ = false; }

void ScrollRect::LateUpdate() {
    if (dragging_ || !enabled()) return;
    const float seconds = engine::Time::unscaledDeltaTime();
    if (std::hypot(velocity_.x, velocity_.y) < kStopSpeed || seconds <= 0.0f) {
        velocity_ = {};
        return;
    }
    velocity_ = velocity_ * std::pow(kDecelerationRate, seconds);
    ScrollBy(velocity_ * seconds);
}

}  // namespace Zentrik::UIBase

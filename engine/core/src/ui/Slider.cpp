/*
 * Keeps a value within two limits and shows it by stretching the fill rectangle's anchors across
 * its parent. The value, limit and whole-number setters pass through Set, which clamps, updates
 * the visuals and then notifies. A pointer position becomes a share of the track's width and from
 * there a value.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

float Slider::Clamped(float value) const {
    // The limits may be given in reverse, but std::clamp requires the lower one first.
    const float low = std::min(minValue_, maxValue_);
    const float high = std::max(minValue_, maxValue_);
    value = std::clamp(value, low, high);
    return wholeNumbers_ ? std::round(value) : value;
}

void Slider::Set(float value, bool notify) {
    const float clamped = Clamped(value);
    const bool changed = clamped != value_;
    value_ = clamped;
    // Done even when the value is unchanged, because a limit may have moved: 5 shows as 0.5 on
    // 0..10 and as 0.25 on 0..20. It also comes before the listeners, so they find the fill up to
    // date.
    UpdateVisuals();
    if (changed && notify) onValueChanged_.Invoke(value_);
}

void Slider::SetValue(float value) { Set(value, true); }

void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::SetMinValue(float value) {
    minValue_ = wholeNumbers_ ? std::round(value) : value;
    Set(value_, true);
}

void Slider::SetMaxValue(float value) {
    maxValue_ = wholeNumbers_ ? std::round(value) : value;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    Set(value_, true);
}

float Slider::normalizedValue() const {
    const float range = maxValue_ - minValue_;
    if (std::abs(range) < 1e-6f) return 0.0f;
    // Reversed limits work as well: 2.5 between a minimum of 10 and a maximum of 0 is -7.5 / -10 =
    // 0.75.
    return std::clamp((value_ - minValue_) / range, 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::SetFillRect(RectTransform* fill) {
    fill_.Set(transform(), fill);
    UpdateVisuals();
}

void Slider::SetFillRectPath(std::string path) {
    fill_.SetPath(std::move(path));
    // While the object is inactive the update is left to OnEnable.
    if (gameObject().activeInHierarchy()) UpdateVisuals();
}

void Slider::UpdateVisuals() const {
    RectTransform* fill = fillRect();
    if (fill == nullptr) return;
    const float share = normalizedValue();
    fill->SetAnchorMin({0.0f, fill->anchorMin().y});
    fill->SetAnchorMax({share, fill->anchorMax().y});
}

void Slider::SetFromPointer(const PointerEventData& event) {
    if (!interactable_ || !isActiveAndEnabled()) return;
    const RectTransform* fill = fillRect();
    // The fill's anchors are shares of its parent, so the pointer is measured against that same
    // rectangle.
    const RectTransform* track = fill != nullptr ? fill->parentRect() : GetComponent<RectTransform>();
    if (track == nullptr) return;
    const Rect bounds = track->rect();
    if (bounds.width <= 0.0f) return;
    const Vector2 local = track->ScreenPointToLocalPoint(event.position);
    // On a track 200 wide that starts at x -100, a local x of 50 gives 0.75. Points beyond the
    // ends are clamped by SetNormalizedValue.
    SetNormalizedValue((local.x - bounds.x) / bounds.width);
}

void Slider::OnPointerDown(const PointerEventData& event) { SetFromPointer(event); }

void Slider::OnDrag(const PointerEventData& event) { SetFromPointer(event); }

void Slider::Awake() { UpdateVisuals(); }

void Slider::OnEnable() { UpdateVisuals(); }

}  // namespace engine::ui

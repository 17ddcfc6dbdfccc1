#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/ui/ChildReference.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

// A value between minValue and maxValue shown by a fill rectangle that grows
// from the left: the fill's anchors become (0, 0) .. (normalized value, 1) of its
// parent, so with a size delta of 0 it covers exactly that share. While
// interactable a press or drag on the slider sets the value at the pointer.
class Slider final : public ComponentT<Slider>, public PointerDownHandler, public DragHandler {
public:
    Slider() = default;
    // A copy has no listeners and fills its own copy of the fill.
    Slider(const Slider& other) = default;

    [[nodiscard]] float value() const { return value_; }
    // Clamped to the range (and rounded with wholeNumbers); listeners hear a change.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    [[nodiscard]] float minValue() const { return minValue_; }
    void SetMinValue(float value);
    [[nodiscard]] float maxValue() const { return maxValue_; }
    void SetMaxValue(float value);
    [[nodiscard]] bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool whole);
    // The value as 0..1 of the range (0 for an empty range).
    [[nodiscard]] float normalizedValue() const;
    void SetNormalizedValue(float normalized);

    [[nodiscard]] bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }

    [[nodiscard]] UiEvent<float>& onValueChanged() { return onValueChanged_; }

    [[nodiscard]] RectTransform* fillRect() const { return fill_.Resolve(transform()); }
    void SetFillRect(RectTransform* fill);
    // The fill below the slider by child names ("Fill Area/Fill").
    void SetFillRectPath(std::string path);

    void OnPointerDown(const PointerEventData& event) override;
    [[nodiscard]] bool usesDragThreshold() const override { return false; }
    void OnDrag(const PointerEventData& event) override;

    void Awake() override;
    void OnEnable() override;

private:
    void Set(float value, bool notify);
    [[nodiscard]] float Clamped(float value) const;
    void UpdateVisuals() const;
    void SetFromPointer(const PointerEventData& event);

    float value_ = 0.0f;
    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    bool interactable_ = true;
    ChildReference<RectTransform> fill_;
    UiEvent<float> onValueChanged_;
};

}  // namespace engine::ui

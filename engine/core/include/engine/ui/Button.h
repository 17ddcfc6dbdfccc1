#pragma once

#include <string>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/ui/ChildReference.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

// A tap target: a tap on it (a press and a release on it) runs the click
// listeners while it is interactable, active and enabled. It tints its target
// graphic (the graphic on its own object unless another is set): the normal
// colour, the pressed colour while pressed, the disabled colour while not interactable.
class Button final : public ComponentT<Button>,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler {
public:
    Button() = default;
    // A copy has no listeners and tints its own copy of the target.
    Button(const Button& other) = default;

    [[nodiscard]] bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Interactable, and active and enabled.
    [[nodiscard]] bool IsInteractable() const;

    [[nodiscard]] UiEvent<>& onClick() { return onClick_; }

    [[nodiscard]] Color normalColor() const { return normalColor_; }
    void SetNormalColor(Color color);
    [[nodiscard]] Color pressedColor() const { return pressedColor_; }
    void SetPressedColor(Color color);
    [[nodiscard]] Color disabledColor() const { return disabledColor_; }
    void SetDisabledColor(Color color);

    [[nodiscard]] Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    // A graphic below the button by child names ("Image"); "" is the button's own object.
    void SetTargetGraphicPath(std::string path);

    [[nodiscard]] bool pressed() const { return pressed_; }

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnPointerClick(const PointerEventData& event) override;

    void OnEnable() override;
    void OnDisable() override;

private:
    void ApplyTint() const;

    bool interactable_ = true;
    bool pressed_ = false;
    Color normalColor_ = Color::white();
    Color pressedColor_{0.784f, 0.784f, 0.784f, 1.0f};
    Color disabledColor_{0.784f, 0.784f, 0.784f, 0.5f};
    ChildReference<Graphic> target_;
    bool targetSet_ = false;  // otherwise the graphic on the button's own object
    UiEvent<> onClick_;
};

}  // namespace engine::ui

/*
 * Gives the registry the UI widget components, with the names under which their fields are set and
 * read. Fields are bound to the components' ordinary setters, so a value from data meets the same
 * clamping, refusals and layout syncs as one set from code. Fields bound to a setter alone offer
 * no way to read the value back.
 */
#include "engine/ui/WidgetRegistration.h"

#include "UiFields.h"
#include "engine/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace engine::ui {

using namespace fields;

void RegisterUiWidgetComponents(ComponentRegistry& registry) {
    // Each setter changes its own value and moves the Transform to suit. An anchoredPosition
    // applied before the anchors therefore keeps its number.
    registry.Register<RectTransform>(
        "RectTransform", Field<RectTransform>("anchorMin", &RectTransform::SetAnchorMin, &RectTransform::anchorMin),
        Field<RectTransform>("anchorMax", &RectTransform::SetAnchorMax, &RectTransform::anchorMax),
        Field<RectTransform>("pivot", &RectTransform::SetPivot, &RectTransform::pivot),
        Field<RectTransform>("sizeDelta", &RectTransform::SetSizeDelta, &RectTransform::sizeDelta),
        Field<RectTransform>("anchoredPosition", &RectTransform::SetAnchoredPosition,
                             &RectTransform::anchoredPosition));
    // The world camera is not among the fields; code sets it through SetWorldCamera.
    registry.Register<Canvas>(
        "Canvas", Field<Canvas>("sortingOrder", &Canvas::SetSortingOrder, &Canvas::sortingOrder),
        Field<Canvas>("sortingLayerName", &Canvas::SetSortingLayerName, &Canvas::sortingLayerName));
    // "scaleFactor" is bound to the constant factor, not to the method scaleFactor(), which
    // computes the result for the current screen. A refused resolution or factor leaves the
    // earlier one in force.
    registry.Register<CanvasScaler>(
        "CanvasScaler",
        EnumField<CanvasScaler>("uiScaleMode", kScaleModeNames, &CanvasScaler::SetUiScaleMode,
                                &CanvasScaler::uiScaleMode),
        Field<CanvasScaler>("referenceResolution", &CanvasScaler::SetReferenceResolution,
                            &CanvasScaler::referenceResolution),
        Field<CanvasScaler>("matchWidthOrHeight", &CanvasScaler::SetMatchWidthOrHeight,
                            &CanvasScaler::matchWidthOrHeight),
        Field<CanvasScaler>("scaleFactor", &CanvasScaler::SetConstantScaleFactor, &CanvasScaler::constantScaleFactor));
    // "sprite" takes a resource path and loads the picture as soon as it is set. "spriteRect" is
    // in pixels of that picture and is turned into shares only when drawing, so the two can be set
    // in either order.
    registry.Register<Image>("Image", Field<Image>("color", &Graphic::SetColor, &Graphic::color),
                             Field<Image>("raycastTarget", &Graphic::SetRaycastTarget, &Graphic::raycastTarget),
                             Field<Image>("sprite", &Image::SetSpritePath, &Image::spritePath),
                             Field<Image>("spriteRect", &Image::SetSpriteRectPixels), MaterialField<Image>(),
                             EnumField<Image>("type", kImageTypeNames, &Image::SetType, &Image::type),
                             Field<Image>("fillAmount", &Image::SetFillAmount, &Image::fillAmount));
    // "targetGraphic" is given as a path, like the slider's "fillRect", and has no getter here.
    registry.Register<Button>("Button", Field<Button>("interactable", &Button::SetInteractable, &Button::interactable),
                              Field<Button>("normalColor", &Button::SetNormalColor, &Button::normalColor),
                              Field<Button>("pressedColor", &Button::SetPressedColor, &Button::pressedColor),
                              Field<Button>("disabledColor", &Button::SetDisabledColor, &Button::disabledColor),
                              Field<Button>("targetGraphic", &Button::SetTargetGraphicPath));
    // The value has to be applied after the limits, because its setter clamps: 50 set while the
    // maximum is still 1 becomes 1, and raising the maximum later does not bring it back. It is
    // bound to the setter without notification, so loading a value calls no listeners.
    registry.Register<Slider>("Slider", Field<Slider>("minValue", &Slider::SetMinValue, &Slider::minValue),
                              Field<Slider>("maxValue", &Slider::SetMaxValue, &Slider::maxValue),
                              Field<Slider>("wholeNumbers", &Slider::SetWholeNumbers, &Slider::wholeNumbers),
                              Field<Slider>("value", &Slider::SetValueWithoutNotify, &Slider::value),
                              Field<Slider>("interactable", &Slider::SetInteractable, &Slider::interactable),
                              Field<Slider>("fillRect", &Slider::SetFillRectPath));
    // Needs no fields: the canvas walk uses only its enabled state and the RectTransform on the
    // same object.
    registry.Register<RectMask>("RectMask");
}

}  // namespace engine::ui

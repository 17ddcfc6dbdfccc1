/*
 * Describes the UI components to a ComponentRegistry: each type is registered under a string name
 * together with the JSON fields it accepts. A field joins a JSON name to a setter and, where the
 * value can be read back, a getter, both passed as member pointers. Enumerations and materials
 * need their own conversion, so two helper templates build those fields from lambdas whose setter
 * half returns false for a value it refuses. The only state here is the constant name tables that
 * the enumeration fields copy.
 */
#include "engine/ui/UiRegistration.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

// An enumeration given by name ("MiddleCenter") or by number.
template <typename T, typename Enum, std::size_t N>
ComponentField<T> EnumField(std::string name, const std::array<std::string_view, N>& names, void (T::*set)(Enum),
                            Enum (T::*get)() const) {
    // Both lambdas copy the table and the member pointer, so the field does not depend on the
    // arguments of this call. T is given by the caller while Enum is deduced from the pointers, so
    // the setter and getter must be declared in T itself, not inherited from a base such as
    // Graphic.
    return {std::move(name),
            [names, set](T& component, const Json& json) {
                // A string is only ever compared with the names: "4" in quotes is not taken as the
                // number 4.
                if (json.is_string()) {
                    for (std::size_t i = 0; i < N; ++i) {
                        // The match is exact, case included. The index found becomes the
                        // enumerator, so "MiddleCenter", at index 4 of kAlignmentNames, sets the
                        // enumerator whose value is 4.
                        if (json.get_ref<const std::string&>() == names[i]) {
                            (component.*set)(static_cast<Enum>(i));
                            return true;
                        }
                    }
                    // An unknown name is refused before the setter is called, so the component
                    // keeps its value.
                    return false;
                }
                const auto number = ReadJson<int>(json);
                // Only indexes of the table get through to the cast. With the nine alignment names
                // 8 is accepted, while 9 and -1 are refused.
                if (!number || *number < 0 || static_cast<std::size_t>(*number) >= N) return false;
                (component.*set)(static_cast<Enum>(*number));
                return true;
            },
            [names, get](const T& component) {
                // Writes the name, never the number, whichever form was read. The component's
                // value indexes the table directly, so it must lie in 0 to N - 1; a new enumerator
                // needs its name added to the table as well.
                return Json(std::string(names[static_cast<std::size_t>((component.*get)())]));
            }};
}

// "material": the resource path of a material file; each graphic gets its own copy.
template <typename T>
ComponentField<T> MaterialField() {
    return {"material",
            [](T& graphic, const Json& json) {
                const auto path = ReadJson<std::string>(json);
                // Only a value that is not a string counts as refused; a path that leads to no
                // material is handled below.
                if (!path) return false;
                // An empty path is a valid value that clears the material.
                if (path->empty()) {
                    graphic.SetMaterial(nullptr);
                } else if (auto material = Resources::Load<Material>(*path)) {
                    // Copying the loaded material lets one graphic's settings change without
                    // touching other graphics that name the same path.
                    graphic.SetMaterial(std::make_shared<Material>(*material));
                } else {
                    // The setter is not called here, so the graphic's current material stays. The
                    // field still reports success: the value had the right form, and the warning
                    // is the only sign of the missing file.
                    Log::Warning("UI material " + *path + " was not found; the graphic keeps the default look");
                }
                return true;
            },
            {}};
}

// The order must follow the enumerators' values, since EnumField casts the index: "LowerLeft"
// stands for 6. Reordering the names would change the meaning of data that uses them.
constexpr std::array<std::string_view, 9> kAlignmentNames = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                             "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                             "LowerLeft",  "LowerCenter",  "LowerRight"};
// "Simple" must be enumerator 0 and "Filled" 1.
constexpr std::array<std::string_view, 2> kImageTypeNames = {"Simple", "Filled"};
constexpr std::array<std::string_view, 2> kScaleModeNames = {"ConstantPixelSize", "ScaleWithScreenSize"};

}  // namespace

// The quoted names are the data format. They need not equal the method names, so a method can be
// renamed freely, while changing a string cuts off data written with the old one.
void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Register<RectTransform>(
        "RectTransform", Field<RectTransform>("anchorMin", &RectTransform::SetAnchorMin, &RectTransform::anchorMin),
        Field<RectTransform>("anchorMax", &RectTransform::SetAnchorMax, &RectTransform::anchorMax),
        Field<RectTransform>("pivot", &RectTransform::SetPivot, &RectTransform::pivot),
        Field<RectTransform>("sizeDelta", &RectTransform::SetSizeDelta, &RectTransform::sizeDelta),
        Field<RectTransform>("anchoredPosition", &RectTransform::SetAnchoredPosition,
                             &RectTransform::anchoredPosition));
    registry.Register<Canvas>(
        "Canvas", Field<Canvas>("sortingOrder", &Canvas::SetSortingOrder, &Canvas::sortingOrder),
        Field<Canvas>("sortingLayerName", &Canvas::SetSortingLayerName, &Canvas::sortingLayerName));
    // "scaleFactor" is tied to the constant scale factor, the one that is set, not to a computed
    // scale.
    registry.Register<CanvasScaler>(
        "CanvasScaler",
        EnumField<CanvasScaler>("uiScaleMode", kScaleModeNames, &CanvasScaler::SetUiScaleMode,
                                &CanvasScaler::uiScaleMode),
        Field<CanvasScaler>("referenceResolution", &CanvasScaler::SetReferenceResolution,
                            &CanvasScaler::referenceResolution),
        Field<CanvasScaler>("matchWidthOrHeight", &CanvasScaler::SetMatchWidthOrHeight,
                            &CanvasScaler::matchWidthOrHeight),
        Field<CanvasScaler>("scaleFactor", &CanvasScaler::SetConstantScaleFactor, &CanvasScaler::constantScaleFactor));
    // Color and raycastTarget live in Graphic, and &Graphic::SetColor says nothing about Image, so
    // Field is told the component type explicitly. "spriteRect" is given a setter alone.
    registry.Register<Image>("Image", Field<Image>("color", &Graphic::SetColor, &Graphic::color),
                             Field<Image>("raycastTarget", &Graphic::SetRaycastTarget, &Graphic::raycastTarget),
                             Field<Image>("sprite", &Image::SetSpritePath, &Image::spritePath),
                             Field<Image>("spriteRect", &Image::SetSpriteRectPixels), MaterialField<Image>(),
                             EnumField<Image>("type", kImageTypeNames, &Image::SetType, &Image::type),
                             Field<Image>("fillAmount", &Image::SetFillAmount, &Image::fillAmount));
    // "bestFit", "minSize" and "maxSize" are short data names for the three resizeText properties.
    registry.Register<Text>("Text", Field<Text>("text", &Text::SetText, &Text::text),
                            Field<Text>("color", &Graphic::SetColor, &Graphic::color),
                            Field<Text>("fontSize", &Text::SetFontSize, &Text::fontSize),
                            EnumField<Text>("alignment", kAlignmentNames, &Text::SetAlignment, &Text::alignment),
                            Field<Text>("lineSpacing", &Text::SetLineSpacing, &Text::lineSpacing),
                            Field<Text>("wrap", &Text::SetWrap, &Text::wrap),
                            Field<Text>("richText", &Text::SetSupportRichText, &Text::supportRichText),
                            Field<Text>("bestFit", &Text::SetResizeTextForBestFit, &Text::resizeTextForBestFit),
                            Field<Text>("minSize", &Text::SetResizeTextMinSize, &Text::resizeTextMinSize),
                            Field<Text>("maxSize", &Text::SetResizeTextMaxSize, &Text::resizeTextMaxSize),
                            Field<Text>("raycastTarget", &Graphic::SetRaycastTarget, &Graphic::raycastTarget),
                            MaterialField<Text>());
    // "targetGraphic" is given as a path and has no getter here, unlike the button's other fields.
    registry.Register<Button>("Button", Field<Button>("interactable", &Button::SetInteractable, &Button::interactable),
                              Field<Button>("normalColor", &Button::SetNormalColor, &Button::normalColor),
                              Field<Button>("pressedColor", &Button::SetPressedColor, &Button::pressedColor),
                              Field<Button>("disabledColor", &Button::SetDisabledColor, &Button::disabledColor),
                              Field<Button>("targetGraphic", &Button::SetTargetGraphicPath));
    // The value goes through SetValueWithoutNotify, not a plain value setter, and "fillRect" is a
    // path with no getter, like the button's "targetGraphic".
    registry.Register<Slider>("Slider", Field<Slider>("minValue", &Slider::SetMinValue, &Slider::minValue),
                              Field<Slider>("maxValue", &Slider::SetMaxValue, &Slider::maxValue),
                              Field<Slider>("wholeNumbers", &Slider::SetWholeNumbers, &Slider::wholeNumbers),
                              Field<Slider>("value", &Slider::SetValueWithoutNotify, &Slider::value),
                              Field<Slider>("interactable", &Slider::SetInteractable, &Slider::interactable),
                              Field<Slider>("fillRect", &Slider::SetFillRectPath));
    // No fields: the component's presence is all that data can state.
    registry.Register<RectMask>("RectMask");
}

}  // namespace engine::ui

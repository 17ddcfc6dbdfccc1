/*
 * Builds descriptions of component fields that hold an enumeration or a material, each with a
 * function that applies JSON to the component. That function returns false for JSON it cannot use
 * and leaves the component as it was. The name arrays at the end tie text to enumerators by
 * position.
 */
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/Resources.h"

// Field kinds the UI components share in templates (the widgets here, the text in the presentation library).
namespace engine::ui::fields {

// An enumeration given by name ("MiddleCenter") or by number.
template <typename T, typename Enum, std::size_t N>
ComponentField<T> EnumField(std::string name, const std::array<std::string_view, N>& names, void (T::*set)(Enum),
                            Enum (T::*get)() const) {
    return {std::move(name),
            [names, set](T& component, const Json& json) {
                if (json.is_string()) {
                    // The position in `names` is the enumerator's value, so the array has to
                    // follow the enumeration's order without gaps. Names must match exactly,
                    // including case.
                    for (std::size_t i = 0; i < N; ++i) {
                        if (json.get_ref<const std::string&>() == names[i]) {
                            (component.*set)(static_cast<Enum>(i));
                            return true;
                        }
                    }
                    return false;
                }
                const auto number = ReadJson<int>(json);
                // Checked before the cast: with nine names, 0 to 8 are accepted and 9 is refused.
                if (!number || *number < 0 || static_cast<std::size_t>(*number) >= N) return false;
                (component.*set)(static_cast<Enum>(*number));
                return true;
            },
            [names, get](const T& component) {
                // Relies on the component holding a value below N, which both branches above
                // ensure for values read from JSON.
                return Json(std::string(names[static_cast<std::size_t>((component.*get)())]));
            }};
}

// "material": the resource path of a material file; each graphic gets its own copy.
template <typename T>
ComponentField<T> MaterialField() {
    // The last part, which would turn the value back into JSON, is left empty here, so the path
    // cannot be read back from a graphic through this field.
    return {"material",
            [](T& graphic, const Json& json) {
                const auto path = ReadJson<std::string>(json);
                if (!path) return false;
                if (path->empty()) {
                    graphic.SetMaterial(nullptr);
                } else if (auto material = Resources::Load<Material>(*path)) {
                    graphic.SetMaterial(std::make_shared<Material>(*material));
                } else {
                    // A material that cannot be loaded gives a warning and still returns true,
                    // since the value itself was a readable path.
                    Log::Warning("UI material " + *path + " was not found; the graphic keeps the default look");
                }
                return true;
            },
            {}};
}

// Runs row by row from the top and left to right, so the number 4 means the same as
// "MiddleCenter".
constexpr std::array<std::string_view, 9> kAlignmentNames = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                             "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                             "LowerLeft",  "LowerCenter",  "LowerRight"};
constexpr std::array<std::string_view, 2> kImageTypeNames = {"Simple", "Filled"};
constexpr std::array<std::string_view, 2> kScaleModeNames = {"ConstantPixelSize", "ScaleWithScreenSize"};

}  // namespace engine::ui::fields

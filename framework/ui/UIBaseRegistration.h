#pragma once

#include <string>
#include <type_traits>
#include <utility>

#include "engine/ComponentRegistry.h"
#include "engine/JsonValue.h"
#include "framework/ui/BaseView.h"
#include "framework/ui/RectTransformType.h"

namespace Zentrik::UIBase {

// "rectTransformType": "ACTIVE" / "MOVING", or 0 / 1.
[[nodiscard]] bool ReadRectTransformType(const engine::Json& json, RectTransformType& out);
[[nodiscard]] engine::Json WriteRectTransformType(RectTransformType type);

// Makes the panel class T known to templates under `typeName` ("UIMain"), with the
// field "rectTransformType" of every view and the panel's own `fields`.
template <typename T, typename... Fields>
void RegisterView(engine::ComponentRegistry& registry, std::string typeName, Fields&&... fields) {
    static_assert(std::is_base_of_v<BaseView, T>, "RegisterView takes a panel class");
    engine::ComponentField<T> rectTransformType{
        "rectTransformType",
        [](T& view, const engine::Json& json) { return ReadRectTransformType(json, view.rectTransformType); },
        [](const T& view) { return WriteRectTransformType(view.rectTransformType); }};
    registry.Register<T>(std::move(typeName), std::move(rectTransformType), std::forward<Fields>(fields)...);
}

// Makes "PanelManager", "WindowSwitch", "UIHelp", "UICanvasAdptiveCom", "SelfAdaption" and
// "ScrollRect" known to templates and scenes.
void RegisterUIBaseComponents(engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance());

}  // namespace Zentrik::UIBase

#pragma once

namespace engine {
class ComponentRegistry;
}

namespace engine::ui {

// Registers the UI widget components for templates: "RectTransform", "Canvas",
// "CanvasScaler", "Image", "Button", "Slider", "RectMask" (the "Text" comes
// with the text rasterizer, see UiRegistration.h).
void RegisterUiWidgetComponents(ComponentRegistry& registry);

}  // namespace engine::ui

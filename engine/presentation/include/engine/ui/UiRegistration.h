#pragma once

namespace engine {
class ComponentRegistry;
}

namespace engine::ui {

// Registers the UI components for templates: "RectTransform", "Canvas",
// "CanvasScaler", "Image", "Text", "Button", "Slider", "RectMask".
void RegisterUiComponents(ComponentRegistry& registry);
// Registers "Text" alone.
void RegisterTextComponent(ComponentRegistry& registry);

}  // namespace engine::ui

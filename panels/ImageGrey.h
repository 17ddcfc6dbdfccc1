#pragma once

#include <memory>
#include <queue>
#include <string>

namespace engine {
class Material;
class MeshRenderer;
class SpriteRenderer;
}  // namespace engine
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

// Turns UI images, texts, sprites and renderers grey with a material of the
// "Sprites/ImageGrey" shader. Every grey element of a kind shares one material,
// made the first time it is needed. The normal look comes back when the
// element's user clears its material. Main thread only.
class ImageGrey {
public:
    static constexpr const char* kShaderName = "Sprites/ImageGrey";

    // Kept for the framework's vocabulary; nothing uses it.
    static inline std::queue<std::shared_ptr<engine::Material>> materialQueue;
    static inline std::shared_ptr<engine::Material> _mat;
    static inline std::shared_ptr<engine::Material> _texMat;
    // The grey shader's name once it has been found among the renderer's shaders; empty before.
    static inline std::string ShaderGrey;

    static void OnImageGrey(engine::ui::Image& image);
    static void OnTextGrey(engine::ui::Text& text);
    static void OnSpriteGrey(engine::SpriteRenderer& spriteRenderer);
    static void OnRendererGrey(engine::MeshRenderer& renderer);

    // The shared grey material for images, sprites and renderers.
    [[nodiscard]] static const std::shared_ptr<engine::Material>& GetMaterial();
    // The shared grey material for texts.
    [[nodiscard]] static const std::shared_ptr<engine::Material>& GetTextMaterial();
    // Does nothing.
    static void SetMaterial(const std::shared_ptr<engine::Material>& mat);

private:
    static void FindShader();
    [[nodiscard]] static std::shared_ptr<engine::Material> MakeMaterial(const char* name);
};

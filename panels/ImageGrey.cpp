/*
 * Gives elements a grey look by handing them one of two shared materials, one for texts and one
 * for the rest. Each On method first makes sure the shader name is set, then fetches its material,
 * which is built on first use and kept in a static field. Changing either material therefore
 * changes every element that uses it.
 */
#include "panels/ImageGrey.h"

#include <algorithm>
#include <vector>

#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/ShaderCheck.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void ImageGrey::OnImageGrey(engine::ui::Image& image) {
    if (ShaderGrey.empty()) FindShader();
    image.SetMaterial(GetMaterial());
}

void ImageGrey::OnTextGrey(engine::ui::Text& text) {
    if (ShaderGrey.empty()) FindShader();
    text.SetMaterial(GetTextMaterial());
}

void ImageGrey::OnSpriteGrey(engine::SpriteRenderer& spriteRenderer) {
    if (ShaderGrey.empty()) FindShader();
    // A sprite draws with a shader of its own rather than a material.
    spriteRenderer.SetShaderName(GetMaterial()->shaderName());
}

void ImageGrey::OnRendererGrey(engine::MeshRenderer& renderer) {
    if (ShaderGrey.empty()) FindShader();
    // Shared, not own: a renderer must not be able to change the grey look of the others.
    renderer.SetSharedMaterial(GetMaterial());
}

// Checked and filled without a lock, which is why callers must stay on the main thread.
const std::shared_ptr<engine::Material>& ImageGrey::GetMaterial() {
    if (_mat == nullptr) _mat = MakeMaterial("ImageGrey");
    return _mat;
}

const std::shared_ptr<engine::Material>& ImageGrey::GetTextMaterial() {
    if (_texMat == nullptr) _texMat = MakeMaterial("TextGrey");
    return _texMat;
}

void ImageGrey::SetMaterial(const std::shared_ptr<engine::Material>& /*mat*/) {}

void ImageGrey::FindShader() {
    const std::vector<std::string> names = engine::BuiltInShaderNames();
    if (std::find(names.begin(), names.end(), kShaderName) == names.end()) {
        engine::Log::Error(std::string("ImageGrey: the shader ") + kShaderName +
                           " does not exist; grey elements draw with the fallback shader");
    }
    // Set even when the search failed: a non-empty name stops further searches, so the error is
    // logged once and materials can still be made.
    ShaderGrey = kShaderName;
}

std::shared_ptr<engine::Material> ImageGrey::MakeMaterial(const char* name) {
    // GetMaterial and GetTextMaterial are public and may be the first call made, before an On
    // method has set the name.
    if (ShaderGrey.empty()) FindShader();
    auto material = std::make_shared<engine::Material>(ShaderGrey);
    material->SetName(name);
    return material;
}

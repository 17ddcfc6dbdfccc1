#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Color.h"
#include "engine/JsonValue.h"
#include "engine/Vector2.h"
#include "engine/Vector4.h"

namespace engine {

// Surface data for the renderer: the shader by name, the main colour, an
// optional main texture (a resource path) and named shader values.
//
// Material files are JSON: {"shader": "Standard", "color": [r, g, b, a] or "RRGGBB[AA]",
// "texture": "Textures/wood", "textureScale": [1, 4], "textureOffset": [0, 0.5],
// "floats": {"_Slider": 0.5}, "colors": {"_Tint": [1, 0, 0]}, "vectors": {"_Center": [0, 0, 0, 0]}}.
//
// The texture scale and offset place the main texture on a mesh: a mesh's uv (u, v) reads the
// picture at (u * scale.x + offset.x, v * scale.y + offset.y), and a mesh's picture repeats
// beyond 0..1, so a scale of 4 tiles it four times (a road along its length). Sprites, particles
// and the UI draw their pictures as they are.
class Material {
public:
    Material() = default;
    explicit Material(std::string shaderName) : shaderName_(std::move(shaderName)) {}

    [[nodiscard]] const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    [[nodiscard]] const std::string& shaderName() const { return shaderName_; }
    void SetShaderName(std::string shaderName) { shaderName_ = std::move(shaderName); }
    [[nodiscard]] Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    // Resource path of the main texture; none when the material has no texture.
    [[nodiscard]] const std::optional<std::string>& texturePath() const { return texturePath_; }
    void SetTexturePath(std::optional<std::string> path) { texturePath_ = std::move(path); }
    // (1, 1) unless set.
    [[nodiscard]] Vector2 mainTextureScale() const { return mainTextureScale_; }
    void SetMainTextureScale(Vector2 scale) { mainTextureScale_ = scale; }
    // (0, 0) unless set.
    [[nodiscard]] Vector2 mainTextureOffset() const { return mainTextureOffset_; }
    void SetMainTextureOffset(Vector2 offset) { mainTextureOffset_ = offset; }

    [[nodiscard]] bool HasFloat(std::string_view property) const { return floats_.find(property) != floats_.end(); }
    // 0 when the material does not set the property.
    [[nodiscard]] float GetFloat(std::string_view property) const;
    void SetFloat(std::string property, float value) { floats_[std::move(property)] = value; }
    [[nodiscard]] bool HasColor(std::string_view property) const { return colors_.find(property) != colors_.end(); }
    // White when the material does not set the property.
    [[nodiscard]] Color GetColor(std::string_view property) const;
    void SetColor(std::string property, Color value) { colors_[std::move(property)] = value; }
    [[nodiscard]] bool HasVector(std::string_view property) const { return vectors_.find(property) != vectors_.end(); }
    // (0, 0, 0, 0) when the material does not set the property.
    [[nodiscard]] Vector4 GetVector(std::string_view property) const;
    void SetVector(std::string property, Vector4 value) { vectors_[std::move(property)] = value; }
    [[nodiscard]] const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
    [[nodiscard]] const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }

    // The material a material file describes; none (logged with `source`) when the file is malformed.
    [[nodiscard]] static std::optional<Material> FromJson(const Json& json, std::string_view source);
    [[nodiscard]] Json ToJson() const;

    static constexpr const char* kDefaultShader = "Standard";

private:
    std::string name_;
    std::string shaderName_ = kDefaultShader;
    Color color_ = Color::white();
    std::optional<std::string> texturePath_;
    Vector2 mainTextureScale_{1.0f, 1.0f};
    Vector2 mainTextureOffset_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, Vector4, std::less<>> vectors_;
};

}  // namespace engine

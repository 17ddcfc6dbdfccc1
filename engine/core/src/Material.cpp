/*
 * Holds a material's shader name, colour, texture settings and named shader properties, and
 * converts them from and to JSON. FromJson fills a fresh material key by key and gives up at the
 * first malformed value, logging the source and the reason, so a caller never gets a half-read
 * material. ToJson writes the same keys and leaves out optional ones that carry nothing. The
 * getters look a property up by name and fall back to a fixed value when it is not set.
 */
#include "engine/Material.h"

#include <cmath>

#include "engine/Log.h"

namespace engine {

// An unset property reads 0, so the caller cannot tell it from one set to 0.
float Material::GetFloat(std::string_view property) const {
    const auto found = floats_.find(property);
    return found != floats_.end() ? found->second : 0.0f;
}

// White is the fallback, which leaves a colour it is multiplied with unchanged.
Color Material::GetColor(std::string_view property) const {
    const auto found = colors_.find(property);
    return found != colors_.end() ? found->second : Color::white();
}

Vector4 Material::GetVector(std::string_view property) const {
    const auto found = vectors_.find(property);
    return found != vectors_.end() ? found->second : Vector4();
}

namespace {

// [x, y, z, w]; missing trailing components read 0.
std::optional<Vector4> ReadVector(const Json& json) {
    // [0.5, 2] gives (0.5, 2, 0, 0); an empty list or one of five numbers is refused.
    if (!json.is_array() || json.empty() || json.size() > 4) return std::nullopt;
    float parts[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    for (std::size_t i = 0; i < json.size(); ++i) {
        // Integers count as numbers too, so 1 and 1.0 read alike.
        if (!json[i].is_number()) return std::nullopt;
        parts[i] = json[i].get<float>();
    }
    return Vector4(parts[0], parts[1], parts[2], parts[3]);
}

// [x, y] of finite numbers (a float too large for its double reads as infinite).
std::optional<Vector2> ReadFiniteVector2(const Json& json) {
    const auto read = ReadJson<Vector2>(json);
    // Tested after the conversion to float, since that is where a large number can turn infinite.
    if (!read || !std::isfinite(read->x) || !std::isfinite(read->y)) return std::nullopt;
    return read;
}

}  // namespace

// The source only serves to name the file in messages. Unknown keys are ignored without a message.
std::optional<Material> Material::FromJson(const Json& json, std::string_view source) {
    // Logs and returns nullopt, so each check below can report and leave in one statement.
    const auto fail = [&](const std::string& reason) {
        Log::Error(std::string(source) + ": " + reason);
        return std::nullopt;
    };
    if (!json.is_object()) return fail("a material file holds a JSON object");
    Material material;
    // Here and below, an absent key leaves the member as a new material has it; only a key that is
    // present with a wrong value is an error.
    if (const auto name = json.find("name"); name != json.end()) {
        if (!name->is_string()) return fail("\"name\" is not text");
        material.name_ = name->get<std::string>();
    }
    if (const auto shader = json.find("shader"); shader != json.end()) {
        // The type is tested first: get_ref throws on a value that is not a string. An empty name
        // is refused rather than taken as absent.
        if (!shader->is_string() || shader->get_ref<const std::string&>().empty()) {
            return fail("\"shader\" is not a shader name");
        }
        material.shaderName_ = shader->get<std::string>();
    } else {
        // A missing shader is only a warning, because the material keeps the default one and stays
        // usable.
        Log::Warning(std::string(source) + ": no \"shader\"; the material uses \"" + kDefaultShader + "\"");
    }
    if (const auto color = json.find("color"); color != json.end()) {
        const auto read = ReadJson<Color>(*color);
        if (!read) return fail("\"color\" " + color->dump() + " is no colour");
        material.color_ = *read;
    }
    // An explicit null means no texture, the same as leaving the key out.
    if (const auto texture = json.find("texture"); texture != json.end() && !texture->is_null()) {
        if (!texture->is_string()) return fail("\"texture\" is not a resource path");
        material.texturePath_ = texture->get<std::string>();
    }
    if (const auto scale = json.find("textureScale"); scale != json.end()) {
        const auto read = ReadFiniteVector2(*scale);
        if (!read) return fail("\"textureScale\" " + scale->dump() + " is not two finite numbers [x, y]");
        material.mainTextureScale_ = *read;
    }
    if (const auto offset = json.find("textureOffset"); offset != json.end()) {
        const auto read = ReadFiniteVector2(*offset);
        if (!read) return fail("\"textureOffset\" " + offset->dump() + " is not two finite numbers [x, y]");
        material.mainTextureOffset_ = *read;
    }
    if (const auto floats = json.find("floats"); floats != json.end()) {
        if (!floats->is_object()) return fail("\"floats\" is not an object of numbers");
        // One bad entry refuses the whole material, and the message names it, as in "floats.gloss
        // is not a number".
        for (const auto& [property, value] : floats->items()) {
            const auto read = ReadJson<float>(value);
            if (!read) return fail("floats." + property + " is not a number");
            material.floats_[property] = *read;
        }
    }
    if (const auto colors = json.find("colors"); colors != json.end()) {
        if (!colors->is_object()) return fail("\"colors\" is not an object of colours");
        for (const auto& [property, value] : colors->items()) {
            const auto read = ReadJson<Color>(value);
            if (!read) return fail("colors." + property + " is no colour");
            material.colors_[property] = *read;
        }
    }
    if (const auto vectors = json.find("vectors"); vectors != json.end()) {
        if (!vectors->is_object()) return fail("\"vectors\" is not an object of vectors");
        for (const auto& [property, value] : vectors->items()) {
            // Goes through ReadVector rather than ReadJson, so that shorter lists are accepted.
            const auto read = ReadVector(value);
            if (!read) return fail("vectors." + property + " is not a list of one to four numbers");
            material.vectors_[property] = *read;
        }
    }
    return material;
}

// Name, shader and colour are always written; the rest only when it says something, which keeps
// saved files short.
Json Material::ToJson() const {
    Json json = Json::object();
    json["name"] = name_;
    json["shader"] = shaderName_;
    json["color"] = WriteJson(color_);
    if (texturePath_) json["texture"] = *texturePath_;
    // A scale of (1, 1) and an offset of (0, 0) change nothing, so they are left out.
    if (mainTextureScale_ != Vector2(1.0f, 1.0f)) json["textureScale"] = WriteJson(mainTextureScale_);
    if (mainTextureOffset_ != Vector2()) json["textureOffset"] = WriteJson(mainTextureOffset_);
    if (!floats_.empty()) {
        Json floats = Json::object();
        for (const auto& [property, value] : floats_) floats[property] = value;
        json["floats"] = std::move(floats);
    }
    if (!colors_.empty()) {
        Json colors = Json::object();
        for (const auto& [property, value] : colors_) colors[property] = WriteJson(value);
        json["colors"] = std::move(colors);
    }
    if (!vectors_.empty()) {
        Json vectors = Json::object();
        // Four plain numbers in braces become a JSON array, the form ReadVector takes; all four
        // are written even when the trailing ones are 0.
        for (const auto& [property, value] : vectors_) vectors[property] = {value.x, value.y, value.z, value.w};
        json["vectors"] = std::move(vectors);
    }
    return json;
}

}  // namespace engine

#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "GlApi.h"
#include "engine/Image.h"

namespace engine {

// How much of a picture lets what is behind it show through.
enum class PictureAlpha {
    Opaque,  // every pixel's alpha is 1
    Mixed,
    Clear,  // every pixel's alpha is 0
};

// Textures for images and for material texture paths. Rows are uploaded
// bottom first, so that v = 0 is the image's bottom row as in every uv here.
class GlTextureCache {
public:
    GlTextureCache();
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // One opaque white pixel: what an untextured draw samples.
    [[nodiscard]] GLuint white() const { return white_; }
    // The image's texture, uploaded again when its revision changed; white for none or an empty image.
    // With `alpha`, also how transparent the picture is (the white texture is opaque).
    [[nodiscard]] GLuint ForImage(const std::shared_ptr<const Image>& image, PictureAlpha* alpha = nullptr);
    // The texture of a resource path (Textures/wood is Textures/wood.png or .jpg), loaded once;
    // white (logged once) when it cannot be read.
    [[nodiscard]] GLuint ForPath(const std::string& resourcePath);
    // Whether ForImage would find the image's texture up to date (no image needs none).
    [[nodiscard]] bool HasTexture(const std::shared_ptr<const Image>& image) const;
    // Whether ForPath has loaded the path already.
    [[nodiscard]] bool HasTexture(const std::string& resourcePath) const { return paths_.contains(resourcePath); }
    // The bytes ForImage copies to the GPU for the image.
    [[nodiscard]] static std::size_t UploadBytes(const Image& image) { return image.pixels().size(); }
    // Frees the textures of images that no longer exist.
    void Sweep();

private:
    struct ImageEntry {
        std::weak_ptr<const Image> image;
        std::uint64_t revision = 0;
        int width = 0;
        int height = 0;
        GLuint texture = 0;
        PictureAlpha alpha = PictureAlpha::Mixed;
    };

    // Uploads the image; how transparent it is.
    PictureAlpha Upload(const Image& image, GLuint texture, bool sameSize);

    GLuint white_ = 0;
    std::unordered_map<const Image*, ImageEntry> images_;
    std::map<std::string, GLuint, std::less<>> paths_;
    std::vector<std::uint8_t> flipped_;  // upload staging, kept between uploads
};

}  // namespace engine

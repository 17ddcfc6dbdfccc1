#include "GlTextureCache.h"

#include <cstring>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {
namespace {

// Leaves the new texture bound, which the constructor relies on for its upload. Only level 0 is
// ever filled, so the minifying filter must be one without mipmaps; GL's default would leave the
// texture incomplete.
GLuint NewTexture() {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

// Looks at every fourth byte, the alpha. Alphas 255, 255 give Opaque, 0, 0 give Clear, and 0, 255
// or a lone 128 give Mixed.
[[nodiscard]] PictureAlpha AlphaOf(const std::vector<std::uint8_t>& rgba) {
    bool anyVisible = false, anySeeThrough = false;
    for (std::size_t i = 3; i < rgba.size(); i += 4) {
        anyVisible = anyVisible || rgba[i] != 0;
        anySeeThrough = anySeeThrough || rgba[i] != 255;
    }
    if (!anySeeThrough) return PictureAlpha::Opaque;
    return anyVisible ? PictureAlpha::Mixed : PictureAlpha::Clear;
}

}  // namespace

GlTextureCache::GlTextureCache() {
    white_ = NewTexture();
    const std::uint8_t pixel[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
}

GlTextureCache::~GlTextureCache() {
    glDeleteTextures(1, &white_);
    for (auto& [key, entry] : images_) glDeleteTextures(1, &entry.texture);
    for (auto& [path, texture] : paths_) {
        // Paths that failed to load store white_ itself, which is already deleted above.
        if (texture != white_) glDeleteTextures(1, &texture);
    }
}

GLuint GlTextureCache::ForImage(const std::shared_ptr<const Image>& image, PictureAlpha* alpha) {
    if (alpha != nullptr) *alpha = PictureAlpha::Opaque;
    if (!image || image->empty()) return white_;
    auto [at, added] = images_.try_emplace(image.get());
    ImageEntry& entry = at->second;
    // When the address was reused, the old entry's revision and size could match by chance, so the
    // expired pointer forces an upload.
    const bool sameImage = !added && !entry.image.expired();  // a dead image's address may be reused
    if (sameImage && entry.revision == image->revision() && entry.width == image->width() &&
        entry.height == image->height()) {
        if (alpha != nullptr) *alpha = entry.alpha;
        return entry.texture;
    }
    if (entry.texture == 0) entry.texture = NewTexture();
    // The entry still holds the previous size here, so it must be updated after this call. A new
    // entry is 0 by 0 and gets full storage; a changed 64 by 64 image of unchanged size only has
    // its pixels replaced.
    entry.alpha = Upload(*image, entry.texture, entry.width == image->width() && entry.height == image->height());
    if (alpha != nullptr) *alpha = entry.alpha;
    entry.image = image;
    entry.revision = image->revision();
    entry.width = image->width();
    entry.height = image->height();
    return entry.texture;
}

// Repeats ForImage's up-to-date test without creating an entry or uploading, so the two conditions
// must change together.
bool GlTextureCache::HasTexture(const std::shared_ptr<const Image>& image) const {
    if (!image || image->empty()) return true;
    const auto found = images_.find(image.get());
    if (found == images_.end() || found->second.image.expired()) return false;
    const ImageEntry& entry = found->second;
    return entry.revision == image->revision() && entry.width == image->width() && entry.height == image->height();
}

GLuint GlTextureCache::ForPath(const std::string& resourcePath) {
    if (const auto found = paths_.find(resourcePath); found != paths_.end()) return found->second;
    GLuint texture = white_;
    const auto file = Resources::FindFile(resourcePath, {".png", ".jpg", ".jpeg"});
    std::optional<Image> image = file ? Image::Load(*file) : std::nullopt;
    if (image && !image->empty()) {
        texture = NewTexture();
        Upload(*image, texture, false);
    } else {
        Log::Error("Renderer: texture \"" + resourcePath + "\" " + (file ? "cannot be read" : "not found") +
                   "; drawn white");
    }
    // A failure is stored too, as white_, so later calls neither search for the file nor log
    // again.
    paths_.emplace(resourcePath, texture);
    return texture;
}

PictureAlpha GlTextureCache::Upload(const Image& image, GLuint texture, bool sameSize) {
    const auto rowBytes = static_cast<std::size_t>(image.width()) * 4;
    const auto height = static_cast<std::size_t>(image.height());
    flipped_.resize(rowBytes * height);
    for (std::size_t row = 0; row < height; ++row) {
        // With height 3, staging row 0 takes image row 2 and row 2 takes image row 0.
        std::memcpy(flipped_.data() + row * rowBytes, image.pixels().data() + (height - 1 - row) * rowBytes, rowBytes);
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (sameSize) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image.width(), image.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                        flipped_.data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width(), image.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     flipped_.data());
    }
    return AlphaOf(flipped_);
}

void GlTextureCache::Sweep() {
    for (auto it = images_.begin(); it != images_.end();) {
        if (it->second.image.expired()) {
            glDeleteTextures(1, &it->second.texture);
            // Erasing returns the next entry, as the erased iterator is no longer valid.
            it = images_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine

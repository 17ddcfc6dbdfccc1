/*
 * Holds an image as rows of four bytes per pixel, in the order red, green, blue, alpha, and
 * converts to and from Color channels between 0 and 1. Files are read and written through the stb
 * libraries.
 */
#include "engine/Image.h"

#include <algorithm>
#include <cmath>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace engine {
namespace {

std::uint8_t ToByte(float channel) {
    // Clamping comes first, because a value outside 0 to 255 would not fit the byte. 0.5 becomes
    // 127.5 and rounds to 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

// A negative size counts as 0 and gives an image without pixels.
Image::Image(int width, int height, Color fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4) {
    const std::uint8_t pixel[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    if (pixel[0] == 0 && pixel[1] == 0 && pixel[2] == 0 && pixel[3] == 0) return;  // made zeroed
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        std::copy(std::begin(pixel), std::end(pixel), pixels_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

Color Image::GetPixel(int x, int y) const {
    // Reading outside the image gives clear, and SetPixel ignores writes there, so callers may run
    // over the edges.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
    // The factors are widened before multiplying so that a large image does not overflow int. In
    // an image 4 wide, pixel (2, 1) starts at (1 * 4 + 2) * 4 = 24.
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    return {pixels_[at] / 255.0f, pixels_[at + 1] / 255.0f, pixels_[at + 2] / 255.0f, pixels_[at + 3] / 255.0f};
}

void Image::SetPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    pixels_[at] = ToByte(color.r);
    pixels_[at + 1] = ToByte(color.g);
    pixels_[at + 2] = ToByte(color.b);
    pixels_[at + 3] = ToByte(color.a);
    Touch();
}

std::optional<Image> Image::Load(const std::filesystem::path& file) {
    int width = 0, height = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds, which the pixel layout depends on;
    // channels receives the file's own count and is not used.
    stbi_uc* data = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    if (data == nullptr) return std::nullopt;
    Image image;
    image.width_ = width;
    image.height_ = height;
    image.pixels_.assign(data, data + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // The pixels have been copied, and stb's buffer must go back through its own free function.
    stbi_image_free(data);
    return image;
}

bool Image::SavePng(const std::filesystem::path& file) const {
    if (empty()) return false;
    // The last argument is the length of a row in bytes.
    return stbi_write_png(file.string().c_str(), width_, height_, 4, pixels_.data(), width_ * 4) != 0;
}

}  // namespace engine

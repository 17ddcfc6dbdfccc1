#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Color.h"

namespace engine {

// A picture in memory: RGBA, 8 bits a channel, rows from the top.
class Image {
public:
    Image() = default;
    Image(int width, int height, Color fill = Color::clear());

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] bool empty() const { return width_ == 0 || height_ == 0; }
    [[nodiscard]] const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    [[nodiscard]] std::vector<std::uint8_t>& pixels() { return pixels_; }
    [[nodiscard]] Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);

    // PNG or JPEG from a file; none when it cannot be read.
    [[nodiscard]] static std::optional<Image> Load(const std::filesystem::path& file);
    bool SavePng(const std::filesystem::path& file) const;

    // Bumped on every change, so a GPU copy knows when to re-upload.
    [[nodiscard]] std::uint64_t revision() const { return revision_; }
    void Touch() { ++revision_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t revision_ = 0;
};

}  // namespace engine

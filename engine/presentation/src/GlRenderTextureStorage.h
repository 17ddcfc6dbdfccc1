#pragma once

#include <cstdint>
#include <memory>

#include "GlApi.h"
#include "RenderTextureStorage.h"

namespace engine {

// A framebuffer with an RGBA8 colour texture and a 24-bit depth buffer.
class GlRenderTextureStorage final : public RenderTextureStorage {
public:
    // `contextLife` expires when the GL context that owns the objects goes away.
    GlRenderTextureStorage(int width, int height, std::weak_ptr<const int> contextLife);
    ~GlRenderTextureStorage() override;
    GlRenderTextureStorage(const GlRenderTextureStorage&) = delete;
    GlRenderTextureStorage& operator=(const GlRenderTextureStorage&) = delete;

    [[nodiscard]] bool usable() const override { return !contextLife_.expired(); }
    void Clear(Color color) override;
    [[nodiscard]] Image Read() const override;

    [[nodiscard]] GLuint framebuffer() const { return framebuffer_; }
    [[nodiscard]] GLuint colorTexture() const { return color_; }
    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }

    // The signature of the pass that drew what the texture holds (GlPassSignature); none
    // when something else drew into it or cleared it since.
    [[nodiscard]] bool Holds(std::uint64_t signature) const { return holds_ && signature_ == signature; }
    void NoteDrawn(std::uint64_t signature) {
        signature_ = signature;
        holds_ = true;
    }
    void ForgetDrawn() { holds_ = false; }

private:
    int width_;
    int height_;
    std::weak_ptr<const int> contextLife_;
    GLuint framebuffer_ = 0;
    GLuint color_ = 0;
    GLuint depth_ = 0;
    std::uint64_t signature_ = 0;
    bool holds_ = false;
};

}  // namespace engine

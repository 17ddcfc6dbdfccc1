/*
 * Holds the GL side of a render texture: a colour texture and a depth buffer joined in a
 * framebuffer that can be drawn into, cleared and read back. Work on the framebuffer runs inside a
 * scope that restores the caller's binding, so it may happen in the middle of other drawing. The
 * objects belong to one GL context, watched through a weak pointer, and are deleted only while it
 * lives.
 */
#include "GlRenderTextureStorage.h"

#include <cstring>
#include <string>
#include <vector>

#include "engine/Log.h"

namespace engine {
namespace {

// Binds a framebuffer for the length of a scope and puts the previous one back.
class FramebufferScope {
public:
    explicit FramebufferScope(GLuint framebuffer) {
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    }
    ~FramebufferScope() { glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous_)); }
    FramebufferScope(const FramebufferScope&) = delete;
    FramebufferScope& operator=(const FramebufferScope&) = delete;

private:
    GLint previous_ = 0;
};

}  // namespace

GlRenderTextureStorage::GlRenderTextureStorage(int width, int height, std::weak_ptr<const int> contextLife)
    : width_(width), height_(height), contextLife_(std::move(contextLife)) {
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps, and without them the texture would count as
    // incomplete, so the filter is set explicitly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &framebuffer_);
    // The attachments go to the bound framebuffer; the scope puts the previous one back when the
    // constructor ends. The colour texture and renderbuffer stay bound.
    const FramebufferScope bound(framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    // A failure is only logged: the object stays, with its framebuffer incomplete.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("Renderer: a render texture of " + std::to_string(width) + " x " + std::to_string(height) +
                   " cannot be drawn into on this GPU");
    }
}

GlRenderTextureStorage::~GlRenderTextureStorage() {
    // Without the context the names mean nothing, or could name another context's objects.
    if (!usable()) return;  // the context took the objects with it
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &depth_);
    glDeleteTextures(1, &color_);
}

void GlRenderTextureStorage::Clear(Color color) {
    // The cleared texture no longer holds the noted pass, so the next Holds must fail and let the
    // pass draw again.
    ForgetDrawn();
    const FramebufferScope bound(framebuffer_);
    GLboolean depthMask = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    // glClear obeys the scissor and the depth mask, so both are opened for the clear and then set
    // back for the caller.
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDepthMask(depthMask);
    if (scissor == GL_TRUE) glEnable(GL_SCISSOR_TEST);
}

Image GlRenderTextureStorage::Read() const {
    Image image(width_, height_);
    const FramebufferScope bound(framebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<std::uint8_t> bottomUp(image.pixels().size());
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    const auto rowBytes = static_cast<std::size_t>(width_) * 4;
    // GL returns the bottom row first and the image wants the top row first: with a height of 4,
    // image row 0 comes from row 3 of the buffer.
    for (int row = 0; row < height_; ++row) {
        std::memcpy(image.pixels().data() + static_cast<std::size_t>(row) * rowBytes,
                    bottomUp.data() + static_cast<std::size_t>(height_ - 1 - row) * rowBytes, rowBytes);
    }
    image.Touch();
    return image;
}

}  // namespace engine

/*
 * Keeps the size of a render texture and makes its GPU storage when first needed, through the
 * device that is current then; with no storage, Clear does nothing and ReadPixels returns a clear
 * image of the same size.
 */
#include "engine/RenderTexture.h"

#include <cassert>

#include "RenderTextureStorage.h"

namespace engine {

RenderTexture::RenderTexture(int width, int height) : width_(width), height_(height) {
    assert(width > 0 && height > 0 && "a render texture is at least one pixel wide and high");
}

RenderTexture::~RenderTexture() = default;

RenderTextureStorage* RenderTexture::GpuStorage() const {
    // Storage whose back end is gone is replaced by new storage, without its earlier pixels.
    if (storage_ && storage_->usable()) return storage_.get();
    RenderTextureDevice* device = RenderTextureDevice::Current();
    storage_ = device != nullptr ? device->CreateStorage(width_, height_) : nullptr;
    return storage_.get();
}

void RenderTexture::Clear(Color color) {
    if (RenderTextureStorage* storage = GpuStorage()) storage->Clear(color);
}

Image RenderTexture::ReadPixels() const {
    if (RenderTextureStorage* storage = GpuStorage()) return storage->Read();
    return Image(width_, height_, Color::clear());
}

}  // namespace engine

/*
 * Loads pictures and remembers them by file path, so that users of one file share one decoded
 * image. Decoding ahead touches no shared state; its result enters the map later, under the same
 * key that LoadPictureAsset looks up.
 */
#include "PictureAsset.h"

#include <map>
#include <string>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {
namespace {

// Main thread: the pictures in use, by file.
std::map<std::string, std::weak_ptr<const Image>, std::less<>>& SharedPictures() {
    static std::map<std::string, std::weak_ptr<const Image>, std::less<>> pictures;
    return pictures;
}

}  // namespace

std::shared_ptr<const Image> LoadPictureAsset(std::string_view resourcePath, std::string_view user) {
    const auto file = Resources::FindFile(resourcePath, {".png", ".jpg", ".jpeg"});
    if (!file) {
        Log::Warning(std::string(user) + " picture \"" + std::string(resourcePath) + "\" was not found under " +
                     Resources::Root().string() + "; it goes without it");
        return nullptr;
    }
    const std::string key = file->string();
    auto& pictures = SharedPictures();
    // operator[] adds an empty weak_ptr for a file not seen before. That one and an expired one
    // both lock to null and go on to the load.
    if (auto cached = pictures[key].lock()) return cached;
    auto picture = Image::Load(*file);
    if (!picture) {
        Log::Error(std::string(user) + " picture " + key + " cannot be read; it goes without it");
        return nullptr;
    }
    auto shared = std::make_shared<const Image>(std::move(*picture));
    // Only a weak reference is kept, so the image goes with its last user and the next request
    // reads the file again.
    pictures[key] = shared;
    return shared;
}

std::optional<DecodedPicture> DecodePictureAsset(const std::filesystem::path& root, std::string_view resourcePath) {
    const auto file = Resources::FindFileUnder(root, resourcePath, {".png", ".jpg", ".jpeg"});
    if (!file) return std::nullopt;
    auto picture = Image::Load(*file);
    if (!picture) return std::nullopt;
    return DecodedPicture{file->string(), std::make_shared<const Image>(std::move(*picture))};
}

void SharePictureAsset(const DecodedPicture& picture) {
    std::weak_ptr<const Image>& shared = SharedPictures()[picture.file];
    // An image still in use wins over the newly decoded one, so later callers keep sharing it.
    if (shared.expired()) shared = picture.image;
}

}  // namespace engine

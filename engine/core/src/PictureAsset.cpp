#include "PictureAsset.h"

#include <map>
#include <string>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {
namespace {

// Pictures already decoded, by file, so that everything that shows one shares it.
std::map<std::string, std::weak_ptr<const Image>, std::less<>>& SharedPictures() {
    static std::map<std::string, std::weak_ptr<const Image>, std::less<>> shared;
    return shared;
}

}  // namespace

std::shared_ptr<const Image> LoadPictureAsset(std::string_view resourcePath, std::string_view user) {
    const auto file = Resources::FindFile(resourcePath, kPictureExtensions);
    if (!file) {
        Log::Warning(std::string(user) + " picture \"" + std::string(resourcePath) + "\" was not found under " +
                     Resources::Root().string() + "; it goes without it");
        return nullptr;
    }
    const std::string key = file->string();
    if (auto cached = SharedPictures()[key].lock()) return cached;
    auto picture = Image::Load(*file);
    if (!picture) {
        Log::Error(std::string(user) + " picture " + key + " cannot be read; it goes without it");
        return nullptr;
    }
    return SharePicture(key, std::move(*picture));
}

std::shared_ptr<const Image> SharePicture(const std::string& file, Image&& picture) {
    std::weak_ptr<const Image>& entry = SharedPictures()[file];
    if (auto cached = entry.lock()) return cached;
    auto shared = std::make_shared<const Image>(std::move(picture));
    entry = shared;
    return shared;
}

}  // namespace engine

#include "PictureAsset.h"

#include <map>
#include <string>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {

std::shared_ptr<const Image> LoadPictureAsset(std::string_view resourcePath, std::string_view user) {
    static std::map<std::string, std::weak_ptr<const Image>, std::less<>> loaded;
    const auto file = Resources::FindFile(resourcePath, {".png", ".jpg", ".jpeg"});
    if (!file) {
        Log::Warning(std::string(user) + " picture \"" + std::string(resourcePath) + "\" was not found under " +
                     Resources::Root().string() + "; it goes without it");
        return nullptr;
    }
    const std::string key = file->string();
    if (auto cached = loaded[key].lock()) return cached;
    auto picture = Image::Load(*file);
    if (!picture) {
        Log::Error(std::string(user) + " picture " + key + " cannot be read; it goes without it");
        return nullptr;
    }
    auto shared = std::make_shared<const Image>(std::move(*picture));
    loaded[key] = shared;
    return shared;
}

}  // namespace engine

#pragma once

#include <memory>
#include <string_view>

#include "engine/Image.h"

namespace engine {

// The PNG or JPEG picture at a resource path, shared while anyone holds it;
// none when it is missing or unreadable (logged with `user`, the kind of thing that wanted it).
[[nodiscard]] std::shared_ptr<const Image> LoadPictureAsset(std::string_view resourcePath, std::string_view user);

}  // namespace engine

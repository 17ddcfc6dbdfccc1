#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Image.h"

namespace engine {

// The file extensions of pictures, in the order a resource path is tried with them.
inline constexpr std::array<std::string_view, 3> kPictureExtensions{".png", ".jpg", ".jpeg"};

// The PNG or JPEG picture at a resource path, shared while anyone holds it;
// none when it is missing or unreadable (logged with `user`, the kind of thing that wanted it).
[[nodiscard]] std::shared_ptr<const Image> LoadPictureAsset(std::string_view resourcePath, std::string_view user);

// Shares `picture`, decoded ahead (in the background) from `file` as found under the
// resource root: LoadPictureAsset of that file answers it, without decoding, while anyone
// holds it. Main thread.
[[nodiscard]] std::shared_ptr<const Image> SharePicture(const std::string& file, Image&& picture);

}  // namespace engine

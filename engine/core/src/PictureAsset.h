#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Image.h"

namespace engine {

// The PNG or JPEG picture at a resource path, shared while anyone holds it;
// none when it is missing or unreadable (logged with `user`, the kind of thing that wanted it).
[[nodiscard]] std::shared_ptr<const Image> LoadPictureAsset(std::string_view resourcePath, std::string_view user);

// A picture decoded ahead of its first use, off the main thread.
struct DecodedPicture {
    std::string file;  // the shared pictures' key
    std::shared_ptr<const Image> image;
};
// Any thread: the picture at `resourcePath` under `root`, decoded; none when it is missing or
// unreadable (nothing logged: LoadPictureAsset says so when the picture is wanted).
[[nodiscard]] std::optional<DecodedPicture> DecodePictureAsset(const std::filesystem::path& root,
                                                               std::string_view resourcePath);
// Main thread: a picture decoded ahead joins the shared ones, so that LoadPictureAsset finds it
// (while it is held: the caller keeps it until its users have taken it).
void SharePictureAsset(const DecodedPicture& picture);

}  // namespace engine

#pragma once

#include <cstdint>

namespace Zentrik::UIBase {

// Part of the framework's vocabulary; nothing in the game reads it.
enum class ViewItemType : std::int32_t {
    All = 0,
    ImageAndPic = 1,
    PicAndnNum = 2,
};

}  // namespace Zentrik::UIBase

#pragma once

#include <string>

#include "data/TexturePackPath.h"

class EnumUtils {
public:
    // The resource folder of a texture pack; empty text for an unknown value.
    [[nodiscard]] static std::string GetTexturePackPath(TexturePackPath value);
};

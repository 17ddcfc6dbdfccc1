/*
 * Numbers three texture pack choices 0 to 2 in 32 bits.
 */
#pragma once

#include <cstdint>

enum class TexturePackPath : std::int32_t { TresselMainPack = 0, peopleHairStyle = 1, MultipleMode = 2 };

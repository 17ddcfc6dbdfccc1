/*
 * Maps a texture pack value to its fixed resource folder through a switch.
 */
#include "data/EnumUtils.h"

std::string EnumUtils::GetTexturePackPath(TexturePackPath value) {
    switch (value) {
        case TexturePackPath::TresselMainPack: return "TexturesOnLoad/TresselMainPack";
        case TexturePackPath::peopleHairStyle: return "TexturesOnLoad/peopleHairStyle";
        case TexturePackPath::MultipleMode: return "TexturesOnLoad/MultipleMode";
    }
    // Reached when no case matches, as with a value cast from another integer.
    return "";
}

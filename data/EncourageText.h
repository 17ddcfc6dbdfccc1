/*
 * Plain record of two texts, held by string key in GameDataUtils::EncourageDic.
 */
#pragma once

#include <string>

struct EncourageText {
    std::string ID;
    std::string Text;
};

#pragma once

#include <string>

#include "engine/Color.h"

// One gift kind as the gift album shows it.
struct GiftAlbumItem {
    std::string model;     // the template's name ("TeddyBear")
    std::string name;      // the Chinese display name
    engine::Color swatch;  // the colour of the model's first part
    bool found = false;
    std::string quality;       // of the best-priced find
    std::string qualityColor;  // RRGGBB
    std::string bestPrice;     // the money text of the best price seen
};

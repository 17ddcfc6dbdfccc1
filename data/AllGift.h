/*
 * Holds a list of GiftInfo records in one struct, empty at first.
 */
#pragma once

#include <vector>

#include "data/GiftInfo.h"

struct AllGift {
    std::vector<GiftInfo> allGiftInfo;
};

#pragma once

#include <string>

#include "data/BigInteger.h"

// One gift kind (quality tier) of the award table; once a gift is won, the gift
// itself: then ID is the index of its award model, and name and price are set.
struct AwardGiftJsonData {
    int ID = 0;
    int Weight = 0;
    int Value_Min = 0;
    int Value_Max = 0;
    int Value_Index = 0;
    std::string Quality;
    std::string color;  // hexadecimal digits without "#"
    std::string name;
    BigInteger price = 0;
};

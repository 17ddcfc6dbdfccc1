#pragma once

#include <map>

#include "data/BigInteger.h"

// One row of the level-cost table: level key (1..9, 10..90, ..., 10000, 20000) to value.
struct ProductionMathfNew {
    int ProductionID = 0;
    std::map<int, BigInteger> MathfNub;
};

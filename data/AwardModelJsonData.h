/*
 * A plain record of an ID and a Weight, both 0 until set.
 */
#pragma once

struct AwardModelJsonData {
    int ID = 0;
    int Weight = 0;
};

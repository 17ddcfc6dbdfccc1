#pragma once

#include <vector>

#include "data/AwardGiftJsonData.h"

// The draw of the gift hidden in a model, from the gift stream of GameRandom:
// its model (every model once per cycle, by the weights of the model table),
// then its quality tier (by the tiers' weights) and its price. The cutting game
// and the economy simulator draw through it alike, so one seed gives both the
// same gifts. Main thread only.
class GiftDraw {
public:
    struct Drawn {
        int model = 0;           // the model index (ID of the record)
        AwardGiftJsonData gift;  // the tier's record with the drawn price; the name is the caller's
    };

    // Every model index from 0 to `modelCount` - 1, when `cycle` is empty.
    static void RefillWhenEmpty(std::vector<int>& cycle, int modelCount);
    // A position in `cycle` drawn by the weights of the models it holds.
    [[nodiscard]] static int ModelPosition(const std::vector<int>& cycle);
    // An index into the quality tiers drawn by their weights.
    [[nodiscard]] static int QualityTier();
    // The gift of model `model`: a tier drawn, then its price. A record worth 0 without tiers (logged).
    [[nodiscard]] static AwardGiftJsonData GiftOfModel(int model);
    // The model and gift of the next cutting game: refills an empty cycle, draws the model, then the gift.
    [[nodiscard]] static Drawn Next(std::vector<int>& cycle, int modelCount);
    // The revealed model leaves the cycle.
    static void Revealed(std::vector<int>& cycle, int model);
};

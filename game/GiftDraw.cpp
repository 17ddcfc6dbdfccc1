/*
 * Draws gifts by weight from one random stream. Next refills the cycle if needed, picks a model
 * from it, then lets GiftOfModel draw a tier and a price. The cycle belongs to the caller and
 * shrinks only through Revealed, so Next may return the same model again until that call. Model,
 * tier and price draws share the stream, so changing their order changes the gifts a seed gives.
 */
#include "game/GiftDraw.h"

#include <algorithm>

#include "data/Economy.h"
#include "data/GameDataUtils.h"
#include "data/GameRandom.h"
#include "engine/Log.h"

namespace {

// The first position whose running total of weights reaches a draw from 0 to the
// sum (both included): the first entry wins a draw of 0 even with weight 0.
template <typename WeightOf>
int WeightedPosition(int count, WeightOf weightOf) {
    // 0 is no valid index here, so callers check for an empty list first.
    if (count <= 0) return 0;
    long long sum = 0;
    for (int p = 0; p < count; ++p) sum += std::max(0, weightOf(p));
    const long long draw = GameRandom::Inclusive(GameRandom::Stream::Gifts, 0LL, sum);
    long long running = 0;
    for (int p = 0; p < count; ++p) {
        // Weights 1, 0, 3 give draws 0 to 4: 0 and 1 pick position 0, while 2, 3 and 4 pick
        // position 2. Negative weights count as 0 in both loops, which keeps the last total equal
        // to the sum.
        running += std::max(0, weightOf(p));
        if (running >= draw) return p;
    }
    return count - 1;
}

}  // namespace

void GiftDraw::RefillWhenEmpty(std::vector<int>& cycle, int modelCount) {
    if (!cycle.empty()) return;
    for (int i = 0; i < modelCount; ++i) cycle.push_back(i);
}

int GiftDraw::ModelPosition(const std::vector<int>& cycle) {
    const auto& weights = GameDataUtils::_awardModelJsonDataList;
    return WeightedPosition(static_cast<int>(cycle.size()), [&](int p) {
        const int model = cycle[static_cast<std::size_t>(p)];
        return model >= 0 && model < static_cast<int>(weights.size()) ? weights[static_cast<std::size_t>(model)].Weight
                                                                      : 0;
    });
}

int GiftDraw::QualityTier() {
    const auto& tiers = GameDataUtils::_awardGiftUserData;
    return WeightedPosition(static_cast<int>(tiers.size()),
                            [&](int p) { return tiers[static_cast<std::size_t>(p)].Weight; });
}

AwardGiftJsonData GiftDraw::GiftOfModel(int model) {
    const auto& tiers = GameDataUtils::_awardGiftUserData;
    AwardGiftJsonData gift;
    if (tiers.empty()) {
        engine::Log::Error("Configs/AwardGiftJson has no quality tier; the gift is worth 0");
    } else {
        gift = tiers[static_cast<std::size_t>(QualityTier())];
        gift.price = Economy::GiftPrice(gift, GameRandom::Engine(GameRandom::Stream::Gifts));
    }
    // Replaces the tier record's own ID; GiftPool counts shelf gifts by this model index.
    gift.ID = model;
    return gift;
}

GiftDraw::Drawn GiftDraw::Next(std::vector<int>& cycle, int modelCount) {
    RefillWhenEmpty(cycle, modelCount);
    Drawn drawn;
    // Still empty after the refill means there are no models; a tier and price are drawn all the
    // same, for model 0.
    if (cycle.empty()) {
        drawn.gift = GiftOfModel(0);
        return drawn;
    }
    drawn.model = cycle[static_cast<std::size_t>(ModelPosition(cycle))];
    drawn.gift = GiftOfModel(drawn.model);
    return drawn;
}

void GiftDraw::Revealed(std::vector<int>& cycle, int model) { std::erase(cycle, model); }

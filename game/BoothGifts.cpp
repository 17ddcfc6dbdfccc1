/*
 * Keeps the booth-to-gift map, the player's money and the income in step. FreeBooth or
 * CheapestBooth picks an index; Put, Replace or Sell then changes the map, and the income is
 * recomputed after the change because it depends on the gifts now standing. The map is keyed by
 * the index written as text, so each lookup goes through Name.
 */
#include "game/BoothGifts.h"

#include "data/Economy.h"
#include "data/GameDataUtils.h"
#include "engine/Log.h"

std::string BoothGifts::Name(int index) { return std::to_string(index); }

int BoothGifts::FreeBooth() {
    for (int i = 0; i < GameDataUtils::currentBoothValue; ++i) {
        if (!GameDataUtils::planeAndAwardDic.ContainsKey(Name(i))) return i;
    }
    return -1;
}

int BoothGifts::CheapestBooth() {
    const auto& booths = GameDataUtils::planeAndAwardDic;
    const AwardGiftJsonData* first = booths.Find(Name(0));
    if (GameDataUtils::currentBoothValue <= 0 || first == nullptr) return -1;
    int cheapest = 0;
    const BigInteger* minimum = &first->price;
    for (int i = 1; i < GameDataUtils::currentBoothValue; ++i) {
        const AwardGiftJsonData* gift = booths.Find(Name(i));
        if (gift != nullptr && gift->price < *minimum) {
            minimum = &gift->price;
            cheapest = i;
        }
    }
    return cheapest;
}

void BoothGifts::Put(int index, const AwardGiftJsonData& gift) {
    if (!GameDataUtils::planeAndAwardDic.TryAdd(Name(index), gift)) {
        engine::Log::Error("booth \"" + Name(index) + "\" holds a gift already; it is kept");
        return;
    }
    GameDataUtils::UpdateMoneyEarnBySecond();
}

void BoothGifts::Replace(int index, const AwardGiftJsonData& gift, const BigInteger& minPrice) {
    // Credited before the map changes: minPrice is a reference and may be the price inside the
    // very gift that Set overwrites.
    Economy::Earn(minPrice);
    GameDataUtils::planeAndAwardDic.Set(Name(index), gift);
    GameDataUtils::UpdateMoneyEarnBySecond();
}

BigInteger BoothGifts::Sell(int index) {
    const AwardGiftJsonData* gift = GameDataUtils::planeAndAwardDic.Find(Name(index));
    if (gift == nullptr) return 0;
    // A copy, because Remove ends the entry that gift points into.
    const BigInteger price = gift->price;
    GameDataUtils::planeAndAwardDic.Remove(Name(index));
    Economy::Earn(price);
    GameDataUtils::UpdateMoneyEarnBySecond();
    return price;
}

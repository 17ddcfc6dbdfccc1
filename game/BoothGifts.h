#pragma once

#include <string>

#include "data/AwardGiftJsonData.h"
#include "data/BigInteger.h"

// The gifts on the booths as the economy sees them: which booth a revealed gift
// goes to, and what placing, replacing and selling do to the booth-to-gift map
// (GameDataUtils::planeAndAwardDic), the money and the income. No scene objects:
// the booth manager adds the gift objects and tickets around these steps, and
// the economy simulator plays with these alone. Main thread only.
class BoothGifts {
public:
    // The booth name of booth `index` ("0", "1", ...).
    [[nodiscard]] static std::string Name(int index);
    // The first owned booth without a gift; -1 when every booth holds one.
    [[nodiscard]] static int FreeBooth();
    // The booth with the lowest price (the lower index on equal prices); -1 when booth "0" holds no gift.
    [[nodiscard]] static int CheapestBooth();
    // Puts a gift on the free booth `index` and recomputes the income.
    static void Put(int index, const AwardGiftJsonData& gift);
    // The replaced gift of booth `index` is sold: its price `minPrice` credited
    // once, the new gift in its place, the income recomputed.
    static void Replace(int index, const AwardGiftJsonData& gift, const BigInteger& minPrice);
    // Sells the gift of booth `index`: removed, its price credited, the income
    // recomputed. The price; 0 when the booth held no gift.
    static BigInteger Sell(int index);
};

#pragma once

#include <cstdint>
#include <random>

#include "data/AwardGiftJsonData.h"
#include "data/BigInteger.h"
#include "data/EconomySettings.h"

// The money formulas of the game: gift prices, the income credit, the offline
// amount and the two upgrades, over GameDataUtils' player state. Float
// settings become whole numbers exactly as below (truncation toward zero).
class Economy {
public:
    // (double)ratio * 100.1, truncated: 0.01 -> 1, 0.29 -> 29, 10 -> 1001.
    [[nodiscard]] static int R(float ratio);
    // (double)f * 10.1, truncated: 1.5 -> 15, 1.55 -> 15.
    [[nodiscard]] static int K(float factor);
    // step * 100 in single precision, truncated: 0.1 -> 10, 0.07 -> 7.
    [[nodiscard]] static int S(float step);

    // A won gift's price: m drawn uniformly from [Value_Min, Value_Max) (Value_Min
    // when the bounds are equal), times 1000^Value_Index.
    [[nodiscard]] static BigInteger GiftPrice(const AwardGiftJsonData& kind, std::mt19937& random);
    // Income per second of the given booth gifts' price sum under the settings and gift value.
    [[nodiscard]] static BigInteger IncomeFor(const BigInteger& priceSum, float incomeRatio, int giftBuffPercentage);

    // The quarter-second credit: money += income / 4.
    static void CreditQuarterSecond();
    // A sale or a reward: money += amount.
    static void Earn(const BigInteger& amount);
    // The developer's money key: money × factor.
    static void MultiplyMoney(int factor);
    // The money offered for an absence of `seconds`: seconds x income.
    [[nodiscard]] static BigInteger OfflineAmount(std::int64_t seconds);

    // The gift-value upgrade; false (and nothing changes) when money < its cost.
    static bool UpgradeGiftValue(const EconomySettings& settings);
    // The booth upgrade; false (and nothing changes) when money < its cost.
    // The caller adds the booth to the shelf; the income is not recomputed.
    static bool UpgradeBooth(const EconomySettings& settings);

    // Cost of the next gift-value upgrade once giftLevel has been reached.
    [[nodiscard]] static BigInteger GiftUpgradeCostAt(int giftLevel, const EconomySettings& settings);
    // Gift value in percent once giftLevel has been reached (after at least one upgrade).
    [[nodiscard]] static int GiftBuffAt(int giftLevel, const EconomySettings& settings);
    // Cost of the next booth once boothLevel has been reached.
    [[nodiscard]] static BigInteger BoothUpgradeCostAt(int boothLevel, const EconomySettings& settings);
};

/*
 * Works out prices, income and upgrade costs in whole numbers, so that money is not multiplied by
 * a float. R, K and S turn a float setting into hundredths or tenths, and the income and cost
 * formulas divide that scale back out. Credits and upgrades change the player state in
 * GameDataUtils. An upgrade checks the money, raises the level, pays the stored cost and derives
 * the next cost from the new level.
 */
#include "data/Economy.h"

#include <climits>
#include <cmath>
#include <string>

#include "data/GameDataUtils.h"
#include "engine/Log.h"

namespace {

// Truncation toward zero; a setting so large that it leaves the 32-bit range
// saturates instead of being undefined, and NaN gives 0.
int TruncateToInt(double value) {
    // NaN compares false with both bounds below, so without this test it would reach the cast,
    // which is undefined for it.
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace

// The extra 0.1 lifts floats stored just under their decimal value: 0.29f times 100 would truncate
// to 28, times 100.1 it gives 29.
int Economy::R(float ratio) { return TruncateToInt(static_cast<double>(ratio) * 100.1); }

int Economy::K(float factor) { return TruncateToInt(static_cast<double>(factor) * 10.1); }

int Economy::S(float step) {
    // The product is rounded to single precision before it is truncated: 0.07f * 100 is exactly 7.
    const float percent = step * 100.0f;
    return TruncateToInt(static_cast<double>(percent));
}

BigInteger Economy::GiftPrice(const AwardGiftJsonData& kind, std::mt19937& random) {
    int mantissa = kind.Value_Min;
    if (kind.Value_Max > kind.Value_Min) {
        // The distribution includes both ends, hence the - 1: bounds 5 and 8 draw 5, 6 or 7.
        mantissa = std::uniform_int_distribution<int>(kind.Value_Min, kind.Value_Max - 1)(random);
    }
    int thousandsExponent = kind.Value_Index;
    if (thousandsExponent < 0) {
        engine::Log::Error("gift kind " + std::to_string(kind.ID) + ": Value_Index " +
                           std::to_string(thousandsExponent) + " is negative, the price is the mantissa alone");
        thousandsExponent = 0;
    }
    return GameDataUtils::getBigInteger(mantissa, thousandsExponent);
}

// A price sum of 1000 at ratio 0.29 and gift value 150 gives 1000 * 29 / 100 = 290, then 290 * 150
// / 100 = 435.
BigInteger Economy::IncomeFor(const BigInteger& priceSum, float incomeRatio, int giftBuffPercentage) {
    const BigInteger shared = priceSum * R(incomeRatio) / 100;
    return shared * giftBuffPercentage / 100;
}

void Economy::CreditQuarterSecond() { GameDataUtils::CurrentMoney += GameDataUtils::earnMoneyBySecond / 4; }

void Economy::Earn(const BigInteger& amount) { GameDataUtils::CurrentMoney += amount; }

void Economy::MultiplyMoney(int factor) { GameDataUtils::CurrentMoney *= factor; }

BigInteger Economy::OfflineAmount(std::int64_t seconds) {
    return BigInteger(static_cast<long>(seconds)) * GameDataUtils::earnMoneyBySecond;
}

bool Economy::UpgradeGiftValue(const EconomySettings& settings) {
    if (GameDataUtils::CurrentMoney < GameDataUtils::currentGiftUpCost) return false;
    GameDataUtils::giftLevel += 1;
    // The old cost must be paid before the next line replaces it, and the new buff is stored
    // before the income is updated.
    GameDataUtils::CurrentMoney -= GameDataUtils::currentGiftUpCost;
    GameDataUtils::currentGiftUpCost = GiftUpgradeCostAt(GameDataUtils::giftLevel, settings);
    GameDataUtils::giftBuffPercentage = GiftBuffAt(GameDataUtils::giftLevel, settings);
    GameDataUtils::UpdateMoneyEarnBySecond();
    GameDataUtils::upgradeCount += 1;
    return true;
}

bool Economy::UpgradeBooth(const EconomySettings& settings) {
    if (GameDataUtils::CurrentMoney < GameDataUtils::currentBoothUpCost) return false;
    GameDataUtils::currentBoothValue += 1;
    GameDataUtils::boothLevel += 1;
    GameDataUtils::CurrentMoney -= GameDataUtils::currentBoothUpCost;
    GameDataUtils::currentBoothUpCost = BoothUpgradeCostAt(GameDataUtils::boothLevel, settings);
    GameDataUtils::upgradeCount += 1;
    return true;
}

// Base 100, factor 1.5 and level 3 give 100 * 15 * 2 / 10 = 300; level 1 gives 0.
BigInteger Economy::GiftUpgradeCostAt(int giftLevel, const EconomySettings& settings) {
    // Multiplications first, one division at the end.
    return settings.giftBaseCost * K(settings.giftCostFactor) * (giftLevel - 1) / 10;
}

int Economy::GiftBuffAt(int giftLevel, const EconomySettings& settings) {
    // Whole-number arithmetic that wraps like the 32-bit original instead of overflowing.
    const long long percent = static_cast<long long>(giftLevel - 1) * S(settings.giftStep) + 100;
    return static_cast<int>(percent);
}

// Base 200, factor 1.5 and level 3 give 2 * 15 + 10 = 40 tenths, so 800; level 1 gives the base
// cost itself.
BigInteger Economy::BoothUpgradeCostAt(int boothLevel, const EconomySettings& settings) {
    const BigInteger steps = BigInteger(boothLevel - 1) * K(settings.boothCostFactor) + 10;
    return settings.boothBaseCost * steps / 10;
}

/*
 * Pins the whole-number arithmetic of the game's economy: income per second, the quarter-second
 * and offline credits, upgrade costs and gift prices. Float settings are first turned into scaled
 * integers by R, K and S, and the BigInteger formulas then divide by 100 or 10 and truncate, so
 * the place of each division changes the result. The upgrades and the income work on static fields
 * of GameDataUtils, which the fixture resets around each test.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "data/Economy.h"
#include "data/GameDataUtils.h"
#include "engine/LogCapture.h"

namespace {

// Sets just the price, the one field that differs between the gifts in the income tests.
AwardGiftJsonData GiftPriced(int price) {
    AwardGiftJsonData gift;
    gift.price = price;
    return gift;
}

// The income ratio is kept in two places: UpdateMoneyEarnBySecond takes no settings argument and
// depends on the config table, while the upgrades receive the settings object. Both say 0.01 here,
// and a test that changes one has to consider the other.
class EconomyTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameDataUtils::ResetToFirstUse();
        // The unit names are needed for the income text, such as "38K".
        GameDataUtils::companyUnitLst = {"K", "M", "B", "T"};
        SetSetting("每秒收益价值比例", "0.01");
        settings.giftBaseCost = 1000;
        settings.giftCostFactor = 1.5f;
        settings.giftStep = 0.1f;
        settings.boothBaseCost = 500;
        settings.boothCostFactor = 2.0f;
        settings.incomeRatio = 0.01f;
    }
    void TearDown() override { GameDataUtils::ResetToFirstUse(); }

    static void SetSetting(const std::string& name, const std::string& value) {
        GameDataUtils::otherConfigDic[name] = OtherConfig{name, name, value};
    }

    EconomySettings settings;
};

TEST(EconomyConversionTest, FloatSettingsBecomeWholeNumbersByTruncation) {
    struct Case {
        float value;
        int r;
        int k;
    };
    // R is about 100 times the value and K about 10 times, cut to a whole number: 1.55 gives 155
    // and 15. It is not an exact multiple, as 10.0 gives 1001 and 101. The value 0.29f lies
    // slightly below 0.29 and still has to give 29.
    const Case cases[] = {
        {0.01f, 1, 0},   {0.5f, 50, 5},   {0.29f, 29, 2},   {10.0f, 1001, 101}, {1.5f, 150, 15},
        {2.0f, 200, 20}, {1.3f, 130, 13}, {1.55f, 155, 15}, {0.0f, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Economy::R(c.value), c.r) << "ratio " << c.value;
        EXPECT_EQ(Economy::K(c.value), c.k) << "factor " << c.value;
    }
    EXPECT_EQ(Economy::S(0.1f), 10);
    EXPECT_EQ(Economy::S(0.07f), 7);
    EXPECT_EQ(Economy::S(0.0f), 0);
}

// Converting an out-of-range float straight to int is undefined in C++, so the result is held at
// the int limits instead. The lowest int is written as a subtraction because 2147483648 does not
// fit an int literal.
TEST(EconomyConversionTest, SettingsOutsideTheWholeNumberRangeSaturate) {
    EXPECT_EQ(Economy::R(1e30f), 2147483647);
    EXPECT_EQ(Economy::K(-1e30f), -2147483647 - 1);
}

TEST_F(EconomyTest, IncomeIsAShareOfTheBoothPricesRaisedByGiftValue) {
    GameDataUtils::currentBoothValue = 2;
    GameDataUtils::giftBuffPercentage = 110;
    GameDataUtils::planeAndAwardDic.Set("0", GiftPriced(1000));
    GameDataUtils::planeAndAwardDic.Set("1", GiftPriced(2500));
    // The prices add up to 3500. 3500 x 1 / 100 = 35, and 35 x 110 / 100 = 38.5, which is cut to
    // 38.
    EXPECT_EQ(GameDataUtils::UpdateMoneyEarnBySecond(), "38K");
    EXPECT_EQ(GameDataUtils::earnMoneyBySecond, 38);
}

TEST_F(EconomyTest, IncomeCountsOnlyBoothsThatExist) {
    // Two booths have the names "0" and "1". Booth 0 is empty, so the income is 1000 x 1 / 100 =
    // 10.
    GameDataUtils::currentBoothValue = 2;
    GameDataUtils::giftBuffPercentage = 100;
    GameDataUtils::planeAndAwardDic.Set("1", GiftPriced(1000));
    GameDataUtils::planeAndAwardDic.Set("2", GiftPriced(100000));  // beyond the booths
    // A lenient number parser would read most of these as booth 0 or 1. Each one counted would add
    // 1000 to the income.
    for (const char* notABoothName : {"01", "-0", "+1", " 1", "1 ", ""}) {
        GameDataUtils::planeAndAwardDic.Set(notABoothName, GiftPriced(100000));
    }
    (void)GameDataUtils::UpdateMoneyEarnBySecond();
    EXPECT_EQ(GameDataUtils::earnMoneyBySecond, 10);
}

TEST_F(EconomyTest, IncomeTruncatesAfterEachStep) {
    // 150 x 1 / 100 = 1, then 1 x 199 / 100 = 1 (not 150 x 199 / 10000 = 2).
    EXPECT_EQ(Economy::IncomeFor(150, 0.01f, 199), 1);
    // The ratio 10.0 becomes 1001, so 1000 x 1001 / 100 = 10010 rather than 10000.
    EXPECT_EQ(Economy::IncomeFor(1000, 10.0f, 100), 10010);
}

TEST_F(EconomyTest, IncomeWithoutUsableRatioSettingIsZeroAndLogged) {
    GameDataUtils::currentBoothValue = 1;
    GameDataUtils::giftBuffPercentage = 100;
    GameDataUtils::planeAndAwardDic.Set("0", GiftPriced(100000));
    // A value other than zero, so that the check below proves the income was overwritten and not
    // just left alone.
    GameDataUtils::earnMoneyBySecond = 77;
    SetSetting("每秒收益价值比例", "lots");
    engine::LogCapture log;
    EXPECT_EQ(GameDataUtils::UpdateMoneyEarnBySecond(), "0");
    EXPECT_EQ(GameDataUtils::earnMoneyBySecond, 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "每秒收益价值比例"), 1u);
}

TEST_F(EconomyTest, QuarterSecondCreditsAQuarterOfTheIncome) {
    struct Case {
        int income;
        int credited;
    };
    // A quarter is cut to a whole number, so an income of 3 credits nothing. The remainder is not
    // kept for the next call: carried over from 3 and 4, it would make 7 credit 2 instead of 1.
    const Case cases[] = {{3, 0}, {4, 1}, {7, 1}, {38, 9}, {0, 0}};
    for (const Case& c : cases) {
        GameDataUtils::CurrentMoney = 100;
        GameDataUtils::earnMoneyBySecond = c.income;
        Economy::CreditQuarterSecond();
        EXPECT_EQ(GameDataUtils::CurrentMoney, 100 + c.credited) << "income " << c.income;
    }
}

// The product is exact and far beyond 64 bits. No seconds give no money.
TEST_F(EconomyTest, OfflineAmountIsSecondsTimesIncome) {
    GameDataUtils::earnMoneyBySecond = BigInteger("123456789012345678901234567890");
    EXPECT_EQ(Economy::OfflineAmount(1800), BigInteger("222222220222222222022222222202000"));
    EXPECT_EQ(Economy::OfflineAmount(0), 0);
}

TEST_F(EconomyTest, GiftValueUpgradesRaiseCostAndPercentage) {
    GameDataUtils::currentBoothValue = 1;
    GameDataUtils::planeAndAwardDic.Set("0", GiftPriced(10000));
    GameDataUtils::giftBuffPercentage = 500;  // a first run's "基础增益数" x 100; the first upgrade restarts from 100

    ASSERT_TRUE(Economy::UpgradeGiftValue(settings));  // free on a first run
    EXPECT_EQ(GameDataUtils::CurrentMoney, 0);
    EXPECT_EQ(GameDataUtils::giftLevel, 2);
    EXPECT_EQ(GameDataUtils::currentGiftUpCost, 1500);
    EXPECT_EQ(GameDataUtils::giftBuffPercentage, 110);
    EXPECT_EQ(GameDataUtils::earnMoneyBySecond, 110);
    EXPECT_EQ(GameDataUtils::upgradeCount, 1);

    GameDataUtils::CurrentMoney = 2000;
    // The upgrade charges the cost stored before it, 1500, and then stores the next one: 1000 x 15
    // x 2 / 10 = 3000 at level 3. The percentage is 100 plus 10 for each level above 1, so it
    // reaches 120, and the income follows as 100 x 120 / 100.
    ASSERT_TRUE(Economy::UpgradeGiftValue(settings));
    EXPECT_EQ(GameDataUtils::CurrentMoney, 500);
    EXPECT_EQ(GameDataUtils::giftLevel, 3);
    EXPECT_EQ(GameDataUtils::currentGiftUpCost, 3000);
    EXPECT_EQ(GameDataUtils::giftBuffPercentage, 120);
    EXPECT_EQ(GameDataUtils::earnMoneyBySecond, 120);
    EXPECT_EQ(GameDataUtils::upgradeCount, 2);
}

TEST_F(EconomyTest, GiftUpgradeCostDividesOnceAtTheEnd) {
    settings.giftBaseCost = 7;
    settings.giftCostFactor = 1.3f;  // K = 13
    // 7 x 13 x 3 / 10 = 27 and 7 x 13 / 10 = 9; taking K / 10 first would give 21 and 7.
    EXPECT_EQ(Economy::GiftUpgradeCostAt(4, settings), 27);
    EXPECT_EQ(Economy::GiftUpgradeCostAt(2, settings), 9);
    // Level 1 costs nothing, because the formula multiplies by the level minus one.
    EXPECT_EQ(Economy::GiftUpgradeCostAt(1, settings), 0);
}

TEST_F(EconomyTest, BoothUpgradesCostBaseThenRiseByBaseTimesFactor) {
    GameDataUtils::currentBoothValue = 3;
    GameDataUtils::currentBoothUpCost = settings.boothBaseCost;
    GameDataUtils::earnMoneyBySecond = 5;
    // The cost rises by 500 x 20 / 10 = 1000 each time. The fourth entry is never paid: it is the
    // cost expected after the third upgrade.
    const int costs[] = {500, 1500, 2500, 3500};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(GameDataUtils::currentBoothUpCost, costs[i]);
        GameDataUtils::CurrentMoney = costs[i];  // exactly enough
        ASSERT_TRUE(Economy::UpgradeBooth(settings));
        EXPECT_EQ(GameDataUtils::CurrentMoney, 0);
        EXPECT_EQ(GameDataUtils::currentBoothValue, 4 + i);
        EXPECT_EQ(GameDataUtils::boothLevel, 2 + i);
        EXPECT_EQ(GameDataUtils::upgradeCount, 1 + i);
    }
    EXPECT_EQ(GameDataUtils::currentBoothUpCost, costs[3]);
    EXPECT_EQ(GameDataUtils::earnMoneyBySecond, 5) << "a booth upgrade does not recompute the income";
}

TEST_F(EconomyTest, UnaffordableUpgradesChangeNothing) {
    // One short of both costs. Together with the booth test, where exactly enough money works,
    // this fixes the limit.
    GameDataUtils::CurrentMoney = 1499;
    GameDataUtils::currentGiftUpCost = 1500;
    GameDataUtils::currentBoothUpCost = 1500;
    GameDataUtils::giftLevel = 2;
    GameDataUtils::giftBuffPercentage = 110;
    GameDataUtils::currentBoothValue = 3;
    // There are no gifts in the booths, so recomputing the income would turn this 9 into 0 and be
    // noticed.
    GameDataUtils::earnMoneyBySecond = 9;

    EXPECT_FALSE(Economy::UpgradeGiftValue(settings));
    EXPECT_FALSE(Economy::UpgradeBooth(settings));

    EXPECT_EQ(GameDataUtils::CurrentMoney, 1499);
    EXPECT_EQ(GameDataUtils::currentGiftUpCost, 1500);
    EXPECT_EQ(GameDataUtils::currentBoothUpCost, 1500);
    EXPECT_EQ(GameDataUtils::giftLevel, 2);
    EXPECT_EQ(GameDataUtils::boothLevel, 1);
    EXPECT_EQ(GameDataUtils::giftBuffPercentage, 110);
    EXPECT_EQ(GameDataUtils::currentBoothValue, 3);
    EXPECT_EQ(GameDataUtils::earnMoneyBySecond, 9);
    EXPECT_EQ(GameDataUtils::upgradeCount, 0);
}

TEST_F(EconomyTest, GiftPriceIsMantissaInRangeTimesThousands) {
    AwardGiftJsonData kind;
    kind.Value_Min = 3;
    kind.Value_Max = 6;
    kind.Value_Index = 2;
    // A fixed seed makes the draws repeat from run to run.
    std::mt19937 random(12345);
    bool seen[6] = {};
    for (int i = 0; i < 300; ++i) {
        const BigInteger price = Economy::GiftPrice(kind, random);
        // The price has to be a multiple of 1000 squared before the division below can give back
        // the exact mantissa.
        ASSERT_EQ(price % 1000000, 0);
        const long mantissa = BigInteger(price / 1000000).get_si();
        ASSERT_GE(mantissa, 3);
        // This assertion also guards the array: seen has the indexes 0 to 5, and a failure returns
        // before the write.
        ASSERT_LT(mantissa, 6) << "the upper bound is excluded";
        seen[mantissa] = true;
    }
    EXPECT_TRUE(seen[3] && seen[4] && seen[5]);
}

// The upper bound is excluded, so equal bounds leave nothing to draw from, just like reversed
// ones. Both give 8 x 1000.
TEST_F(EconomyTest, GiftPriceWithoutRangeUsesTheLowerBound) {
    AwardGiftJsonData kind;
    kind.Value_Index = 1;
    std::mt19937 random(1);
    kind.Value_Min = kind.Value_Max = 8;
    EXPECT_EQ(Economy::GiftPrice(kind, random), 8000);
    kind.Value_Max = 2;  // reversed bounds in a table
    EXPECT_EQ(Economy::GiftPrice(kind, random), 8000);
}

// The mantissa 8 is returned unscaled instead of being divided by 1000, and the error names the
// kind by its ID.
TEST_F(EconomyTest, GiftPriceWithNegativeExponentIsLoggedAndUsesTheMantissa) {
    AwardGiftJsonData kind;
    kind.ID = 4;
    kind.Value_Min = kind.Value_Max = 8;
    kind.Value_Index = -1;
    std::mt19937 random(1);
    engine::LogCapture log;
    EXPECT_EQ(Economy::GiftPrice(kind, random), 8);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "gift kind 4"), 1u);
}

TEST_F(EconomyTest, LevelHelpersMatchTheUpgrades) {
    EXPECT_EQ(Economy::GiftBuffAt(1, settings), 100);
    // Ten levels above the first add 10 points each: 100 + 10 x 10 = 200. Likewise, a booth
    // upgrade at level 5 costs 500 + 4 x 1000 = 4500.
    EXPECT_EQ(Economy::GiftBuffAt(11, settings), 200);
    EXPECT_EQ(Economy::BoothUpgradeCostAt(1, settings), 500);
    EXPECT_EQ(Economy::BoothUpgradeCostAt(5, settings), 4500);
}

}  // namespace

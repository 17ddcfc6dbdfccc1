/*
 * Checks the cost of a level, which GameDataUtils::SplitLevelGetCost builds from the digits of the
 * level and a table of values scaled by TPow. SetUp fills row 0 of the shared table with made-up
 * values and keeps a copy, from which the tests work out the expected products. Integer division
 * cuts the remainder, so the order of multiplying and dividing in the expected values is part of
 * what is tested. The overload that raises a base to a power is covered at the end.
 */
#include <gtest/gtest.h>

#include <map>

#include "data/GameDataUtils.h"
#include "engine/LogCapture.h"

namespace {

class LevelCostTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameDataUtils::ResetToFirstUse();
        ProductionMathfNew row;
        row.ProductionID = 0;
        // Gives 1 to 9, 10 to 90, 100 to 900 and 1000 to 9000, one key for each digit in each
        // place, 36 in all; the two ten-thousand keys are added after the loop.
        for (int scale = 1; scale <= 1000; scale *= 10) {
            for (int digit = 1; digit <= 9; ++digit) row.MathfNub[digit * scale] = Value(digit * scale);
        }
        row.MathfNub[10000] = Value(10000);
        row.MathfNub[20000] = Value(20000);
        GameDataUtils::m_ProductionMathfNew.push_back(row);
        // A copy, so a test can erase a key from the live row and still have the expected values
        // whole.
        table = row.MathfNub;
    }
    void TearDown() override { GameDataUtils::ResetToFirstUse(); }

    // Distinct values a little above TPow, so every division by TPow shows.
    static BigInteger Value(int level) { return GameDataUtils::TPow * (level + 1) + level * 7; }

    // at() throws on a key that is not in the table, so a mistyped key fails the test and does not
    // count as zero.
    [[nodiscard]] BigInteger T(int key) const { return table.at(key); }
    static BigInteger Cost(int level) { return GameDataUtils::SplitLevelGetCost(level); }

    const BigInteger& TPow = GameDataUtils::TPow;
    std::map<int, BigInteger> table;
};

TEST_F(LevelCostTest, LevelsAreClampedToOneUpTo49999) {
    EXPECT_EQ(Cost(0), Cost(1));
    EXPECT_EQ(Cost(-5), Cost(1));
    EXPECT_EQ(Cost(1), T(1));
    EXPECT_EQ(Cost(60000), Cost(49999));
    EXPECT_EQ(Cost(49999), Cost(50000));
}

TEST_F(LevelCostTest, SingleDigitLevelsAreTableValues) {
    EXPECT_EQ(Cost(300), T(300));
    EXPECT_EQ(Cost(7), T(7));
    EXPECT_EQ(Cost(9000), T(9000));
    EXPECT_EQ(Cost(10000), T(10000));
    EXPECT_EQ(Cost(20000), T(20000));
}

TEST_F(LevelCostTest, DigitFactorsAreMultipliedThenScaledBackOnce) {
    // Each of the four factors carries one TPow and the result may carry one, hence three
    // divisions, made together at the end so that the remainder is cut once. In 305 the zero digit
    // adds no factor.
    EXPECT_EQ(Cost(1234), T(1000) * T(200) * T(30) * T(4) / (TPow * TPow * TPow));
    EXPECT_EQ(Cost(305), T(300) * T(5) / TPow);
    EXPECT_EQ(Cost(10020), T(10000) * T(20) / TPow);
}

TEST_F(LevelCostTest, ThousandsPastTheTableAreBuiltFromTheTenThousandValue) {
    // Here the division comes before the multiplication, so the remainder of T(10000) is cut
    // first; multiplying first could give a larger result.
    EXPECT_EQ(Cost(11000), T(10000) / TPow * T(1000));
    BigInteger twelve = T(10000) / TPow * T(1000);
    twelve = twelve * T(1000) / TPow;
    EXPECT_EQ(Cost(12000), twelve);
    EXPECT_EQ(Cost(12345), twelve * T(300) * T(40) * T(5) / (TPow * TPow * TPow));

    // 21000 does not start from the 20000 value.
    BigInteger x = T(10000) / TPow;
    // 21000 is 10000 plus eleven steps of 1000. The first step does not divide, because T(10000)
    // was already divided above.
    for (int i = 0; i < 11; ++i) {
        x *= T(1000);
        if (i > 0) x /= TPow;
    }
    EXPECT_EQ(Cost(21000), x);
}

TEST_F(LevelCostTest, MissingRowOrValueIsLoggedAndGivesZero) {
    engine::LogCapture log;
    // An int as first argument picks the overload with level and row; SetUp made row 0 only.
    EXPECT_EQ(GameDataUtils::SplitLevelGetCost(5, 3), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no row 3"), 1u);

    // 45 splits into 40 and 5. With 40 gone the whole cost has to be 0, not the value of 5 alone.
    GameDataUtils::m_ProductionMathfNew[0].MathfNub.erase(40);
    EXPECT_EQ(Cost(45), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "level 40"), 1u);
}

TEST_F(LevelCostTest, BaseToAPower) {
    // A BigInteger as first argument picks the other overload, where the second argument is the
    // exponent and no table is involved.
    EXPECT_EQ(GameDataUtils::SplitLevelGetCost(BigInteger(10), 3), 1000);
    EXPECT_EQ(GameDataUtils::SplitLevelGetCost(BigInteger(7), 0), 1);
    EXPECT_EQ(GameDataUtils::SplitLevelGetCost(BigInteger(2), 100), BigInteger(1) << 100);
}

}  // namespace

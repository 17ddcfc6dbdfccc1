/*
 * Covers the number helpers of GameDataUtils (scaling, strict parsing, truncating products and
 * square roots), its level and language accessors, and the reset of its static fields. Most of the
 * helpers only compute from their arguments, but the accessors read and write state that outlives
 * a test, so the fixture calls ResetToFirstUse before and after each one. The last test checks
 * that reset itself, on which the other fixtures for this data rely too.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "data/GameDataUtils.h"
#include "engine/LogCapture.h"

namespace {

// Builds expected values without the parser under test. The base is given, so leading zeros do not
// switch to octal.
BigInteger Parse(const std::string& text) { return BigInteger(text, 10); }

class GameDataUtilsTest : public ::testing::Test {
protected:
    void SetUp() override { GameDataUtils::ResetToFirstUse(); }
    void TearDown() override { GameDataUtils::ResetToFirstUse(); }
};

// The second argument is a power of 1000: 15 with 2 gives 15 x 1000 x 1000. Power 0 leaves the
// number as it is.
TEST_F(GameDataUtilsTest, GetBigIntegerScalesByThousands) {
    EXPECT_EQ(GameDataUtils::getBigInteger(15, 2), 15000000);
    EXPECT_EQ(GameDataUtils::getBigInteger(7, 0), 7);
    EXPECT_EQ(GameDataUtils::getBigInteger(-3, 1), -3000);
    EXPECT_EQ(GameDataUtils::getBigInteger(2, 10), Parse("2000000000000000000000000000000"));
}

// The two parsers differ on bad text. TryParseBigInteger returns false and leaves its output
// alone, while GetBigIntegerInString returns 0, which can't be told from a valid "0".
TEST_F(GameDataUtilsTest, StrictParseAcceptsOnlyOptionalMinusAndDigits) {
    struct Case {
        const char* text;
        bool valid;
        const char* value;
    };
    const Case cases[] = {
        {"0", true, "0"},
        {"1234567", true, "1234567"},
        {"-42", true, "-42"},
        {"007", true, "7"},
        {"123456789012345678901234567890", true, "123456789012345678901234567890"},
        {"", false, ""},
        {"-", false, ""},
        {"+5", false, ""},
        {" 5", false, ""},
        {"5 ", false, ""},
        {"1.5", false, ""},
        {"1e3", false, ""},
        {"0x10", false, ""},
        {"12a", false, ""},
        {"--1", false, ""},
    };
    for (const Case& c : cases) {
        // A start value that no valid case contains, so a write during a failed parse would show.
        BigInteger value = 99;
        EXPECT_EQ(GameDataUtils::TryParseBigInteger(c.text, value), c.valid) << "text \"" << c.text << "\"";
        if (c.valid) {
            EXPECT_EQ(value, Parse(c.value)) << "text \"" << c.text << "\"";
            EXPECT_EQ(GameDataUtils::GetBigIntegerInString(c.text), Parse(c.value));
        } else {
            EXPECT_EQ(value, 99) << "a failed parse leaves the value alone";
            EXPECT_EQ(GameDataUtils::GetBigIntegerInString(c.text), 0) << "text \"" << c.text << "\"";
        }
    }
}

// The index is the length of the decimal text minus 8, and not below 0. Twenty digits give 12.
TEST_F(GameDataUtilsTest, BigIntegerIndexCountsCharactersPastEight) {
    EXPECT_EQ(GameDataUtils::getBigIntegerIndex(12345678), 0);
    EXPECT_EQ(GameDataUtils::getBigIntegerIndex(123456789), 1);
    EXPECT_EQ(GameDataUtils::getBigIntegerIndex(-12345678), 1);  // the minus sign counts
    EXPECT_EQ(GameDataUtils::getBigIntegerIndex(Parse("99999999999999999999")), 12);
}

TEST_F(GameDataUtilsTest, MultiplyHelpersDivideTheProductTruncatingTowardZero) {
    // Divides the product by 1000: 1500 x 3 = 4500 becomes 4, and the negative one becomes -4,
    // where rounding down would give -5.
    EXPECT_EQ(GameDataUtils::MultiplyBigInteger(1500, 3), 4);
    EXPECT_EQ(GameDataUtils::MultiplyBigInteger(-1500, 3), -4);
    // The _W form divides by a million and the _WW form by a billion: 9000000000000000000 becomes
    // 9000000000.
    EXPECT_EQ(GameDataUtils::MultiplyBigInteger_W(2999999, 1), 2);
    EXPECT_EQ(GameDataUtils::MultiplyBigInteger_WW(Parse("3000000000"), Parse("3000000000")), Parse("9000000000"));
}

TEST_F(GameDataUtilsTest, SqrtIsTheLargestRootNotAboveTheValue) {
    // Perfect squares and their neighbours, then the values on both sides of 2 to the power of 64,
    // 2 to the power of 128 minus 1, and a larger number of nines only. Roots worked out in
    // floating point would go wrong on the large ones.
    const char* values[] = {"0",
                            "1",
                            "2",
                            "3",
                            "4",
                            "8",
                            "99",
                            "100",
                            "101",
                            "1024",
                            "18446744073709551615",
                            "18446744073709551616",
                            "340282366920938463463374607431768211455",
                            "99999999999999999999999999999999999999999999999999"};
    for (const char* text : values) {
        const BigInteger n = Parse(text);
        const BigInteger root = GameDataUtils::Sqrt(n);
        EXPECT_TRUE(GameDataUtils::isSqrt(n, root)) << "value " << text << " root " << root.get_str();
    }
    // Fixed results as well, so the test does not rest on isSqrt alone.
    EXPECT_EQ(GameDataUtils::Sqrt(99), 9);
    EXPECT_EQ(GameDataUtils::Sqrt(100), 10);
    EXPECT_EQ(GameDataUtils::Sqrt(0), 0);
}

TEST_F(GameDataUtilsTest, SqrtOfNegativeFailsWithNaN) {
    try {
        (void)GameDataUtils::Sqrt(-4);
        // Reached only if nothing was thrown. An exception of another type passes the handler
        // below and fails the test as well.
        FAIL() << "no error for a negative value";
    } catch (const std::domain_error& error) {
        EXPECT_STREQ(error.what(), "NaN");
    }
}

// A root r fits n when r x r <= n < (r + 1) x (r + 1). For 15, 3 fits as 9 <= 15 < 16. 16 reaches
// the upper bound of 3, and 4 is too large for 15.
TEST_F(GameDataUtilsTest, IsSqrtChecksBothBounds) {
    EXPECT_TRUE(GameDataUtils::isSqrt(15, 3));
    EXPECT_FALSE(GameDataUtils::isSqrt(16, 3));
    EXPECT_FALSE(GameDataUtils::isSqrt(15, 4));
}

// The level lives in a string field, so the getter has to parse it, and after a reset it reads as
// 0.
TEST_F(GameDataUtilsTest, CurrentLevelIsStoredAsText) {
    EXPECT_EQ(GameDataUtils::currentLevel(), 0);
    GameDataUtils::setCurrentLevel(42);
    EXPECT_EQ(GameDataUtils::_currentlevel, "42");
    EXPECT_EQ(GameDataUtils::currentLevel(), 42);
}

TEST_F(GameDataUtilsTest, LanguageTextFallsBackToTheKey) {
    GameDataUtils::_languageInfor.UnitStr["Hello"] = "你好";
    engine::LogCapture log;
    EXPECT_EQ(GameDataUtils::GetUnitLanguageStr("Hello"), "你好");
    // Checked before the failing lookup, so that the one error counted below can only come from
    // the missing key.
    EXPECT_TRUE(log.Records().empty());
    EXPECT_EQ(GameDataUtils::GetUnitLanguageStr("Missing"), "Missing");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "key 没有找到  ------------------------- Missing"), 1u);
}

// SetUp has already reset everything, so the test first gives each field a value that differs from
// its default. A static field added to GameDataUtils belongs in both halves of this test.
TEST_F(GameDataUtilsTest, ResetToFirstUseClearsStateLeftByAnEarlierRun) {
    GameDataUtils::CurrentMoney = 5;
    GameDataUtils::giftLevel = 7;
    GameDataUtils::boothLevel = 3;
    GameDataUtils::currentBoothValue = 9;
    GameDataUtils::upgradeCount = 4;
    GameDataUtils::setCurrentLevel(12);
    GameDataUtils::CurrentLanguage = "CN";
    GameDataUtils::companyUnitLst = {"K"};
    GameDataUtils::otherConfigDic["x"] = OtherConfig{};
    GameDataUtils::planeAndAwardDic.Set("0", AwardGiftJsonData{});
    GameDataUtils::newPlayerGuideDic.Set("Slider1", true);
    GameDataUtils::_languageInfor.UnitStr["a"] = "b";

    GameDataUtils::ResetToFirstUse();

    EXPECT_EQ(GameDataUtils::CurrentMoney, 0);
    // Not every default is zero or empty: the levels start at 1 and the language at "EN".
    EXPECT_EQ(GameDataUtils::giftLevel, 1);
    EXPECT_EQ(GameDataUtils::boothLevel, 1);
    EXPECT_EQ(GameDataUtils::currentBoothValue, 0);
    EXPECT_EQ(GameDataUtils::upgradeCount, 0);
    EXPECT_EQ(GameDataUtils::currentLevel(), 0);
    EXPECT_EQ(GameDataUtils::CurrentLanguage, "EN");
    EXPECT_TRUE(GameDataUtils::companyUnitLst.empty());
    EXPECT_TRUE(GameDataUtils::otherConfigDic.empty());
    EXPECT_TRUE(GameDataUtils::planeAndAwardDic.Empty());
    EXPECT_TRUE(GameDataUtils::newPlayerGuideDic.Empty());
    EXPECT_TRUE(GameDataUtils::_languageInfor.UnitStr.empty());
}

}  // namespace

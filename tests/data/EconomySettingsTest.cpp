/*
 * Checks how EconomySettings::FromConfig turns the text rows of GameDataUtils::otherConfigDic into
 * typed numbers, and how it reports rows it can't use. The fixture fills the static table with
 * eight valid rows, and a test then replaces or erases some of them before calling FromConfig. A
 * single bad row makes the whole result empty, and the optional problem list says why.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data/EconomySettings.h"
#include "data/GameDataUtils.h"

namespace {

class EconomySettingsTest : public ::testing::Test {
protected:
    // The table is static and outlives a test, so it is cleared before being filled. The 30-digit
    // cost is too large for any built-in integer, which shows that this setting is read as a
    // BigInteger.
    void SetUp() override {
        GameDataUtils::ResetToFirstUse();
        Set("基础增益数", "1");
        Set("基础展位数", "4");
        Set("展位基础消耗", "500");
        Set("展位消耗指数", "2");
        Set("增益基础消耗", "123456789012345678901234567890");
        Set("增益消耗指数", "1.55");
        Set("增益增加", "0.07");
        Set("每秒收益价值比例", "0.29");
    }
    void TearDown() override { GameDataUtils::ResetToFirstUse(); }

    // Replaces the whole row of that name. Passing std::nullopt stands for a value that was not
    // text in the table.
    static void Set(const std::string& name, std::optional<std::string> value) {
        GameDataUtils::otherConfigDic[name] = OtherConfig{"1", name, std::move(value)};
    }
};

TEST_F(EconomySettingsTest, NamesFollowTheFieldOrder) {
    const std::vector<std::string> expected = {"基础增益数",   "基础展位数",   "展位基础消耗", "展位消耗指数",
                                               "增益基础消耗", "增益消耗指数", "增益增加",     "每秒收益价值比例"};
    EXPECT_EQ(EconomySettings::Names(), expected);
}

TEST_F(EconomySettingsTest, ReadsEveryKindFromItsText) {
    std::vector<std::string> problems;
    const std::optional<EconomySettings> settings = EconomySettings::FromConfig(&problems);
    ASSERT_TRUE(settings.has_value());
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(settings->baseGiftBuff, 1);
    EXPECT_EQ(settings->baseBoothCount, 4);
    EXPECT_EQ(settings->boothBaseCost, 500);
    // The float fields are compared exactly, so the expected values need the f suffix: the double
    // 0.07 is not equal to 0.07f.
    EXPECT_EQ(settings->boothCostFactor, 2.0f);
    EXPECT_EQ(settings->giftBaseCost, BigInteger("123456789012345678901234567890"));
    EXPECT_EQ(settings->giftCostFactor, 1.55f);
    EXPECT_EQ(settings->giftStep, 0.07f);
    EXPECT_EQ(settings->incomeRatio, 0.29f);
}

TEST_F(EconomySettingsTest, EveryUnusableSettingIsReported) {
    struct Case {
        const char* name;
        std::optional<std::string> value;
        const char* problem;
    };
    // Parsing has to use up the whole text, so "1.5x" and " 4" fail. 1e60 is beyond the float
    // range and 99999999999 beyond a 32-bit int. "5e2" equals 500 but is refused, because whole
    // numbers take no exponent.
    const Case cases[] = {
        {"展位消耗指数", "abc", "setting \"展位消耗指数\": value \"abc\" is not a number"},
        {"展位消耗指数", "1.5x", "setting \"展位消耗指数\": value \"1.5x\" is not a number"},
        {"展位消耗指数", "", "setting \"展位消耗指数\": value \"\" is not a number"},
        {"增益增加", "inf", "setting \"增益增加\": value \"inf\" is not a number"},
        {"增益增加", "nan", "setting \"增益增加\": value \"nan\" is not a number"},
        {"增益增加", "1e60", "setting \"增益增加\": value \"1e60\" is not a number"},
        {"基础展位数", "4.5", "setting \"基础展位数\": value \"4.5\" is not a whole number"},
        {"基础展位数", " 4", "setting \"基础展位数\": value \" 4\" is not a whole number"},
        {"基础展位数", "99999999999", "setting \"基础展位数\": value \"99999999999\" is not a whole number"},
        {"展位基础消耗", "5e2", "setting \"展位基础消耗\": value \"5e2\" is not a whole number"},
        {"增益基础消耗", std::nullopt, "setting \"增益基础消耗\": value is not text"},
    };
    for (const Case& c : cases) {
        // Restores all eight valid rows, so the bad row of the previous case is gone and exactly
        // one problem is expected.
        SetUp();
        Set(c.name, c.value);
        std::vector<std::string> problems;
        EXPECT_FALSE(EconomySettings::FromConfig(&problems).has_value()) << c.problem;
        EXPECT_EQ(problems, std::vector<std::string>{c.problem});
    }
}

TEST_F(EconomySettingsTest, MissingSettingsAreAllReported) {
    GameDataUtils::otherConfigDic.erase("基础增益数");
    GameDataUtils::otherConfigDic.erase("每秒收益价值比例");
    std::vector<std::string> problems;
    EXPECT_FALSE(EconomySettings::FromConfig(&problems).has_value());
    const std::vector<std::string> expected = {"setting \"基础增益数\" is missing",
                                               "setting \"每秒收益价值比例\" is missing"};
    // Reading goes on after the first missing row, and the problems come in the order of
    // EconomySettings::Names.
    EXPECT_EQ(problems, expected);
    EXPECT_FALSE(EconomySettings::FromConfig().has_value()) << "works without a problem list";
}

// One negative value for each number type, int, float and BigInteger: a minus sign is no error,
// and no lower limit of zero applies.
TEST_F(EconomySettingsTest, NegativeNumbersAreNumbers) {
    Set("基础增益数", "-2");
    Set("增益增加", "-0.5");
    Set("增益基础消耗", "-7");
    const std::optional<EconomySettings> settings = EconomySettings::FromConfig();
    ASSERT_TRUE(settings.has_value());
    EXPECT_EQ(settings->baseGiftBuff, -2);
    EXPECT_EQ(settings->giftStep, -0.5f);
    EXPECT_EQ(settings->giftBaseCost, -7);
}

}  // namespace

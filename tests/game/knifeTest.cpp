#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GameDataUtils.h"
#include "game/knife.h"

namespace {

class RandomIDTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        GameDataUtils::EncourageDic.clear();
        for (int i = 0; i < GetParam(); ++i) {
            GameDataUtils::EncourageDic[std::to_string(i)] =
                EncourageText{std::to_string(i), "text " + std::to_string(i)};
        }
    }
    void TearDown() override { GameDataUtils::ResetToFirstUse(); }

    std::vector<int> Picks(int count) {
        std::vector<int> picks;
        for (int i = 0; i < count; ++i) picks.push_back(blade.RandomID());
        return picks;
    }

    knife blade;
};

TEST_P(RandomIDTest, EveryThirdPickDiffersFromTheTwoBeforeWheneverThatIsPossible) {
    const int texts = GetParam();
    const std::vector<int> picks = Picks(300);
    for (std::size_t i = 0; i < picks.size(); ++i) {
        ASSERT_GE(picks[i], 0);
        ASSERT_LT(picks[i], texts);
        // Picks 1 and 2 of each cycle are free, pick 3 differs from them and starts the next cycle.
        if (texts >= 3 && i >= 2 && i % 2 == 0) {
            EXPECT_NE(picks[i], picks[i - 1]) << "pick " << i;
            EXPECT_NE(picks[i], picks[i - 2]) << "pick " << i;
        }
    }
}

// The content check refuses fewer than three texts; the pick still ends with them.
INSTANTIATE_TEST_SUITE_P(TextCounts, RandomIDTest, ::testing::Values(12, 3, 2, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + "Texts";
                         });

}  // namespace

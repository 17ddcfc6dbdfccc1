#include <gtest/gtest.h>

#include "bots/EconomySimulator.h"
#include "data/DBManager.h"
#include "data/EconomySettings.h"
#include "data/GameDataUtils.h"
#include "engine/Resources.h"

namespace {

// The shipped tables, as the simulate command loads them.
class EconomySimulatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameDataUtils::ResetToFirstUse();
        engine::Resources::SetRoot(GIFTCARVER_CONTENT_DIR);
        DBManager loader;
        loader.LoadBigIntIndex();
        loader.LoadConfig();
        loader.LoadAwardModelJson();
        loader.LoadAwardGiftJson();
        settings_ = EconomySettings::FromConfig().value();
    }
    void TearDown() override { GameDataUtils::ResetToFirstUse(); }

    [[nodiscard]] EconomySimulator::Run Play(EconomySimulator::Player player, std::uint64_t seed, int seconds) const {
        return EconomySimulator(settings_, player).Play(seed, seconds, 10);
    }

    EconomySettings settings_;
};

bool SameSamples(const EconomySimulator::Run& a, const EconomySimulator::Run& b) {
    if (a.samples.size() != b.samples.size()) return false;
    for (std::size_t i = 0; i < a.samples.size(); ++i) {
        const auto& x = a.samples[i];
        const auto& y = b.samples[i];
        if (x.money != y.money || x.income != y.income || x.booths != y.booths || x.giftLevel != y.giftLevel) {
            return false;
        }
    }
    return true;
}

TEST_F(EconomySimulatorTest, ASeedPlaysTheSameGameEveryTimeAndAnotherSeedAnotherGame) {
    const EconomySimulator::Player player;
    const auto first = Play(player, 7, 1800);
    EXPECT_TRUE(SameSamples(first, Play(player, 7, 1800)));
    EXPECT_FALSE(SameSamples(first, Play(player, 8, 1800)));
}

TEST_F(EconomySimulatorTest, TheGuidedPlayerTakesTheFreeUpgradeAndSellsOnceWhenTheShelfIsFirstFull) {
    EconomySimulator::Player guided;
    guided.shops = false;
    const auto run = Play(guided, 3, 35 * 4);
    ASSERT_EQ(run.placements.size(), 4u);
    EXPECT_EQ(GameDataUtils::giftLevel, 2) << "the guide's upgrade is free; nothing else was bought";
    EXPECT_EQ(GameDataUtils::giftBuffPercentage, 105);
    // The third gift fills the three booths: booth 0's gift is sold, so the fourth gift takes booth 0.
    EXPECT_EQ(run.placements[2].booth, 2);
    EXPECT_EQ(run.placements[3].booth, 0);
    EXPECT_GE(run.placements[2].moneyAfter, run.placements[0].price) << "the sale paid the first gift's price";
}

TEST_F(EconomySimulatorTest, AShoppingPlayerBuysBoothsOnlyOnceEveryBoothHoldsAGift) {
    const auto run = Play(EconomySimulator::Player{}, 11, 3600);
    EXPECT_GT(GameDataUtils::currentBoothValue, settings_.baseBoothCount);
    for (const auto& sample : run.samples) {
        EXPECT_GE(sample.money, 0) << "an upgrade never costs more than the money at hand";
    }
    EXPECT_EQ(static_cast<int>(GameDataUtils::planeAndAwardDic.Count()) + 1 >= GameDataUtils::currentBoothValue, true)
        << "at most the one booth the latest purchase added stands empty";
}

}  // namespace

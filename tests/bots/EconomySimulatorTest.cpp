#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>

#include "../app/ProgramRun.h"
#include "../support/TempFolder.h"
#include "bots/EconomySimulator.h"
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
        EconomySimulator::LoadTables();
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

// What the road demo printed about one gift, and the money texts read back as numbers.
struct DemoGift {
    std::string giftModel;
    std::string price;
    int booth = 0;
    std::string income;
    double incomeValue = 0.0;
    double moneyValue = 0.0;
};

// A money text ("2.70M", "1.68B") as a number; the text keeps three digits, so it is within 1 % of the amount.
double MoneyTextValue(const std::string& text) {
    static const std::string units = "KMBT";
    const std::size_t unit = units.find(text.back());
    const double mantissa = std::stod(text.substr(0, unit == std::string::npos ? text.size() : text.size() - 1));
    return unit == std::string::npos ? mantissa : mantissa * std::pow(1000.0, static_cast<double>(unit + 1));
}

std::vector<DemoGift> DemoGifts(const std::string& output) {
    static const std::regex line(
        R"(gift [^(\n]* \(([A-Za-z]+)\), quality [^,]+, price ([^,]+), booth (\d+), income ([^/]+)/秒, money ([^\n]+))");
    std::vector<DemoGift> gifts;
    for (auto it = std::sregex_iterator(output.begin(), output.end(), line); it != std::sregex_iterator(); ++it) {
        DemoGift gift{(*it)[1], (*it)[2], std::stoi((*it)[3]), (*it)[4]};
        gift.incomeValue = MoneyTextValue(gift.income);
        gift.moneyValue = MoneyTextValue((*it)[5]);
        gifts.push_back(gift);
    }
    return gifts;
}

// The gift models' template names in model order.
std::vector<std::string> GiftModelNames() {
    std::ifstream in(std::string(GIFTCARVER_CONTENT_DIR) + "/Configs/_giftTest.json");
    const auto table = nlohmann::json::parse(in);
    std::vector<std::string> names;
    for (const auto& gift : table.at("allGiftInfo")) names.push_back(gift.at("name"));
    return names;
}

// The game as the bot plays it (led by the new-player guide: its free upgrade after the first gift, its sale of
// booth 0's gift once every booth is full) and the simulator's player who follows the guide but buys nothing else
// draw the same gifts for one seed and put them on the same booths; their money differs only by how long each cut took.
TEST_F(EconomySimulatorTest, TheFirstMinutesMatchTheGameThatTheBotPlaysWithTheSameSeed) {
    constexpr std::uint64_t kSeed = 424242;
    constexpr int kGifts = 4;  // one more than the booths: the fourth replaces the cheapest
    testsupport::TempFolder saves;
    const auto run = testsupport::Giftcarver({"--headless", "--seed", std::to_string(kSeed), "--demo", "road",
                                              "--gifts", std::to_string(kGifts), "--data-dir", saves.Path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<DemoGift> game = DemoGifts(run.output);
    ASSERT_EQ(game.size(), static_cast<std::size_t>(kGifts)) << run.output;

    // A gift earns from the moment it is put away; the game reports it once it has flown to its booth, 2 s later.
    constexpr double kFlightSeconds = 2.0;
    // The bot's cutting time, from the game's own money: between two gifts put away the first one's income
    // was earned, except for the flight of the second, which earned the second's.
    std::vector<double> cutSeconds;
    for (int k = 1; k < kGifts; ++k) {
        const bool replaced = game[k].booth < k;  // the replaced gift's price was credited too
        const double sale = replaced ? MoneyTextValue(game[static_cast<std::size_t>(game[k].booth)].price) : 0.0;
        const double earned = game[k].moneyValue - game[k - 1].moneyValue - sale - kFlightSeconds * game[k].incomeValue;
        cutSeconds.push_back(earned / game[k - 1].incomeValue + kFlightSeconds);
    }
    double meanCut = 0.0;
    for (const double seconds : cutSeconds) meanCut += seconds / cutSeconds.size();

    EconomySimulator::Player cutter;
    cutter.shops = false;
    cutter.cutSeconds = meanCut;
    const int seconds = static_cast<int>(std::ceil(kGifts * meanCut + kFlightSeconds));
    const auto simulated = EconomySimulator(settings_, cutter).Play(kSeed, seconds, 1);
    ASSERT_GE(simulated.placements.size(), static_cast<std::size_t>(kGifts));

    const std::vector<std::string> names = GiftModelNames();
    double explained = 0.0;  // what the cuts' differences from the mean cut explain
    for (int k = 0; k < kGifts; ++k) {
        const auto& placed = simulated.placements[static_cast<std::size_t>(k)];
        EXPECT_EQ(names.at(static_cast<std::size_t>(placed.model)), game[k].giftModel) << "gift " << k;
        EXPECT_EQ(GameDataUtils::getUnitOnePointString(placed.price), game[k].price) << "gift " << k;
        EXPECT_EQ(placed.booth, game[k].booth) << "gift " << k;
        if (k > 0) explained += game[k - 1].incomeValue * std::abs(cutSeconds[k - 1] - meanCut);
    }
    EXPECT_EQ(GameDataUtils::currentBoothValue, settings_.baseBoothCount);
    EXPECT_EQ(GameDataUtils::getUnitOnePointString(GameDataUtils::earnMoneyBySecond), game.back().income);
    const double simulatedMoney = simulated.samples.back().money.get_d();
    const double textAndQuarters = 0.01 * game.back().moneyValue + game.back().incomeValue;
    EXPECT_NEAR(simulatedMoney, game.back().moneyValue, explained + textAndQuarters)
        << "cuts of " << cutSeconds[0] << ", " << cutSeconds[1] << ", " << cutSeconds[2] << " s in the game";
}

}  // namespace

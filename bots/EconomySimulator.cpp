/*
 * Plays the economy in ticks of a quarter second: each tick credits income, and at the end of each
 * cutting game a gift is drawn, put on a booth, and followed by the guide's steps and the
 * shopping. The player's money, costs and booths are static state in GameDataUtils, and the random
 * streams are shared too, so runs go one after another and each begins with a first-run start and
 * its own seed. LoadTables has to come before the first Play.
 */
#include "bots/EconomySimulator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "data/DBManager.h"
#include "data/Economy.h"
#include "data/GameDataUtils.h"
#include "data/GameRandom.h"
#include "game/BoothGifts.h"
#include "game/GiftDraw.h"

namespace {

constexpr int kQuartersPerSecond = 4;
// Settings whose upgrades cost nothing would let a shopping player buy for ever.
constexpr int kMostPurchasesBetweenCuts = 1000;

EconomySimulator::Sample SampleAt(long long quarter) {
    // Integer division drops the part of a second: quarter 43 is reported as second 10.
    return {static_cast<int>(quarter / kQuartersPerSecond), GameDataUtils::CurrentMoney,
            GameDataUtils::earnMoneyBySecond, GameDataUtils::currentBoothValue, GameDataUtils::giftLevel};
}

}  // namespace

void EconomySimulator::LoadTables() {
    DBManager loader;
    loader.LoadBigIntIndex();
    loader.LoadConfig();
    loader.LoadAwardModelJson();
    loader.LoadAwardGiftJson();
}

EconomySimulator::EconomySimulator(EconomySettings settings, Player player)
    : settings_(std::move(settings)), player_(player) {}

EconomySimulator::Run EconomySimulator::Play(std::uint64_t seed, int seconds, int sampleSeconds) const {
    DBManager().StartFirstRun();
    // Seeding follows the first-run start, so the game's draws begin at the same point of the
    // stream for a given seed.
    GameRandom::Seed(seed);
    Run run;
    run.seed = seed;
    run.samples.push_back(SampleAt(0));
    std::vector<int> cycle;
    // 35 seconds become 140 quarters. The minimum of 1 keeps a very short cut from rounding to 0,
    // which would make the modulo below divide by zero.
    const long long cutQuarters = std::max(1LL, std::llround(player_.cutSeconds * kQuartersPerSecond));
    const long long endQuarter = static_cast<long long>(seconds) * kQuartersPerSecond;
    const long long sampleQuarters = static_cast<long long>(std::max(1, sampleSeconds)) * kQuartersPerSecond;
    for (long long quarter = 1; quarter <= endQuarter; ++quarter) {
        Economy::CreditQuarterSecond();
        if (quarter % cutQuarters == 0) PlaceGift(run, cycle, static_cast<int>(quarter / kQuartersPerSecond));
        // Sampled last, so a sample that falls on the end of a cut already includes that gift and
        // the purchases after it.
        if (quarter % sampleQuarters == 0) run.samples.push_back(SampleAt(quarter));
    }
    return run;
}

std::vector<EconomySimulator::Run> EconomySimulator::PlayRuns(std::uint64_t seed, int runs, int seconds,
                                                              int sampleSeconds) const {
    std::vector<Run> played;
    // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
    // size; the loop then plays nothing.
    played.reserve(static_cast<std::size_t>(std::max(0, runs)));
    for (int r = 0; r < runs; ++r) played.push_back(Play(seed + static_cast<std::uint64_t>(r), seconds, sampleSeconds));
    return played;
}

void EconomySimulator::PlaceGift(Run& run, std::vector<int>& cycle, int seconds) const {
    const GiftDraw::Drawn drawn =
        GiftDraw::Next(cycle, static_cast<int>(GameDataUtils::_awardModelJsonDataList.size()));
    GiftDraw::Revealed(cycle, drawn.model);
    int booth = BoothGifts::FreeBooth();
    if (booth >= 0) {
        BoothGifts::Put(booth, drawn.gift);
    } else if ((booth = BoothGifts::CheapestBooth()) >= 0) {
        // The price is copied before Replace puts the new gift on the booth.
        const BigInteger leaving = GameDataUtils::planeAndAwardDic.Find(BoothGifts::Name(booth))->price;
        BoothGifts::Replace(booth, drawn.gift, leaving);
    } else {
        return;  // no booth at all: the settings start the player without one
    }
    // The placement is recorded only at the end, so an empty list here still means the first gift,
    // and the money noted is what remains after the guide and the shopping.
    FollowGuide(run.placements.empty(), run.guideSaleDone);
    if (player_.shops) Shop();
    run.placements.push_back({seconds, drawn.model, drawn.gift.price, booth, GameDataUtils::CurrentMoney});
}

void EconomySimulator::FollowGuide(bool firstGift, bool& saleDone) const {
    if (!player_.followsGuide) return;
    // The guide's upgrade lesson comes with the first gift; its first upgrade is free.
    if (firstGift) (void)Economy::UpgradeGiftValue(settings_);
    // The selling lesson comes the first time every booth is full: the gift of booth 0 is sold.
    if (!saleDone && BoothGifts::FreeBooth() < 0) {
        (void)BoothGifts::Sell(0);
        // Kept in the run, so the sale happens once however often the booths fill up again.
        saleDone = true;
    }
}

void EconomySimulator::Shop() const {
    for (int bought = 0; bought < kMostPurchasesBetweenCuts; ++bought) {
        // A reference, taken anew each round along with the costs, so every purchase is judged by
        // what the previous one left.
        const BigInteger& money = GameDataUtils::CurrentMoney;
        const bool giftAffordable = money >= GameDataUtils::currentGiftUpCost;
        // A booth is bought only while every booth holds a gift.
        const bool boothAffordable = money >= GameDataUtils::currentBoothUpCost && BoothGifts::FreeBooth() < 0;
        if (!giftAffordable && !boothAffordable) return;
        const bool giftIsCheaper = GameDataUtils::currentGiftUpCost <= GameDataUtils::currentBoothUpCost;
        // Equal costs favour the gift value. With 100 in hand, a gift upgrade at 80 and a booth at
        // 50, the booth is bought; while a booth stands empty, the gift upgrade is bought although
        // it is dearer.
        if (giftAffordable && (giftIsCheaper || !boothAffordable)) {
            (void)Economy::UpgradeGiftValue(settings_);
        } else {
            (void)Economy::UpgradeBooth(settings_);
        }
    }
}

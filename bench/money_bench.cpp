// Money text of amounts of growing length, and the income recompute over a full shelf.
#include <benchmark/benchmark.h>

#include <string>

#include "data/GameDataUtils.h"

namespace {

// Enough unit words that a thousand-digit amount still gets one (it needs word 332).
void FillUnitWords() {
    GameDataUtils::companyUnitLst.clear();
    for (int i = 0; i < 400; ++i) GameDataUtils::companyUnitLst.push_back("u" + std::to_string(i));
}

BigInteger AmountWithDigits(int digits) {
    std::string text;
    for (int i = 0; i < digits; ++i) text.push_back(static_cast<char>('1' + i % 9));
    return BigInteger(text, 10);
}

void BM_MoneyText(benchmark::State& state) {
    GameDataUtils::ResetToFirstUse();
    FillUnitWords();
    const BigInteger amount = AmountWithDigits(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::string text = GameDataUtils::getUnitOnePointString(amount);
        benchmark::DoNotOptimize(text);
    }
    GameDataUtils::ResetToFirstUse();
}
BENCHMARK(BM_MoneyText)->Arg(4)->Arg(13)->Arg(100)->Arg(1000);

void BM_GroupedMoneyText(benchmark::State& state) {
    GameDataUtils::ResetToFirstUse();
    FillUnitWords();
    const BigInteger amount = AmountWithDigits(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Wider than the unit table: every group of the amount is separated.
        std::string text = GameDataUtils::getUnitSpaceString(amount, 1);
        benchmark::DoNotOptimize(text);
    }
    GameDataUtils::ResetToFirstUse();
}
BENCHMARK(BM_GroupedMoneyText)->Arg(13)->Arg(1000)->Arg(10000);

void BM_IncomeRecompute(benchmark::State& state) {
    GameDataUtils::ResetToFirstUse();
    FillUnitWords();
    const int booths = static_cast<int>(state.range(0));
    GameDataUtils::currentBoothValue = booths;
    GameDataUtils::giftBuffPercentage = 110;
    GameDataUtils::otherConfigDic["每秒收益价值比例"] = OtherConfig{"8", "每秒收益价值比例", "0.01"};
    for (int booth = 0; booth < booths; ++booth) {
        AwardGiftJsonData gift;
        gift.price = GameDataUtils::getBigInteger(100 + booth % 900, booth % 12);
        GameDataUtils::planeAndAwardDic.Set(std::to_string(booth), gift);
    }
    for (auto _ : state) {
        std::string text = GameDataUtils::UpdateMoneyEarnBySecond();
        benchmark::DoNotOptimize(text);
    }
    GameDataUtils::ResetToFirstUse();
}
BENCHMARK(BM_IncomeRecompute)->Arg(1000);

}  // namespace

// Money text of amounts of growing length, and the income recompute over a full shelf.
#include <benchmark/benchmark.h>

#include <string>

#include "data/GameDataUtils.h"

namespace {

// Enough unit words that a thousand-digit amount still gets one (it needs word 332).
void FillUnitWords() {
    // The table is emptied first, so a word's index equals the number in its text: index 332 holds
    // "u332".
    GameDataUtils::companyUnitLst.clear();
    for (int i = 0; i < 400; ++i) GameDataUtils::companyUnitLst.push_back("u" + std::to_string(i));
}

BigInteger AmountWithDigits(int digits) {
    std::string text;
    // The digits run from 1 to 9 and repeat, so no zero leads and the amount has exactly the
    // requested length; 13 gives 1234567891234.
    for (int i = 0; i < digits; ++i) text.push_back(static_cast<char>('1' + i % 9));
    return BigInteger(text, 10);
}

void BM_MoneyText(benchmark::State& state) {
    GameDataUtils::ResetToFirstUse();
    // Filled after the reset, so the table holds these 400 words whatever the reset did to it.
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

// The grouped text as it was made before it wrote out only the kept groups: the whole
// amount in thousands in decimal, then cut. Kept only to compare against, in this file.
std::string GroupedTextFromAllDigits(const BigInteger& amount, int keptGroups) {
    std::string digits = BigInteger(amount / 1000).get_str();
    // Rounded up, so a short leading group counts too: 13 digits leave ten here, which make four
    // groups.
    const long long groups = (static_cast<long long>(digits.size()) + 2) / 3;
    const long long dropped = groups - keptGroups;
    const auto& words = GameDataUtils::companyUnitLst;
    // An amount with nothing dropped stays out of the exponent form even when the word table is
    // empty; past this branch `dropped` is a valid index into `words`.
    if (dropped >= 1 && dropped >= static_cast<long long>(words.size())) {
        std::string text(1, digits[0]);
        // The exponent is the full amount's length less one. 10000 digits leave 9997 here, 3332
        // dropped groups exceed the 400 words, and the text is "1.23e9999".
        text.append(".").append(digits, 1, 2).append("e").append(std::to_string(digits.size() + 2));
        return text;
    }
    // Whole groups are cut from the right without rounding: ten digits less three groups leave
    // "1", and the text becomes "1u3".
    const std::size_t kept = digits.size() - static_cast<std::size_t>(dropped >= 1 ? 3 * dropped : 0);
    std::string text;
    for (std::size_t i = 0; i < kept; ++i) {
        // Commas are placed by the digits still to come, so the leading group may be short:
        // 1234567 gives "1,234,567".
        if (i > 0 && (kept - i) % 3 == 0) text.push_back(',');
        text.push_back(digits[i]);
    }
    if (dropped >= 1) text.append(words[static_cast<std::size_t>(dropped)]);
    return text;
}

void BM_GroupedMoneyTextFromAllDigitsReference(benchmark::State& state) {
    GameDataUtils::ResetToFirstUse();
    FillUnitWords();
    const BigInteger amount = AmountWithDigits(static_cast<int>(state.range(0)));
    if (GroupedTextFromAllDigits(amount, 1) != GameDataUtils::getUnitSpaceString(amount, 1)) {
        // An error set before the loop gives it zero iterations, so control still reaches the
        // reset at the end, which a return here would skip.
        state.SkipWithError("the reference gives another text");
    }
    for (auto _ : state) {
        std::string text = GroupedTextFromAllDigits(amount, 1);
        benchmark::DoNotOptimize(text);
    }
    GameDataUtils::ResetToFirstUse();
}
BENCHMARK(BM_GroupedMoneyTextFromAllDigitsReference)->Arg(13)->Arg(1000)->Arg(10000);

void BM_IncomeRecompute(benchmark::State& state) {
    GameDataUtils::ResetToFirstUse();
    FillUnitWords();
    const int booths = static_cast<int>(state.range(0));
    GameDataUtils::currentBoothValue = booths;
    GameDataUtils::giftBuffPercentage = 110;
    GameDataUtils::otherConfigDic["每秒收益价值比例"] = OtherConfig{"8", "每秒收益价值比例", "0.01"};
    for (int booth = 0; booth < booths; ++booth) {
        AwardGiftJsonData gift;
        // The first argument runs from 100 to 999 and starts over at booth 900, the second cycles
        // from 0 to 11: booth 950 gets 150 and 2.
        gift.price = GameDataUtils::getBigInteger(100 + booth % 900, booth % 12);
        // The keys are "0" to "999" for 1000 booths, as many as `currentBoothValue` announces.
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

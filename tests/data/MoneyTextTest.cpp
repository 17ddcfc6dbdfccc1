/*
 * Checks the two ways GameDataUtils writes an amount: getUnitOnePointString gives a short number
 * with up to two cut decimals and a unit word, getUnitSpaceString gives grouped thousands with a
 * unit for the groups left out. Both take their words from the shared companyUnitLst, which the
 * fixtures fill, and turn to an exponent form where the words run out. Besides fixed examples, the
 * tests hold plain reference versions that work from all digits or divide step by step, and
 * compare them with the real functions around powers of ten, where a wrong digit count would show.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GameDataUtils.h"
#include "engine/LogCapture.h"

namespace {

// Has to match the logged warning text, since the tests count warnings by searching for it.
const char* const kOutOfRange = ">>>>>>>>>>>>>>>out range max unit!!!!!!!!!!!!";

BigInteger Pow10(unsigned long exponent) {
    BigInteger power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, exponent);
    return power;
}

BigInteger Parse(const std::string& text) { return BigInteger(text, 10); }

class MoneyTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tables in GameDataUtils are shared by the whole program, so they are reset before
        // the words are set and again in TearDown; otherwise the words would leak into the next
        // test.
        GameDataUtils::ResetToFirstUse();
        GameDataUtils::companyUnitLst = {"K", "M", "B", "T", "aa", "ab", "ac"};
    }
    void TearDown() override { GameDataUtils::ResetToFirstUse(); }
};

struct MoneyTextCase {
    const char* value;
    const char* text;
};

// Decimals are cut, never rounded: 999999 gives 999.99K. They appear when the three digits just
// below the unit are not all zero, so 1001 gives 1.00K, while 1000001000000000000 has 000 there
// and gives 1ab. Amounts under 1000 are written whole with the first word.
TEST_F(MoneyTextTest, ShortNumberWithCutDecimalsAndUnit) {
    const MoneyTextCase cases[] = {
        {"0", "0"},
        {"7", "7K"},
        {"999", "999K"},
        {"1000", "1K"},
        {"1001", "1.00K"},
        {"1050", "1.05K"},
        {"1200", "1.20K"},
        {"12345", "12.34K"},
        {"999999", "999.99K"},
        {"1000000", "1M"},
        {"1234567", "1.23M"},
        {"123456789", "123.45M"},
        {"1234567890", "1.23B"},
        {"999999999999", "999.99B"},
        {"1000000000000", "1T"},
        {"1000000000001", "1T"},
        {"1234567890123", "1.23T"},
        {"1000000000000000", "1aa"},
        {"1000000000000000000", "1ab"},
        {"1000000000000999999", "1ab"},
        {"1001000000000000000", "1.00ab"},
        {"1000001000000000000", "1ab"},
        {"-1234", "-1.23K"},
        {"-1000", "-1K"},
    };
    for (const MoneyTextCase& c : cases) {
        EXPECT_EQ(GameDataUtils::getUnitOnePointString(Parse(c.value)), c.text) << "value " << c.value;
    }
}

TEST_F(MoneyTextTest, UnitBeyondTableLogsWarningAndShowsExponentForm) {
    GameDataUtils::companyUnitLst = {"K", "M", "B"};
    engine::LogCapture log;
    // 10^12 needs word 3, but the table ends at word 2, so a warning is logged and the exponent
    // form is shown.
    EXPECT_EQ(GameDataUtils::getUnitOnePointString(Pow10(12)), "1.00e12");
    EXPECT_EQ(GameDataUtils::getUnitOnePointString(Parse("1234567890123")), "1.23e12");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, kOutOfRange), 2u);
    EXPECT_EQ(GameDataUtils::getUnitOnePointString(Parse("999999999999")), "999.99B");
    // The count is still 2: 999999999999 fits the last word B and adds no warning.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, kOutOfRange), 2u);
}

TEST_F(MoneyTextTest, EmptyUnitTableWarnsOnEveryNonZeroAmount) {
    GameDataUtils::companyUnitLst.clear();
    engine::LogCapture log;
    // A single digit is padded with zeros, giving 7.00 with exponent 0. Zero, below, is written as
    // plain 0 and needs no word, so it does not warn.
    EXPECT_EQ(GameDataUtils::getUnitOnePointString(7), "7.00e0");
    EXPECT_EQ(GameDataUtils::getUnitOnePointString(1001), "1.00e3");
    EXPECT_EQ(GameDataUtils::getUnitOnePointString(0), "0");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, kOutOfRange), 2u);
}

// Huge amounts: the unit index keeps climbing two words per million.
class HugeMoneyTextTest : public MoneyTextTest {
protected:
    void SetUp() override {
        // The base SetUp has to run first; it resets the tables and sets its own words, which
        // would overwrite the 400 numbered ones.
        MoneyTextTest::SetUp();
        GameDataUtils::companyUnitLst.clear();
        // Each word carries its own index, so a test can read the unit index back out of the text
        // and do sums with it.
        for (int i = 0; i < 400; ++i) GameDataUtils::companyUnitLst.push_back("u" + std::to_string(i));
    }

    // The shortening done one million at a time, as the text rules state it.
    static std::string ExpectedText(BigInteger n) {
        // Cuts six digits at a time while n is above 10^12 and counts two words for each cut, then
        // lets the real function write the small rest. For 10^996 that is 164 cuts and 328 words;
        // the rest, 10^12, is written 1u3, and 3 + 328 gives 1u331.
        int unitSteps = 0;
        // The comparison is strict: exactly 10^12 is not cut again and is written with word 3.
        while (n > Pow10(12)) {
            n /= 1000000;
            unitSteps += 2;
        }
        const std::string shortText = GameDataUtils::getUnitOnePointString(n);
        const std::size_t unitAt = shortText.find('u');
        // Zero is written without a unit, so there is no index to move up.
        if (unitAt == std::string::npos) return shortText;
        const int unit = std::stoi(shortText.substr(unitAt + 1));
        return shortText.substr(0, unitAt) + "u" + std::to_string(unit + unitSteps);
    }
};

TEST_F(HugeMoneyTextTest, ThousandDigitPowersOfTen) {
    // 10^996 shortens to exactly 10^12 (no further), 10^999 to 10^9.
    EXPECT_EQ(GameDataUtils::getUnitOnePointString(Pow10(996)), "1u331");
    // The added 1 is lost in the first cut, so the text is that of the round amount.
    EXPECT_EQ(GameDataUtils::getUnitOnePointString(Pow10(996) + 1), "1u331");
    // One less leaves 999999999999 after 164 cuts, which is 999.99 with word 2, and 2 + 328 is
    // 330.
    EXPECT_EQ(GameDataUtils::getUnitOnePointString(Pow10(996) - 1), "999.99u330");
    // 165 cuts leave 10^9, which takes word 2; 2 + 330 is 332.
    EXPECT_EQ(GameDataUtils::getUnitOnePointString(Pow10(999)), "1u332");
}

TEST_F(HugeMoneyTextTest, ShorteningMatchesDivisionByAMillionAtATime) {
    // Around every digit count, where the decimal digit estimate may be one too
    // high, and around the values that shorten to exactly 10^12.
    std::vector<BigInteger> values;
    for (unsigned long digits = 12; digits <= 80; ++digits) {
        const BigInteger power = Pow10(digits);
        values.push_back(power - 1);
        values.push_back(power);
        values.push_back(power + 1);
        // About 1.234567 times the power, so the digits after the first are not all alike and a
        // cut in the wrong place shows in the text.
        values.push_back(power * 1234567 / 1000000 + 89);
    }
    for (unsigned long millions = 0; millions <= 10; ++millions) {
        const BigInteger scale = Pow10(6 * millions);
        // After as many cuts as the loop counts, this amount is exactly 10^12 and stops there; the
        // next one, larger by 1, is 10^12 + 1 at that point and is cut once more.
        values.push_back((Pow10(12) + 1) * scale - 1);
        values.push_back((Pow10(12) + 1) * scale);
        values.push_back(Pow10(12) * scale + scale - 1);
    }
    for (const BigInteger& value : values) {
        EXPECT_EQ(GameDataUtils::getUnitOnePointString(value), ExpectedText(value)) << "value " << value.get_str();
    }
}

// The amount is first brought to thousands, then cut to the wanted number of groups, and the
// number of groups left out is the index of the word. 1234567890 is 1,234,567 thousands; with two
// groups kept, one is left out, which gives 1,234 and word 1, M. When nothing is left out there is
// no word, and amounts under 1000 give 0.
TEST_F(MoneyTextTest, GroupedThousandsWithUnitPastNeededGroups) {
    struct Case {
        const char* value;
        int need;
        const char* text;
    };
    const Case cases[] = {
        {"0", 2, "0"},
        {"999", 2, "0"},
        {"1234", 2, "1"},
        {"1234567", 2, "1,234"},
        {"1234567890", 2, "1,234M"},
        {"123456789012", 2, "123,456M"},
        {"123456789012", 1, "123B"},
        {"123456789012", 3, "123,456,789"},
        {"1234567890123456", 2, "1,234T"},
        {"1234567890123456", 3, "1,234,567B"},
        {"-1234567890", 2, "-1,234M"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameDataUtils::getUnitSpaceString(Parse(c.value), c.need), c.text)
            << "value " << c.value << " need " << c.need;
    }
}

TEST_F(MoneyTextTest, GroupedThousandsInExponentFormWhenBeyondTable) {
    GameDataUtils::companyUnitLst = {"K", "M"};
    // Two groups to drop, but only words 0 and 1 exist.
    EXPECT_EQ(GameDataUtils::getUnitSpaceString(Parse("1234567890123456"), 1), "1.23e15");
    // 1,234,567 thousands with one group kept would need word 2, which is not in this table. The
    // next amount is 1,234 thousands, leaves out one group and still finds word 1, M.
    EXPECT_EQ(GameDataUtils::getUnitSpaceString(Parse("1234567890"), 1), "1.23e9");
    EXPECT_EQ(GameDataUtils::getUnitSpaceString(Parse("1234567"), 1), "1M");
}

// The exponent form by its definition: the first digit, the next two (cut), the power of ten.
std::string ExponentForm(const BigInteger& magnitude) {
    // Takes a size without sign, since a minus would be counted as a digit.
    std::string digits = magnitude.get_str();
    // Read before the resize, which changes the length: it cuts long numbers to three digits and
    // pads short ones, so 7 becomes 700 and then 7.00e0.
    const std::size_t exponent = digits.size() - 1;
    digits.resize(3, '0');
    return digits.substr(0, 1) + "." + digits.substr(1) + "e" + std::to_string(exponent);
}

TEST_F(MoneyTextTest, PastTheLastUnitWordAmountsShowInExponentForm) {
    // The unit table of the fixture ends with "ac", 10^21.
    const MoneyTextCase cases[] = {
        {"999999999999999999999999", "999.99ac"},   {"1000000000000000000000000", "1.00e24"},
        {"1239999999999999999999999", "1.23e24"},   {"99999999999999999999999999", "9.99e25"},
        {"-1000000000000000000000000", "-1.00e24"},
    };
    for (const MoneyTextCase& c : cases) {
        EXPECT_EQ(GameDataUtils::getUnitOnePointString(Parse(c.value)), c.text) << "value " << c.value;
    }
    // Far beyond 64-bit and floating-point range, so the exponent has to come from the digit count
    // of the big integer itself.
    EXPECT_EQ(GameDataUtils::getUnitOnePointString(Pow10(100000)), "1.00e100000");
    EXPECT_EQ(GameDataUtils::getUnitOnePointString(Pow10(5000)), "1.00e5000");
    EXPECT_EQ(GameDataUtils::getUnitSpaceString(Pow10(100000), 2), "1.00e100000");
    EXPECT_EQ(GameDataUtils::getUnitSpaceString(-Pow10(5000), 3), "-1.00e5000");
    // Around every digit count, where the decimal digit estimate may be one too high.
    for (unsigned long digits = 25; digits <= 80; ++digits) {
        // The word ac reaches up to just below 10^24. The loop starts at 25 because 10^25 - 1, its
        // smallest amount, is already past that.
        const std::vector<BigInteger> values = {Pow10(digits) - 1, Pow10(digits),
                                                Pow10(digits) * 1234567 / 1000000 + 89};
        for (const BigInteger& value : values) {
            EXPECT_EQ(GameDataUtils::getUnitOnePointString(value), ExponentForm(value)) << value.get_str();
        }
    }
}

// The sign must not change how digits are cut: -1001 gives -1.00K, the text of 1001 with a minus.
// In the grouped form an amount that shows as 0 gets no minus, so -999 gives 0.
TEST_F(MoneyTextTest, NegativeAmountsAreTheTextOfTheirSizeWithAMinus) {
    const MoneyTextCase cases[] = {
        {"-7", "-7K"},           {"-999", "-999K"},      {"-1001", "-1.00K"},
        {"-999999", "-999.99K"}, {"-1234567", "-1.23M"}, {"-1000000000000000", "-1aa"},
    };
    for (const MoneyTextCase& c : cases) {
        EXPECT_EQ(GameDataUtils::getUnitOnePointString(Parse(c.value)), c.text) << "value " << c.value;
    }
    const struct {
        const char* value;
        int need;
        const char* text;
    } grouped[] = {
        {"-999", 2, "0"},
        {"-1234", 2, "-1"},
        {"-123456789", 2, "-123,456"},
        {"-123456789012", 1, "-123B"},
    };
    for (const auto& c : grouped) {
        EXPECT_EQ(GameDataUtils::getUnitSpaceString(Parse(c.value), c.need), c.text)
            << "value " << c.value << " need " << c.need;
    }
}

// The grouped text by its definition, from every digit of the amount in thousands.
std::string GroupedFromAllDigits(const BigInteger& value, int keptGroups) {
    // Works on the size and puts the minus back afterwards, except before a plain 0.
    if (value < 0) {
        const std::string text = GroupedFromAllDigits(-value, keptGroups);
        return text == "0" ? text : "-" + text;
    }
    const std::string digits = BigInteger(value / 1000).get_str();
    // Rounds up to whole groups of three: 7 digits make 3 groups, 6 make 2.
    const long long groups = (static_cast<long long>(digits.size()) + 2) / 3;
    // Signed on purpose, since it goes negative when more groups are allowed than the amount has;
    // nothing is left out then.
    const long long dropped = groups - keptGroups;
    const auto& words = GameDataUtils::companyUnitLst;
    // The word with this index has to exist. If it does not, the exponent form is made from the
    // full amount and not from the thousands.
    if (dropped >= 1 && dropped >= static_cast<long long>(words.size())) return ExponentForm(value);
    const std::size_t kept = digits.size() - static_cast<std::size_t>(dropped >= 1 ? 3 * dropped : 0);
    std::string text;
    for (std::size_t i = 0; i < kept; ++i) {
        // Puts a comma where the digits still to come fill whole groups. With 4 digits kept of
        // 1234567, that holds at i = 1, where 3 are left, and gives 1,234.
        if (i > 0 && (kept - i) % 3 == 0) text.push_back(',');
        text.push_back(digits[i]);
    }
    // The index starts at 1 here, so word 0 never appears in the grouped text.
    if (dropped >= 1) text += words[static_cast<std::size_t>(dropped)];
    return text;
}

// Amounts around every digit count up to `maxDigits`, where the decimal digit estimate may
// be one too high, with their negatives and zero.
std::vector<BigInteger> AmountsUpTo(unsigned long maxDigits) {
    // Besides zero, each digit count adds four amounts and their negatives.
    std::vector<BigInteger> values = {0};
    for (unsigned long digits = 1; digits <= maxDigits; ++digits) {
        const BigInteger power = Pow10(digits);
        for (const BigInteger& value :
             std::vector<BigInteger>{power - 1, power, power + 1, power * 1234567 / 1000000 + 89}) {
            values.push_back(value);
            values.push_back(-value);
        }
    }
    return values;
}

TEST_F(MoneyTextTest, GroupedTextMatchesTheTextFromAllDigits) {
    for (const BigInteger& value : AmountsUpTo(40)) {
        // 1000 groups are more than these amounts have, so nothing is left out, while 1 leaves out
        // the most and passes the end of the seven words soonest.
        for (const int groups : {1, 2, 3, 4, 5, 8, 13, 1000}) {
            EXPECT_EQ(GameDataUtils::getUnitSpaceString(value, groups), GroupedFromAllDigits(value, groups))
                << "value " << value.get_str() << " groups " << groups;
        }
    }
}

TEST_F(HugeMoneyTextTest, GroupedTextOfLongAmountsMatchesTheTextFromAllDigits) {
    // The 400 words end at 1,203 digits; past them the exponent form.
    std::vector<BigInteger> values = AmountsUpTo(60);
    for (const unsigned long digits :
         {999UL, 1000UL, 1001UL, 1195UL, 1200UL, 1201UL, 1202UL, 1203UL, 1204UL, 1205UL, 1210UL, 3000UL, 5001UL}) {
        for (const BigInteger& value :
             std::vector<BigInteger>{Pow10(digits) - 1, Pow10(digits), Pow10(digits) * 987654 / 1000000 + 3}) {
            values.push_back(value);
            values.push_back(-value);
        }
    }
    for (const BigInteger& value : values) {
        // With one group kept, 1203 digits are 400 groups of thousands and use word 399, the last;
        // 1204 digits need word 400 and take the exponent form. Keeping 1200 groups shows even
        // 10^3000 whole, as its thousands have 2998 digits, or 1000 groups.
        for (const int groups : {1, 2, 3, 7, 400, 1200}) {
            EXPECT_EQ(GameDataUtils::getUnitSpaceString(value, groups), GroupedFromAllDigits(value, groups))
                << "value " << value.get_str() << " groups " << groups;
        }
    }
}

TEST_F(HugeMoneyTextTest, LeadingDigitsOfLongAmountsMatchTheirWholeText) {
    // Long cuts are worked out from bounds of the power of ten; near a whole quotient
    // (round amounts, runs of nines) the exact power decides.
    std::vector<BigInteger> values;
    // Starts at 1204 so that the smallest amounts below, such as a seventh of the power, still
    // have 1204 digits, one more than the last word covers, and ExponentForm is the right answer
    // for all of them.
    for (const unsigned long digits : {1204UL, 1999UL, 2000UL, 2001UL, 4096UL, 9999UL, 10000UL}) {
        const BigInteger power = Pow10(digits);
        values.push_back(power - 1);
        values.push_back(power);
        values.push_back(power + 1);
        values.push_back(power / 7);
        values.push_back(power * 3 / 7 + 12345);
        // Forty nines followed by zeros: very close to the next power of ten, yet the text must
        // stay at 9.99.
        values.push_back(power - Pow10(digits - 40));
        // One below 1234 followed by zeros, so the leading digits are 1233 and then nines; an
        // estimate slightly too high would turn them into 1234.
        values.push_back(power * 1234 / 10000 - 1);
    }
    for (const BigInteger& value : values) {
        EXPECT_EQ(GameDataUtils::getUnitOnePointString(value), ExponentForm(value)) << "value " << value.get_str();
        EXPECT_EQ(GameDataUtils::getUnitOnePointString(-value), "-" + ExponentForm(value));
        for (const int groups : {1, 2, 5, 400}) {
            EXPECT_EQ(GameDataUtils::getUnitSpaceString(value, groups), GroupedFromAllDigits(value, groups))
                << "value " << value.get_str() << " groups " << groups;
        }
    }
}

TEST_F(HugeMoneyTextTest, ShorteningOfLongAmountsMatchesDivisionByAMillionAtATime) {
    // Ends at 1202 because 10^1202 has 1203 digits and takes the last word, u399. ExpectedText
    // only counts words up and does not know where the table ends, so it could not predict the
    // exponent form.
    for (const unsigned long digits : {1010UL, 1100UL, 1150UL, 1200UL, 1202UL}) {
        const BigInteger power = Pow10(digits);
        // The last amount is thirteen nines followed by zeros, which puts a run of nines right
        // where the cutting by millions ends.
        for (const BigInteger& value : std::vector<BigInteger>{power - 1, power, power + 1, power / 7,
                                                               power * 3 / 7 + 12345, power - Pow10(digits - 13)}) {
            EXPECT_EQ(GameDataUtils::getUnitOnePointString(value), ExpectedText(value)) << "value " << value.get_str();
        }
    }
}

}  // namespace

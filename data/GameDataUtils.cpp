#include "data/GameDataUtils.h"

#include <gmp.h>

#include <bit>
#include <cassert>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

#include "data/Economy.h"
#include "data/EconomySettings.h"
#include "data/SettingName.h"
#include "engine/Log.h"

namespace {

constexpr std::uint64_t kShortenAbove = 1000000000000ULL;  // 10^12
constexpr std::uint64_t kMillion = 1000000ULL;
constexpr int kHighestLevel = 49999;
const std::string kIncomeRatioSetting(SettingName::IncomeRatio);

// Decimal text of n into `out`, reusing its storage.
void WriteDecimal(const BigInteger& n, std::string& out) {
    if (mpz_fits_slong_p(n.get_mpz_t())) {
        char digits[24];
        const auto written = std::to_chars(digits, digits + sizeof digits, mpz_get_si(n.get_mpz_t()));
        out.assign(digits, written.ptr);
        return;
    }
    out.resize(mpz_sizeinbase(n.get_mpz_t(), 10) + 2);
    mpz_get_str(out.data(), 10, n.get_mpz_t());
    out.resize(std::strlen(out.c_str()));
}

void WriteDecimal(std::uint64_t n, std::string& out) {
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, n);
    out.assign(digits, written.ptr);
}

// "1234" -> "1.234", then cut trailing zeros of the decimals and a bare ".".
void InsertPointAndTrim(std::string& text) {
    text.insert(text.size() - 3, 1, '.');
    for (int i = 0; i < 3; ++i) {
        if (text.back() == '0') text.pop_back();
    }
    if (text.back() == '.') text.pop_back();
}

// Exactly two decimals once a "." survived: extra ones are cut, not rounded.
void KeepTwoDecimals(std::string& text) {
    const std::size_t point = text.find('.', 1);
    if (point == std::string::npos) return;
    const std::size_t decimals = text.size() - point - 1;
    if (decimals > 2) {
        text.resize(point + 3);
    } else if (decimals == 1) {
        text.push_back('0');
    }
}

// 5^exponent lies between low x 2^shift and high x 2^shift. Both are kept to about
// `bits` bits: every squaring and multiplication is cut, `low` rounded down, `high` up.
struct PowerOfFiveBounds {
    mpz_class low = 1;
    mpz_class high = 1;
    mp_bitcnt_t shift = 0;
};

void CutToBits(PowerOfFiveBounds& bounds, std::size_t bits) {
    const std::size_t size = mpz_sizeinbase(bounds.low.get_mpz_t(), 2);
    if (size <= bits) return;
    const mp_bitcnt_t dropped = size - bits;
    mpz_fdiv_q_2exp(bounds.low.get_mpz_t(), bounds.low.get_mpz_t(), dropped);
    mpz_cdiv_q_2exp(bounds.high.get_mpz_t(), bounds.high.get_mpz_t(), dropped);
    bounds.shift += dropped;
}

PowerOfFiveBounds BoundsOfPowerOfFive(std::size_t exponent, std::size_t bits) {
    PowerOfFiveBounds bounds;
    for (int bit = std::bit_width(exponent) - 1; bit >= 0; --bit) {
        bounds.low *= bounds.low;
        bounds.high *= bounds.high;
        bounds.shift *= 2;
        if ((exponent >> bit & 1U) != 0) {
            bounds.low *= 5;
            bounds.high *= 5;
        }
        CutToBits(bounds, bits);
    }
    return bounds;
}

// Below this many cut digits the exact power of ten is cheap enough to divide by.
constexpr std::size_t kBoundedDivisionFrom = 1000;

// magnitude / 10^exponent, truncated, for a quotient of at most `quotientDigits` digits.
// A long cut first tries bounds of the power, which need only a few products of short
// numbers: 10^e = 5^e x 2^e, and truncating by 2^e and then by 5^e truncates by 10^e.
// When the quotients by both bounds agree, that is the quotient; else the exact power decides.
BigInteger DividedByPowerOfTen(const BigInteger& magnitude, std::size_t exponent, std::size_t quotientDigits) {
    if (exponent >= kBoundedDivisionFrom) {
        // A digit takes 3.33 bits; 64 more make bounds that disagree rare.
        const PowerOfFiveBounds five = BoundsOfPowerOfFive(exponent, 4 * quotientDigits + 64);
        BigInteger shifted;
        mpz_fdiv_q_2exp(shifted.get_mpz_t(), magnitude.get_mpz_t(), exponent + five.shift);
        BigInteger atLeast;
        BigInteger atMost;
        mpz_fdiv_q(atLeast.get_mpz_t(), shifted.get_mpz_t(), five.high.get_mpz_t());
        mpz_fdiv_q(atMost.get_mpz_t(), shifted.get_mpz_t(), five.low.get_mpz_t());
        if (atLeast == atMost) return atLeast;
    }
    BigInteger divisor;
    mpz_ui_pow_ui(divisor.get_mpz_t(), 10, exponent);
    BigInteger quotient;
    mpz_tdiv_q(quotient.get_mpz_t(), magnitude.get_mpz_t(), divisor.get_mpz_t());
    return quotient;
}

// Brings an amount above 10^12 back to at most 10^12 by dividing by a million at
// a time, two unit steps per division. The many divisions are done as one
// division by the right power of a million, then at most one more on a value
// that fits in 64 bits; the quotient is the same because truncating twice
// equals truncating once by the product.
std::uint64_t ShortenByMillions(const BigInteger& n, int& unitSteps) {
    // The digit count may be one too high, so aim one digit lower: the quotient
    // keeps at most 14 digits and is never divided further than the loop would.
    const std::size_t digitsAtMost = mpz_sizeinbase(n.get_mpz_t(), 10);
    const std::size_t divisions = digitsAtMost > 14 ? (digitsAtMost - 14 + 5) / 6 : 0;
    std::uint64_t shortened = 0;
    if (divisions == 0) {
        shortened = mpz_get_ui(n.get_mpz_t());
    } else {
        shortened = mpz_get_ui(DividedByPowerOfTen(n, 6 * divisions, 14).get_mpz_t());
    }
    unitSteps = static_cast<int>(2 * divisions);
    while (shortened > kShortenAbove) {
        shortened /= kMillion;
        unitSteps += 2;
    }
    return shortened;
}

// The leading digits of `magnitude` (above 0) into `out`: at least `wanted` of them, all
// when it has no more or fits in a machine word, written out without converting the rest. Returns how many digits
// were cut off the end, so the digit count is that plus out.size().
std::size_t WriteLeadingDigits(const BigInteger& magnitude, std::size_t wanted, std::string& out) {
    // The digit count may be one too high; dividing by 10^(count - wanted - 1) keeps
    // wanted or wanted + 1 digits.
    const std::size_t digitsAtMost = mpz_sizeinbase(magnitude.get_mpz_t(), 10);
    const std::size_t cutDigits = digitsAtMost > wanted + 1 ? digitsAtMost - wanted - 1 : 0;
    // An amount of one machine word is written whole: that is quicker than any division.
    if (cutDigits == 0 || mpz_fits_slong_p(magnitude.get_mpz_t()) != 0) {
        WriteDecimal(magnitude, out);
        return 0;
    }
    WriteDecimal(DividedByPowerOfTen(magnitude, cutDigits, wanted + 1), out);
    return cutDigits;
}

// The money text of an amount past the last unit word from its leading digits (at
// least three, or all of them) and the count of digits cut after them: the first
// digit, the next two cut (not rounded) like every money text, and the power of ten,
// so that 10^100000 is "1.00e100000" and 1234567890123456 is "1.23e15".
std::string ExponentText(std::string leadingDigits, std::size_t cutDigits) {
    const std::size_t exponent = cutDigits + leadingDigits.size() - 1;
    leadingDigits.resize(3, '0');
    return leadingDigits.substr(0, 1) + "." + leadingDigits.substr(1) + "e" + std::to_string(exponent);
}

// The exponent form of `magnitude` (above 0); only its leading digits are written out,
// however long the amount.
std::string ExponentText(const BigInteger& magnitude) {
    std::string digits;
    const std::size_t cutDigits = WriteLeadingDigits(magnitude, 3, digits);
    return ExponentText(std::move(digits), cutDigits);
}

// Inserts `separators` commas, one before every group of three characters
// counted from the end, in one pass from the back.
void InsertGroupSeparators(std::string& text, std::size_t separators) {
    assert(text.size() > 3 * separators && "more separators than digit groups");
    std::size_t from = text.size();
    text.resize(text.size() + separators);
    std::size_t to = text.size();
    for (std::size_t placed = 0; placed < separators; ++placed) {
        for (int i = 0; i < 3; ++i) text[--to] = text[--from];
        text[--to] = ',';
    }
}

// Whether `key` is the name of one of the first `booths` booths: the decimal
// text of an index, so "01" or "+1" never is.
bool IsBoothName(const std::string& key, int booths) {
    if (key.empty() || key.size() > 10 || (key.size() > 1 && key.front() == '0')) return false;
    long long index = 0;
    for (const char c : key) {
        if (c < '0' || c > '9') return false;
        index = index * 10 + (c - '0');
    }
    return index < booths;
}

// The level-cost table value under `key`, or none (logged) when the row lacks it.
const BigInteger* LevelValue(const ProductionMathfNew& row, int key) {
    const auto found = row.MathfNub.find(key);
    if (found == row.MathfNub.end()) {
        engine::Log::Error("level-cost table: row " + std::to_string(row.ProductionID) + " has no value for level " +
                           std::to_string(key));
        return nullptr;
    }
    return &found->second;
}

// The factor of the thousands of a level. Thousands beyond the table's keys
// are built from the 10000 value and repeated 1000 values.
bool ThousandsFactor(const ProductionMathfNew& row, int thousands, BigInteger& factor) {
    if (const auto direct = row.MathfNub.find(thousands * 1000); direct != row.MathfNub.end()) {
        factor = direct->second;
        return true;
    }
    const BigInteger* tenThousand = LevelValue(row, 10000);
    const BigInteger* thousand = LevelValue(row, 1000);
    if (tenThousand == nullptr || thousand == nullptr) return false;
    BigInteger x = *tenThousand / GameDataUtils::TPow;
    for (int i = 0; i < thousands - 10; ++i) {
        x *= *thousand;
        if (i > 0) x /= GameDataUtils::TPow;
    }
    factor = x;
    return true;
}

}  // namespace

std::string GameDataUtils::getUnitOnePointString(const BigInteger& bigNum) {
    if (bigNum == 0) return "0";
    if (bigNum < 0) return "-" + getUnitOnePointString(-bigNum);

    int unitSteps = 0;
    if (bigNum > static_cast<unsigned long>(kShortenAbove)) {
        WriteDecimal(ShortenByMillions(bigNum, unitSteps), str);
    } else {
        WriteDecimal(bigNum, str);
    }

    const std::size_t length = str.size();
    const std::size_t rest = length % 3;
    long long groups = static_cast<long long>((length - rest) / 3);
    if (length > 6) {
        str.resize(rest != 0 ? rest + 3 : 6);
        groups -= rest != 0 ? 1 : 2;
        InsertPointAndTrim(str);
    } else {
        if (length > 3) InsertPointAndTrim(str);
        groups -= 2;
    }

    const long long unit = groups > 0 ? unitSteps + groups : unitSteps;
    if (unit >= static_cast<long long>(companyUnitLst.size())) {
        engine::Log::Warning(">>>>>>>>>>>>>>>out range max unit!!!!!!!!!!!!");
        return ExponentText(bigNum);
    }
    KeepTwoDecimals(str);
    const std::string& word = companyUnitLst[static_cast<std::size_t>(unit)];
    std::string text;
    text.reserve(str.size() + word.size());
    text.append(str).append(word);
    return text;
}

std::string GameDataUtils::getUnitSpaceString(const BigInteger& bigNum, int needUnitNum) {
    assert(needUnitNum >= 1 && "getUnitSpaceString keeps at least one digit group");
    if (bigNum < 0) {
        std::string text = getUnitSpaceString(-bigNum, needUnitNum);
        return text == "0" ? text : "-" + text;
    }
    if (bigNum < intshift) return "0";
    // Only the digits of the groups that are kept are written out: the amount in
    // thousands has three digits fewer than the amount, and its leading digits are the amount's.
    const bool shortens = needUnitNum >= 1;
    const std::size_t keptDigitsAtMost = shortens ? 3 * static_cast<std::size_t>(needUnitNum) : SIZE_MAX - 1;
    const std::size_t cutDigits = WriteLeadingDigits(bigNum, keptDigitsAtMost, tmpStr);
    const long long length = static_cast<long long>(cutDigits + tmpStr.size()) - 3;
    const long long groups = (length + 2) / 3;
    const long long dropped = groups - needUnitNum;
    if (shortens && dropped >= 1 && dropped >= static_cast<long long>(companyUnitLst.size())) {
        return ExponentText(tmpStr, cutDigits);
    }
    if (shortens && dropped >= 1) {
        tmpStr.resize(static_cast<std::size_t>(length - 3 * dropped));
        if (needUnitNum > 1) InsertGroupSeparators(tmpStr, static_cast<std::size_t>(needUnitNum - 1));
        return tmpStr + companyUnitLst[static_cast<std::size_t>(dropped)];
    }
    tmpStr.resize(static_cast<std::size_t>(length));
    if (length > 3) InsertGroupSeparators(tmpStr, static_cast<std::size_t>(groups - 1));
    return tmpStr;
}

BigInteger GameDataUtils::getBigInteger(int num, int unitNum) {
    assert(unitNum >= 0 && "getBigInteger takes a non-negative thousands exponent");
    BigInteger power;
    mpz_pow_ui(power.get_mpz_t(), T.get_mpz_t(), 3UL * static_cast<unsigned long>(unitNum < 0 ? 0 : unitNum));
    return BigInteger(num) * power;
}

BigInteger GameDataUtils::GetBigIntegerInString(std::string_view strInt) {
    BigInteger value = 0;
    if (!TryParseBigInteger(strInt, value)) return 0;
    return value;
}

bool GameDataUtils::TryParseBigInteger(std::string_view text, BigInteger& out) {
    const std::string_view digits = !text.empty() && text.front() == '-' ? text.substr(1) : text;
    if (digits.empty()) return false;
    for (const char c : digits) {
        if (c < '0' || c > '9') return false;
    }
    return out.set_str(std::string(text), 10) == 0;
}

int GameDataUtils::getBigIntegerIndex(const BigInteger& bigNum) {
    const std::string text = bigNum.get_str();
    return text.size() >= 9 ? static_cast<int>(text.size()) - 8 : 0;
}

BigInteger GameDataUtils::MultiplyBigInteger(const BigInteger& a, const BigInteger& b) { return a * b / intshift; }

BigInteger GameDataUtils::MultiplyBigInteger_W(const BigInteger& a, const BigInteger& b) { return a * b / intshift_W; }

BigInteger GameDataUtils::MultiplyBigInteger_WW(const BigInteger& a, const BigInteger& b) {
    return a * b / intshift_WW;
}

BigInteger GameDataUtils::Sqrt(const BigInteger& n) {
    if (n == 0) return 0;
    if (n < 0) throw std::domain_error("NaN");
    // ceil(log2 n): the bit length, one less for an exact power of two.
    const std::size_t bits = mpz_sizeinbase(n.get_mpz_t(), 2);
    const std::size_t log2Ceiling = mpz_scan1(n.get_mpz_t(), 0) == bits - 1 ? bits - 1 : bits;
    BigInteger x = 1;
    x <<= static_cast<mp_bitcnt_t>(log2Ceiling / 2);
    while (!isSqrt(n, x)) x = (x + n / x) / 2;
    return x;
}

bool GameDataUtils::isSqrt(const BigInteger& n, const BigInteger& root) {
    const BigInteger next = root + 1;
    return root * root <= n && n < next * next;
}

int GameDataUtils::currentLevel() {
    int level = 0;
    const char* first = _currentlevel.data();
    const char* last = first + _currentlevel.size();
    const auto parsed = std::from_chars(first, last, level);
    if (parsed.ec != std::errc() || parsed.ptr != last) {
        engine::Log::Error("currentLevel: \"" + _currentlevel + "\" is not a whole number");
        return 0;
    }
    return level;
}

void GameDataUtils::setCurrentLevel(int level) { _currentlevel = std::to_string(level); }

std::string GameDataUtils::GetUnitLanguageStr(const std::string& key) {
    const auto found = _languageInfor.UnitStr.find(key);
    if (found != _languageInfor.UnitStr.end()) return found->second;
    engine::Log::Error("key 没有找到  ------------------------- " + key);
    return key;
}

std::string GameDataUtils::UpdateMoneyEarnBySecond() {
    // Only the gifts under the names of existing booths, "0" to booths - 1, earn.
    BigInteger priceSum = 0;
    for (const auto& [boothKey, gift] : planeAndAwardDic) {
        if (IsBoothName(boothKey, currentBoothValue)) priceSum += gift.price;
    }

    float ratio = 0.0f;
    if (const std::optional<float> configured = EconomySettings::ReadFloat(kIncomeRatioSetting); configured) {
        ratio = *configured;
    } else {
        engine::Log::Error("income per second: setting \"" + kIncomeRatioSetting +
                           "\" is missing or not a number, no income is earned");
    }
    earnMoneyBySecond = Economy::IncomeFor(priceSum, ratio, giftBuffPercentage);
    return getUnitOnePointString(earnMoneyBySecond);
}

BigInteger GameDataUtils::BigIntegerPowMutil(int level, int productionID) {
    if (productionID < 0 || static_cast<std::size_t>(productionID) >= m_ProductionMathfNew.size()) {
        engine::Log::Error("level-cost table: no row " + std::to_string(productionID) + " (" +
                           std::to_string(m_ProductionMathfNew.size()) + " rows loaded)");
        return 0;
    }
    const ProductionMathfNew& row = m_ProductionMathfNew[static_cast<std::size_t>(productionID)];
    if (level < 1) level = 1;
    if (level > kHighestLevel) level = kHighestLevel;

    const int thousands = level / 1000;
    const int digits[3] = {level / 100 % 10, level / 10 % 10, level % 10};
    const int placeValues[3] = {100, 10, 1};

    BigInteger product = 1;
    int factors = 0;
    if (thousands > 0) {
        BigInteger factor;
        if (!ThousandsFactor(row, thousands, factor)) return 0;
        product *= factor;
        ++factors;
    }
    for (int place = 0; place < 3; ++place) {
        if (digits[place] == 0) continue;
        const BigInteger* factor = LevelValue(row, digits[place] * placeValues[place]);
        if (factor == nullptr) return 0;
        product *= *factor;
        ++factors;
    }
    if (factors <= 1) return product;
    BigInteger divisor;
    mpz_pow_ui(divisor.get_mpz_t(), TPow.get_mpz_t(), static_cast<unsigned long>(factors - 1));
    return product / divisor;
}

BigInteger GameDataUtils::SplitLevelGetCost(int level, int productionID) {
    return BigIntegerPowMutil(level, productionID);
}

BigInteger GameDataUtils::SplitLevelGetCost(const BigInteger& baseNum, int powindex) {
    assert(powindex >= 0 && "SplitLevelGetCost raises to a non-negative power");
    if (powindex < 0) return 0;
    BigInteger power;
    mpz_pow_ui(power.get_mpz_t(), baseNum.get_mpz_t(), static_cast<unsigned long>(powindex));
    return power;
}

void GameDataUtils::ResetToFirstUse() {
    str.clear();
    tmpStr.clear();

    _awardModelJsonDataList.clear();
    _awardGiftUserData.clear();
    _spliteModelJson.clear();
    otherConfigDic.clear();
    EncourageDic.clear();
    _vibratorList.clear();
    statisticsDatas.clear();
    companyUnitLst.clear();
    _languageInfor = LanguageInfor{};
    _GiftData.clear();
    m_ProductionMathfNew.clear();
    _cubePositionJsonDic.clear();
    _cubeMeshDic.clear();
    _spliteModelMaterials.clear();

    CurrentMoney = 0;
    CurrentExperence = 0;
    _currentlevel = std::string("0");  // not assigned from the literal: GCC 12 warns falsely (-Wrestrict)
    earnMoneyBySecond = 0;
    giftLevel = 1;
    giftBuffPercentage = 0;
    currentGiftUpCost = 0;
    boothLevel = 1;
    currentBoothValue = 0;
    currentBoothUpCost = 0;
    upgradeCount = 0;
    isInNewPlayerGuide = false;
    newPlayerIndex = 0;
    newPlayerGuideDic.Clear();
    previousDayCuttedModelCount = 0;
    isHasGuidedScore = false;
    isGuidedScoreClose = 0;
    planeAndAwardDic.Clear();
    giftAlbum.Clear();
    timeD_value = 0;

    CurrentLanguage = "EN";
}

#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/AwardGiftJsonData.h"
#include "data/AwardModelJsonData.h"
#include "data/BigInteger.h"
#include "data/CubePositionJsonArray.h"
#include "data/EncourageText.h"
#include "data/GiftAlbum.h"
#include "data/GiftInfo.h"
#include "data/GuideStep.h"
#include "data/LanguageInfor.h"
#include "data/OrderedDictionary.h"
#include "data/OtherConfig.h"
#include "data/ProductionMathfNew.h"
#include "data/SpliteModelJson.h"
#include "data/StatisticsData.h"
#include "data/VibratorConfig.h"

namespace engine {
class Material;  // held by shared_ptr only: engine/Material.h where they are used
class Mesh;
}  // namespace engine

// The game's static data: the configuration collections, the player state,
// the big-number helpers and the economy formulas. Main thread only; the two
// text operations share the working texts `str` and `tmpStr`.
class GameDataUtils {
public:
    // ---- Big-number constants ----
    static inline const BigInteger T = 10;
    static inline const BigInteger intshift = 1000;
    static inline const BigInteger intshift_W = 1000000;
    static inline const BigInteger intshift_WW = 1000000000;
    static inline const BigInteger TPow = 1000000;

    static inline std::string str;
    static inline std::string tmpStr;

    // ---- Big-number helpers ----
    // The money text: a short number with at most two cut (not rounded) decimals and a unit word.
    // Past the last unit word it is the exponent form "1.00e100000" (two cut decimals, the power
    // of ten); a negative amount is the text of its size after a "-".
    [[nodiscard]] static std::string getUnitOnePointString(const BigInteger& bigNum);
    // The amount in thousands with "," separators, shortened with a unit word past `needUnitNum` groups;
    // the exponent form when that word is past the table, and a "-" before a negative amount.
    [[nodiscard]] static std::string getUnitSpaceString(const BigInteger& bigNum, int needUnitNum);
    // num x 1000^unitNum.
    [[nodiscard]] static BigInteger getBigInteger(int num, int unitNum);
    // Parses decimal text; malformed text gives 0 (check with TryParseBigInteger first where it matters).
    [[nodiscard]] static BigInteger GetBigIntegerInString(std::string_view strInt);
    // Strict parse: an optional "-" and at least one digit, nothing else.
    [[nodiscard]] static bool TryParseBigInteger(std::string_view text, BigInteger& out);
    [[nodiscard]] static int getBigIntegerIndex(const BigInteger& bigNum);
    [[nodiscard]] static BigInteger MultiplyBigInteger(const BigInteger& a, const BigInteger& b);
    [[nodiscard]] static BigInteger MultiplyBigInteger_W(const BigInteger& a, const BigInteger& b);
    [[nodiscard]] static BigInteger MultiplyBigInteger_WW(const BigInteger& a, const BigInteger& b);
    // Integer square root; throws std::domain_error("NaN") for a negative value.
    [[nodiscard]] static BigInteger Sqrt(const BigInteger& n);
    [[nodiscard]] static bool isSqrt(const BigInteger& n, const BigInteger& root);

    // ---- Configuration collections ----
    static inline std::vector<AwardModelJsonData> _awardModelJsonDataList;
    static inline std::vector<AwardGiftJsonData> _awardGiftUserData;
    static inline std::vector<SpliteModelJson> _spliteModelJson;
    static inline std::map<std::string, OtherConfig> otherConfigDic;
    static inline std::map<std::string, EncourageText> EncourageDic;
    static inline std::vector<VibratorConfig> _vibratorList;
    static inline std::map<std::string, StatisticsData> statisticsDatas;
    static inline std::vector<std::string> companyUnitLst;
    static inline LanguageInfor _languageInfor;
    static inline std::map<std::string, GiftInfo> _GiftData;
    static inline std::vector<ProductionMathfNew> m_ProductionMathfNew;

    // ---- Model assets (loaded by DBManager) ----
    // Layout number -> voxel layout; every model uses layout 0.
    static inline std::map<int, CubePositionJsonArray> _cubePositionJsonDic;
    // Layout number -> meshID -> mesh; a meshID whose resource is missing maps to none.
    static inline std::map<int, std::map<int, std::shared_ptr<const engine::Mesh>>> _cubeMeshDic;
    // Model index (row of _spliteModelJson) -> material; none when the resource is missing.
    static inline std::map<int, std::shared_ptr<const engine::Material>> _spliteModelMaterials;

    // ---- Player state ----
    static inline BigInteger CurrentMoney = 0;
    static inline BigInteger CurrentExperence = 0;
    static inline std::string _currentlevel = "0";
    static inline BigInteger earnMoneyBySecond = 0;
    static inline int giftLevel = 1;
    static inline int giftBuffPercentage = 0;
    static inline BigInteger currentGiftUpCost = 0;
    static inline int boothLevel = 1;
    static inline int currentBoothValue = 0;
    static inline BigInteger currentBoothUpCost = 0;
    static inline int upgradeCount = 0;
    static inline bool isInNewPlayerGuide = false;  // a first run sets it
    static inline int newPlayerIndex = 0;
    static inline OrderedDictionary<std::string, bool> newPlayerGuideDic;
    static inline int previousDayCuttedModelCount = 0;
    static inline bool isHasGuidedScore = false;
    static inline int isGuidedScoreClose = 0;
    static inline OrderedDictionary<std::string, AwardGiftJsonData> planeAndAwardDic;
    // The gifts revealed so far, saved under GiftAlbum::kSaveKey.
    static inline GiftAlbum giftAlbum;
    static inline std::int64_t timeD_value = 0;

    // The guide steps in order (GuideStep::All).
    static inline const std::array<std::string, GuideStep::All.size()> newPlayerIndexStr = [] {
        std::array<std::string, GuideStep::All.size()> names;
        for (std::size_t i = 0; i < names.size(); ++i) names[i] = GuideStep::All[i];
        return names;
    }();

    // currentLevel is kept as text and read by parsing it.
    [[nodiscard]] static int currentLevel();
    static void setCurrentLevel(int level);

    // ---- Language ----
    static inline std::string CurrentLanguage = "EN";
    // The text of `key` in the current language, or the key itself (logged) when missing.
    [[nodiscard]] static std::string GetUnitLanguageStr(const std::string& key);

    // ---- Economy ----
    // Recomputes earnMoneyBySecond from the booth gifts and returns its money text.
    static std::string UpdateMoneyEarnBySecond();
    // Level-cost operation over m_ProductionMathfNew (loaded by DBManager::LoadProductionNewMathf).
    [[nodiscard]] static BigInteger BigIntegerPowMutil(int level, int productionID);
    [[nodiscard]] static BigInteger SplitLevelGetCost(int level, int productionID = 0);
    [[nodiscard]] static BigInteger SplitLevelGetCost(const BigInteger& baseNum, int powindex);

    // Back to the state of first use: empty collections, first-run-free defaults.
    static void ResetToFirstUse();
};

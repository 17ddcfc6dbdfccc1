/*
 * Runs DBManager against the fixture's small content folder and checks what it leaves in the
 * shared GameDataUtils collections. A test usually edits or removes a table or a saved value
 * first, then calls either one load or StartLoading, which runs them together, and reads the
 * result. LogCapture is set up before the call whose messages matter. The later tests cover
 * damaged saves, the choice of language and the tools that write and rebuild the level-cost table.
 */
#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "data/DBManager.h"
#include "data/GameDataUtils.h"
#include "engine/LogCapture.h"

namespace {

using engine::LogLevel;
using J = nlohmann::ordered_json;

// The data folder is declared first, so it is ready before the manager is built and outlives it.
class DBManagerTest : public ::testing::Test {
protected:
    testsupport::GameDataFixture data;
    DBManager manager;
};

TEST_F(DBManagerTest, StartLoadingFillsEveryCollectionFromTheTables) {
    manager.StartLoading();
    EXPECT_EQ(GameDataUtils::_awardGiftUserData.size(), 2u);
    EXPECT_EQ(GameDataUtils::_awardModelJsonDataList.size(), 2u);
    EXPECT_EQ(GameDataUtils::_spliteModelJson.size(), 1u);
    EXPECT_EQ(GameDataUtils::otherConfigDic.size(), 8u);
    EXPECT_EQ(GameDataUtils::EncourageDic.at("2").Text, "太棒了");
    EXPECT_EQ(GameDataUtils::_vibratorList.at(1).Vib_Time, 30);
    EXPECT_EQ(GameDataUtils::statisticsDatas.at("Cut").KeyValue, "cut_done");
    // Compared as a list, so the order of the unit words in the table has to survive the load.
    EXPECT_EQ(GameDataUtils::companyUnitLst, (std::vector<std::string>{"K", "M", "B", "T"}));
    EXPECT_EQ(GameDataUtils::_languageInfor.UnitStr.at("hello"), "hello-EN");
    EXPECT_FLOAT_EQ(GameDataUtils::_GiftData.at("MusicBox").cuttingPos.y, 0.5f);
}

TEST_F(DBManagerTest, FirstRunStartsFromTheSettings) {
    manager.StartLoading();
    EXPECT_EQ(GameDataUtils::CurrentMoney, 0);
    EXPECT_EQ(GameDataUtils::giftLevel, 1);
    EXPECT_EQ(GameDataUtils::boothLevel, 1);
    EXPECT_EQ(GameDataUtils::giftBuffPercentage, 100);
    EXPECT_EQ(GameDataUtils::currentBoothValue, 3);
    EXPECT_EQ(GameDataUtils::currentBoothUpCost, 500);
    EXPECT_EQ(GameDataUtils::currentGiftUpCost, 0);
    EXPECT_TRUE(GameDataUtils::isInNewPlayerGuide);
    ASSERT_EQ(GameDataUtils::newPlayerGuideDic.Count(), 8u);
    // The guide steps must come out in the order of newPlayerIndexStr, so one counter walks along
    // with the dictionary. None may be marked finished on a first run.
    std::size_t i = 0;
    for (const auto& [step, finished] : GameDataUtils::newPlayerGuideDic) {
        EXPECT_EQ(step, GameDataUtils::newPlayerIndexStr[i++]);
        EXPECT_FALSE(finished);
    }
}

TEST_F(DBManagerTest, AwardGiftKindsNeverCarryANameOrPriceFromTheTable) {
    // The row carries "name" and "price" on purpose. The loader has to pass over both and leave
    // the fields at their defaults, while the colour next to them is read.
    testsupport::WriteJson(data.Configs() / "AwardGiftJson.json", J::array({{{"ID", 3},
                                                                             {"Weight", 1},
                                                                             {"Value_Min", 1},
                                                                             {"Value_Max", 2},
                                                                             {"Value_Index", 0},
                                                                             {"Quality", "稀有"},
                                                                             {"Color", "00FF00"},
                                                                             {"name", "X"},
                                                                             {"price", "99"}}}));
    manager.LoadAwardGiftJson();
    ASSERT_EQ(GameDataUtils::_awardGiftUserData.size(), 1u);
    const auto& kind = GameDataUtils::_awardGiftUserData[0];
    EXPECT_EQ(kind.ID, 3);
    EXPECT_EQ(kind.color, "00FF00");
    EXPECT_EQ(kind.name, "");
    EXPECT_EQ(kind.price, 0);
}

// The two tables are joined by position and share no key. TeddyBear is gift 0 and takes the name
// in row 0 of the award models, so reordering just one of the files would swap the names.
TEST_F(DBManagerTest, GiftDisplayNameComesFromTheAwardModelRowAtTheSamePosition) {
    manager.LoadGiftData();
    EXPECT_EQ(GameDataUtils::_GiftData.at("TeddyBear").chinsesName, "泰迪熊");
    EXPECT_EQ(GameDataUtils::_GiftData.at("MusicBox").chinsesName, "音乐盒");
}

TEST_F(DBManagerTest, SettingWrittenAsAJsonNumberReadsAsNoText) {
    testsupport::WriteJson(data.Configs() / "Config.json",
                           J::array({{{"ID", "1"}, {"Name", "基础展位数"}, {"Value", 3}}}));
    manager.LoadConfig();
    // The setting is stored under its name although its value could not be read as text. Code that
    // looks it up has to test the value as well as the key.
    ASSERT_EQ(GameDataUtils::otherConfigDic.count("基础展位数"), 1u);
    EXPECT_FALSE(GameDataUtils::otherConfigDic.at("基础展位数").value.has_value());
}

TEST_F(DBManagerTest, StatisticsKeepTheFirstOfTwoRowsWithTheSameName) {
    // Only the second row has a type. If the loader merged the rows, that type would turn up in
    // the kept entry, so the check for an empty keyType shows the second row is ignored as a
    // whole.
    testsupport::WriteJson(data.Configs() / "StatisticsData.json",
                           J::array({{{"Key_Name", "Cut"}, {"Key_Value", "first"}},
                                     {{"Key_Name", "Cut"}, {"Key_Value", "second"}, {"Type", "t"}}}));
    engine::LogCapture log;
    manager.loadStatisticsData();
    EXPECT_EQ(GameDataUtils::statisticsDatas.at("Cut").KeyValue, "first");
    EXPECT_FALSE(GameDataUtils::statisticsDatas.at("Cut").keyType.has_value());
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "----------------------- 埋点数据错误 存在同名KeyName   Cut -------------------------"));
}

TEST_F(DBManagerTest, StatisticsRowWithATypeKeepsIt) {
    manager.loadStatisticsData();
    EXPECT_EQ(GameDataUtils::statisticsDatas.at("Cut").keyType, std::optional<std::string>("design"));
    // A row without "Type" gives an empty optional, not an empty text.
    EXPECT_FALSE(GameDataUtils::statisticsDatas.at("Sell").keyType.has_value());
}

TEST_F(DBManagerTest, MissingTableLeavesTheCollectionEmptyAndSaysSo) {
    std::filesystem::remove(data.Configs() / "VibratorConfig.json");
    engine::LogCapture log;
    manager.LoadVibratorJson();
    // The missing file must not end the load with an exception; the collection is simply left
    // without rows.
    EXPECT_TRUE(GameDataUtils::_vibratorList.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Configs/VibratorConfig"));
}

// ---- saved progress ----

TEST_F(DBManagerTest, SaveNestedTooDeepIsKeptAndTheStartUpGoesOn) {
    // The brackets balance, so the text is well-formed JSON and fails only for its depth of 100000
    // arrays. A parser that recurses without a limit could run out of stack on it.
    const std::string nested = R"({"a":)" + std::string(100000, '[') + std::string(100000, ']') + R"(,"b":1})";
    // Both saves are spoiled together, which shows that a failure in one does not keep the other
    // from being handled.
    for (const char* key : {"UserData", "planeAndAwardDic"}) ASSERT_TRUE(engine::PlayerPrefs::SetString(key, nested));
    engine::LogCapture log;
    manager.StartLoading();
    for (const char* key : {"UserData", "planeAndAwardDic"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "saved \"" + std::string(key) + "\" is not a JSON"));
        // The unreadable text is copied to a backup key in full, so progress is not lost when the
        // next save overwrites the original.
        EXPECT_EQ(engine::PlayerPrefs::GetString(DBManager::BackupKeyFor(key)), nested);
        EXPECT_EQ(engine::PlayerPrefs::GetString(key), nested) << "the save itself stays until the next save";
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error, "nested deeper than"));
    // With the save rejected, the values fall back to those of a first run.
    EXPECT_EQ(GameDataUtils::currentBoothValue, 3);
    EXPECT_EQ(GameDataUtils::giftLevel, 1);
    EXPECT_TRUE(GameDataUtils::planeAndAwardDic.Empty());
    EXPECT_EQ(GameDataUtils::_awardGiftUserData.size(), 2u) << "the tables after the saves still load";
    EXPECT_EQ(GameDataUtils::_vibratorList.size(), 2u);
}

// ---- language ----

TEST_F(DBManagerTest, FirstRunLanguageIsEnglishAndIsRemembered) {
    manager.ChooseLanguageFirst();
    // The language has to be chosen before this call, which reads the column for it. After both
    // calls the code is also in PlayerPrefs, where the next start finds it.
    manager.LoadlanguageInfor();
    EXPECT_EQ(GameDataUtils::CurrentLanguage, "EN");
    EXPECT_EQ(engine::PlayerPrefs::GetString("mLanguage"), "EN");
}

TEST_F(DBManagerTest, StoredLanguageLoadsItsColumn) {
    // Written before ChooseLanguageFirst, which must prefer the stored code to the first-run
    // language.
    engine::PlayerPrefs::SetString("mLanguage", "CN");
    manager.ChooseLanguageFirst();
    manager.LoadlanguageInfor();
    EXPECT_EQ(GameDataUtils::CurrentLanguage, "CN");
    EXPECT_EQ(GameDataUtils::GetUnitLanguageStr("hello"), "hello-CN");
}

TEST_F(DBManagerTest, DeviceLanguagesMapToTheGamesCodes) {
    using engine::SystemLanguage;
    // Chinese and both of its written forms share one code. Czech and Unknown stand for languages
    // without a column of their own, which fall back to EN.
    const std::pair<SystemLanguage, const char*> cases[] = {
        {SystemLanguage::Arabic, "AR"},
        {SystemLanguage::Chinese, "CN"},
        {SystemLanguage::ChineseSimplified, "CN"},
        {SystemLanguage::ChineseTraditional, "CN"},
        {SystemLanguage::Dutch, "NED"},
        {SystemLanguage::French, "FR"},
        {SystemLanguage::German, "DE"},
        {SystemLanguage::Japanese, "JP"},
        {SystemLanguage::Korean, "KR"},
        {SystemLanguage::Russian, "RU"},
        {SystemLanguage::English, "EN"},
        {SystemLanguage::Czech, "EN"},
        {SystemLanguage::Unknown, "EN"},
    };
    for (const auto& [language, code] : cases) {
        // Nothing is reset between rounds, so each call must follow its argument and not the
        // language picked in the round before.
        manager.ChooseLanguageFirst(language);
        EXPECT_EQ(GameDataUtils::CurrentLanguage, code) << static_cast<int>(language);
    }
}

TEST_F(DBManagerTest, LanguageTableWithARepeatedIdKeepsTheFirst) {
    // Two rows share the ID "a", and "b" has no text for the current language. That covers both
    // the repeat and the gap in one table.
    const J rows = J::array({{{"ID", "a"}, {"EN", "one"}}, {{"ID", "a"}, {"EN", "two"}}, {{"ID", "b"}}});
    engine::LogCapture log;
    // Works on rows handed in directly and returns the result, so no file is needed.
    const auto infor = manager.Loadinfor(rows);
    EXPECT_EQ(infor.UnitStr.at("a"), "one");
    EXPECT_EQ(infor.UnitStr.at("b"), "");  // no column for the language: empty text
    EXPECT_TRUE(log.Contains(LogLevel::Error, "数据表存在相同ID ------- a"));
}

// ---- level-cost tools ----

TEST_F(DBManagerTest, LevelCostToolRefusesAnEmptyPathAndWritesAGivenOne) {
    engine::LogCapture log;
    // An empty path is refused with a log line and false, before the valid path is tried.
    EXPECT_FALSE(manager.SaveLevelUsingPath("", "[]"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Invalid path given"));

    const auto file = data.SaveFolder() / "levels.json";
    EXPECT_TRUE(manager.SaveLevelUsingPath(file, "[1]"));
    std::ifstream in(file);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "[1]");
    // The tool does not create folders: a path inside a missing one makes the write fail, which it
    // reports by returning false.
    EXPECT_FALSE(manager.SaveLevelUsingPath(data.SaveFolder() / "no-such-folder" / "x.json", "[]"));
}

TEST_F(DBManagerTest, CreateMathfjsonRebuildsACompleteTableUnchanged) {
    std::ifstream in(data.Configs() / "ProductionNewMathf.json");
    const J rows = J::parse(in);
    manager.LoadProductionNewMathf();
    // Both sides are ordered JSON, so the keys must come back in the same order, not just with the
    // same values.
    EXPECT_EQ(manager.CreateMathfjson(), rows);
    // The second argument says how many costs are summed: 2 gives 1000001 + 1000002 = 2000003, and
    // 0 gives an empty sum of 0.
    EXPECT_EQ(manager.GetEquation(0, 2), BigInteger(1000001 + 1000002));
    EXPECT_EQ(manager.GetEquation(0, 0), 0);
}

}  // namespace

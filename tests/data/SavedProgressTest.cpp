/*
 * Checks the player's progress on its way from the static game state through DBManager into the
 * two stored entries, "UserData" and "planeAndAwardDic", and back. Tests either set the state,
 * save and compare the stored text, or store a text by hand, reload, and look at the state, the
 * log and the backup entry. Saving writes nothing until the "OnShelvesBtn" guide step is finished,
 * so tests that save finish it first. The last test kills a saving process repeatedly and checks
 * that both entries come from one save.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <limits>
#include <random>
#include <thread>

#include "DataTestSupport.h"
#include "data/DBManager.h"
#include "data/GameDataUtils.h"
#include "data/SaveGameCodec.h"
#include "engine/JsonText.h"
#include "engine/LogCapture.h"

namespace {

using engine::LogLevel;
using J = nlohmann::ordered_json;

AwardGiftJsonData Gift(int id, const char* quality, const char* name, const char* price, const char* colour) {
    AwardGiftJsonData gift;
    gift.ID = id;
    // Weight and the three Value numbers are not part of the save. They are nonzero here so that a
    // reload, which leaves them at 0, can be told from a copy that stayed in memory.
    gift.Weight = 7;
    gift.Value_Min = 1;
    gift.Value_Max = 9;
    gift.Value_Index = 2;
    gift.Quality = quality;
    gift.name = name;
    gift.price = BigInteger(price);
    gift.color = colour;
    return gift;
}

class SavedProgressTest : public ::testing::Test {
protected:
    // Loading from a store without a save gives the first-run values, among them the guide steps
    // that FinishShelvingStep() looks up.
    void SetUp() override {
        manager.LoadConfig();
        manager.LoadUserData();
    }

    // Find gives a pointer that is used unchecked, so the guide steps must have been loaded before
    // this call.
    void FinishShelvingStep() { *GameDataUtils::newPlayerGuideDic.Find("OnShelvesBtn") = true; }

    // The restart has to come first: values still in memory would make a field that was never read
    // look correct. After it the order is configuration, booths, user data.
    void LoadProgressAfterRestart() {
        data.Restart();
        manager.LoadConfig();
        manager.LoadPlaneAndAwardDic();
        manager.LoadUserData();
    }

    // Declared before the manager, so it is constructed first and destroyed last.
    testsupport::GameDataFixture data;
    DBManager manager;
};

TEST_F(SavedProgressTest, NothingIsSavedBeforeTheFirstGiftIsShelved) {
    GameDataUtils::CurrentMoney = 42;
    // Having nothing to save yet counts as success, so the result alone does not tell whether
    // anything was written.
    EXPECT_TRUE(manager.SaveData());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("UserData"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("planeAndAwardDic"));
}

TEST_F(SavedProgressTest, UserDataIsWrittenWithItsKeysInOrder) {
    FinishShelvingStep();
    // Thirty digits do not fit a 64-bit integer, which is why amounts are stored as strings.
    GameDataUtils::CurrentMoney = BigInteger("123456789012345678901234567890");
    GameDataUtils::setCurrentLevel(4);
    CuttingState::spliteModelID = 3;
    ASSERT_TRUE(manager.SaveData());
    // The text is compared whole, so the order of the keys counts too. The guide steps are stored
    // without names and are known by position alone: the second entry is true because
    // "OnShelvesBtn" is the second step.
    EXPECT_EQ(engine::PlayerPrefs::GetString("UserData"),
              R"({"CurrentExperence":"0","CurrentMoney":"123456789012345678901234567890","currentLevel":4,)"
              R"("earnMoneyBySecond":"0","giftLevel":1,"giftBuffPercentage":100,"currentGiftUpCost":"0",)"
              R"("boothLevel":1,"currentBoothValue":3,"currentBoothUpCost":"500","spliteModelID":3,)"
              R"("isInNewPlayerGuide":true,"newPlayerIndex":0,"previousDayCuttedModelCount":0,"upgradeCount":0,)"
              R"("newPlayerGuideDic":[{"isFinish":false},{"isFinish":true},{"isFinish":false},{"isFinish":false},)"
              R"({"isFinish":false},{"isFinish":false},{"isFinish":false},{"isFinish":false}]})");
}

TEST_F(SavedProgressTest, BoothGiftsAreWrittenInMapOrderWithTheirKeys) {
    FinishShelvingStep();
    // Booth "2" is set before booth "0" to show that the order of insertion is kept and the keys
    // are not sorted.
    GameDataUtils::planeAndAwardDic.Set("2", Gift(1, "传说", "MusicBox", "5000000000", "FFB000"));
    GameDataUtils::planeAndAwardDic.Set("0", Gift(0, "普通", "TeddyBear", "150000", "FFFFFF"));
    ASSERT_TRUE(manager.SaveData());
    EXPECT_EQ(engine::PlayerPrefs::GetString("planeAndAwardDic"),
              R"([{"key":"2","ID":1,"Quality":"传说","name":"MusicBox","price":"5000000000","Color":"FFB000"},)"
              R"({"key":"0","ID":0,"Quality":"普通","name":"TeddyBear","price":"150000","Color":"FFFFFF"}])");
}

// The booth entries as a JSON tree, dumped by the library: the text the save must equal.
std::string BoothGiftsDumpedAsATree() {
    // Starting from an explicit array makes an empty map dump as "[]"; a default-constructed value
    // would dump as "null".
    J booths = J::array();
    for (const auto& [key, gift] : GameDataUtils::planeAndAwardDic) {
        booths.push_back({{"key", key},
                          {"ID", gift.ID},
                          {"Quality", gift.Quality},
                          {"name", gift.name},
                          {"price", gift.price.get_str()},
                          {"Color", gift.color}});
    }
    return booths.dump();
}

TEST_F(SavedProgressTest, BoothGiftsTextIsTheDumpOfTheirJsonTree) {
    EXPECT_EQ(SaveGameCodec::EncodeBoothGiftsText(), "[]");
    const char* const texts[] = {"",         "MusicBox", "传说", "a\"quote", "back\\slash", "line\nbreak",
                                 "\t\r\b\f", "\x01\x1f", "\x7f", "😀 emoji",  "/slash",      "{}[],:"};
    int booth = 0;
    for (const char* text : texts) {
        // Between them the two entries put each sample into every string field but the price: here
        // it is the quality, in the next entry the key, the name and the colour. The second entry
        // also brings in negative IDs and a negative price beyond 64 bits.
        GameDataUtils::planeAndAwardDic.Set(std::to_string(booth), Gift(booth, text, "TeddyBear", "150000", "FFFFFF"));
        GameDataUtils::planeAndAwardDic.Set(text, Gift(-booth, "普通", text, "-99999999999999999999999", text));
        ++booth;
    }
    EXPECT_EQ(SaveGameCodec::EncodeBoothGiftsText(), BoothGiftsDumpedAsATree());
}

TEST_F(SavedProgressTest, BoothGiftsTextRefusesInvalidUtf8AsTheTreeDoes) {
    // The bytes 0xff and 0xfe never occur in valid UTF-8, and dump() by default throws on such
    // text. The encoder has to throw the same type instead of storing text that could not be read
    // again.
    GameDataUtils::planeAndAwardDic.Set("0", Gift(0, "\xff\xfe", "TeddyBear", "1", "FFFFFF"));
    EXPECT_THROW((void)BoothGiftsDumpedAsATree(), nlohmann::json::type_error);
    EXPECT_THROW((void)SaveGameCodec::EncodeBoothGiftsText(), nlohmann::json::type_error);
}

TEST_F(SavedProgressTest, EveryFieldReadsBackUnchanged) {
    FinishShelvingStep();
    // Each value set here differs from its first-run value, so a field that was lost and fell back
    // to its default cannot pass. The gift level is 9 and not 1, for instance, and the booth value
    // 7 and not 3.
    GameDataUtils::CurrentMoney = BigInteger("98765432109876543210");
    GameDataUtils::CurrentExperence = 77;
    GameDataUtils::setCurrentLevel(12);
    GameDataUtils::earnMoneyBySecond = 4321;
    GameDataUtils::giftLevel = 9;
    GameDataUtils::giftBuffPercentage = 180;
    GameDataUtils::currentGiftUpCost = 12000;
    GameDataUtils::boothLevel = 5;
    GameDataUtils::currentBoothValue = 7;
    GameDataUtils::currentBoothUpCost = 4500;
    GameDataUtils::upgradeCount = 12;
    CuttingState::spliteModelID = 4;
    GameDataUtils::isInNewPlayerGuide = false;
    // The highest index that loading accepts; 9 is refused in the range test.
    GameDataUtils::newPlayerIndex = 8;
    GameDataUtils::previousDayCuttedModelCount = 6;
    *GameDataUtils::newPlayerGuideDic.Find("Selled") = true;
    GameDataUtils::planeAndAwardDic.Set("1", Gift(1, "传说", "MusicBox", "5000000000", "FFB000"));
    ASSERT_TRUE(manager.SaveData());

    LoadProgressAfterRestart();
    EXPECT_EQ(GameDataUtils::CurrentMoney, BigInteger("98765432109876543210"));
    EXPECT_EQ(GameDataUtils::CurrentExperence, 77);
    EXPECT_EQ(GameDataUtils::currentLevel(), 12);
    EXPECT_EQ(GameDataUtils::earnMoneyBySecond, 4321);
    EXPECT_EQ(GameDataUtils::giftLevel, 9);
    EXPECT_EQ(GameDataUtils::giftBuffPercentage, 180);
    EXPECT_EQ(GameDataUtils::currentGiftUpCost, 12000);
    EXPECT_EQ(GameDataUtils::boothLevel, 5);
    EXPECT_EQ(GameDataUtils::currentBoothValue, 7);
    EXPECT_EQ(GameDataUtils::currentBoothUpCost, 4500);
    EXPECT_EQ(GameDataUtils::upgradeCount, 12);
    EXPECT_EQ(CuttingState::spliteModelID, 4);
    EXPECT_FALSE(GameDataUtils::isInNewPlayerGuide);
    EXPECT_EQ(GameDataUtils::newPlayerIndex, 8);
    EXPECT_EQ(GameDataUtils::previousDayCuttedModelCount, 6);
    EXPECT_TRUE(*GameDataUtils::newPlayerGuideDic.Find("OnShelvesBtn"));
    EXPECT_TRUE(*GameDataUtils::newPlayerGuideDic.Find("Selled"));
    // A step that was left alone stays false, which shows that the flags return to their own steps
    // and are not all set.
    EXPECT_FALSE(*GameDataUtils::newPlayerGuideDic.Find("Slider2"));

    const AwardGiftJsonData* gift = GameDataUtils::planeAndAwardDic.Find("1");
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->ID, 1);
    EXPECT_EQ(gift->Quality, "传说");
    EXPECT_EQ(gift->name, "MusicBox");
    EXPECT_EQ(gift->color, "FFB000");
    EXPECT_EQ(gift->price, BigInteger("5000000000"));
    // Gift() set these four to 7, 1, 9 and 2; they are not stored, so a loaded gift has them at 0.
    EXPECT_EQ(gift->Weight, 0);
    EXPECT_EQ(gift->Value_Min, 0);
    EXPECT_EQ(gift->Value_Max, 0);
    EXPECT_EQ(gift->Value_Index, 0);
}

TEST_F(SavedProgressTest, EmptyBoothMapIsStoredAsAnEmptyArray) {
    FinishShelvingStep();
    ASSERT_TRUE(manager.SaveData());
    // An empty map is written out as an array, not skipped, so a save can also record that the
    // last gift has gone.
    EXPECT_EQ(engine::PlayerPrefs::GetString("planeAndAwardDic"), "[]");
    LoadProgressAfterRestart();
    EXPECT_TRUE(GameDataUtils::planeAndAwardDic.Empty());
}

TEST_F(SavedProgressTest, OlderSavesWithoutOptionalFieldsStartAtTheirDefaults) {
    // This text has no model ID, guide flag, guide index or guide steps. It does hold two
    // guided-score fields that today's save text leaves out but loading still reads.
    engine::PlayerPrefs::SetString("UserData", R"({"CurrentExperence":"0","CurrentMoney":"10","currentLevel":0,)"
                                               R"("earnMoneyBySecond":"0","giftLevel":2,"giftBuffPercentage":110,)"
                                               R"("currentGiftUpCost":"1500","boothLevel":1,"currentBoothValue":3,)"
                                               R"("currentBoothUpCost":"500","upgradeCount":1,"isHasGuidedScore":true,)"
                                               R"("isGuidedScoreClose":2})");
    LoadProgressAfterRestart();
    EXPECT_EQ(CuttingState::spliteModelID, 0);
    EXPECT_EQ(GameDataUtils::newPlayerIndex, 0);
    // A missing flag is read as false although a first run starts with true, so a player with an
    // older save is not sent back into the guide.
    EXPECT_FALSE(GameDataUtils::isInNewPlayerGuide);
    EXPECT_TRUE(GameDataUtils::isHasGuidedScore);
    EXPECT_EQ(GameDataUtils::isGuidedScoreClose, 2);
    EXPECT_EQ(GameDataUtils::CurrentMoney, 10);
    EXPECT_EQ(GameDataUtils::giftLevel, 2);
    // The rest of the game looks every guide step up, so all eight are there.
    EXPECT_EQ(GameDataUtils::newPlayerGuideDic.Count(), 8u);
}

TEST_F(SavedProgressTest, UnreadableUserDataIsKeptAsABackupAndTheRunStartsFresh) {
    // Cut off inside a string, so the text as a whole cannot be parsed.
    const std::string broken = R"({"CurrentMoney":"12)";
    engine::PlayerPrefs::SetString("UserData", broken);
    engine::LogCapture log;
    LoadProgressAfterRestart();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"UserData\""));
    EXPECT_EQ(engine::PlayerPrefs::GetString(DBManager::BackupKeyFor("UserData")), broken);
    EXPECT_EQ(GameDataUtils::CurrentMoney, 0);
    EXPECT_EQ(GameDataUtils::currentBoothValue, 3);

    // A later, different unreadable text does not overwrite the first copy.
    engine::PlayerPrefs::SetString("UserData", "[]");
    LoadProgressAfterRestart();
    EXPECT_EQ(engine::PlayerPrefs::GetString(DBManager::BackupKeyFor("UserData")), broken);
    EXPECT_EQ(engine::PlayerPrefs::GetString(DBManager::BackupKeyFor("UserData") + ".2"), "[]");
}

TEST_F(SavedProgressTest, UnreadableFieldsFallBackAloneAndAreNamed) {
    struct Case {
        const char* field;
        const char* storedValue;
    };
    // Each stored value has the wrong kind or form for its field: trailing letters, a boolean for
    // an amount, an empty amount, a word for a number, a number for a flag, and an object where
    // the steps need an array.
    const Case cases[] = {{"CurrentMoney", R"("12abc")"}, {"CurrentMoney", "true"},    {"currentBoothUpCost", R"("")"},
                          {"giftLevel", R"("two")"},      {"isInNewPlayerGuide", "3"}, {"newPlayerGuideDic", "{}"}};
    for (const auto& [field, storedValue] : cases) {
        // The base values differ from the defaults, so a neighbour that wrongly fell back would be
        // noticed.
        J userData = J::parse(R"({"CurrentMoney":"777","giftLevel":4,"currentBoothUpCost":"900",)"
                              R"("isInNewPlayerGuide":false,"currentBoothValue":6})");
        userData[field] = J::parse(storedValue);
        engine::PlayerPrefs::SetString("UserData", userData.dump());
        engine::LogCapture log;
        LoadProgressAfterRestart();
        SCOPED_TRACE(std::string(field) + " = " + storedValue);
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("\"") + field + "\""));
        EXPECT_EQ(engine::PlayerPrefs::GetString(DBManager::BackupKeyFor("UserData")), userData.dump());
        EXPECT_EQ(GameDataUtils::currentBoothValue, 6);  // the readable fields still load
        // With giftLevel stored as "two", for example, the level falls back to 1 while the money
        // stays 777 and the booth cost 900.
        EXPECT_EQ(GameDataUtils::CurrentMoney, std::string(field) == "CurrentMoney" ? 0 : 777);
        EXPECT_EQ(GameDataUtils::giftLevel, std::string(field) == "giftLevel" ? 1 : 4);
        EXPECT_EQ(GameDataUtils::currentBoothUpCost, std::string(field) == "currentBoothUpCost" ? 500 : 900);
        EXPECT_EQ(GameDataUtils::newPlayerGuideDic.Count(), 8u);
        // Without this the next case, whose text differs, would find the key taken, and its backup
        // would go under the ".2" key.
        engine::PlayerPrefs::DeleteKey(DBManager::BackupKeyFor("UserData"));
    }
}

// The value a field holds after loading, in the form the save writes it.
J LoadedField(const std::string& field) {
    // The save text does not contain this field, so at() would throw for it; it is read from the
    // game state instead.
    if (field == "isGuidedScoreClose") return GameDataUtils::isGuidedScoreClose;
    return SaveGameCodec::EncodeUserData().at(field);
}

TEST_F(SavedProgressTest, FieldsAreReadWithinTheirRangesAndAValueOutsideFallsBackAlone) {
    // A 9 followed by 999 zeros: 1000 digits, the longest amount that loads. The refused case adds
    // one more zero.
    const std::string thousandDigits = "9" + std::string(999, '0');
    struct Case {
        const char* field;
        std::string storedValue;  // JSON
        std::string loadedValue;  // JSON, as written back
        bool refused;
    };
    // Where a limit is checked from both sides, the accepted and the refused value stand close
    // together: model ID 9999 loads and 10000 does not, guide index 8 loads and 9 does not. The
    // value 18446744073709551615 is the largest unsigned 64-bit number, which must be refused and
    // not wrapped into a smaller or negative int.
    const Case cases[] = {
        {"currentBoothValue", "100000", "3", true},
        {"currentBoothValue", "100000000", "3", true},
        {"currentBoothValue", "0", "3", true},
        {"currentBoothValue", "-2", "3", true},
        {"currentBoothValue", "10000", "10000", false},
        {"currentBoothValue", "1", "1", false},
        {"boothLevel", "-1", "1", true},
        {"boothLevel", "0", "1", true},
        {"boothLevel", "10000", "10000", false},
        {"giftLevel", "-3", "1", true},
        {"giftLevel", "2147483647", "1", true},
        {"giftLevel", "1000000", "1000000", false},
        {"currentLevel", "-1", "0", true},
        {"currentLevel", "2147483647", "0", true},
        {"currentLevel", "1000000", "1000000", false},
        {"giftBuffPercentage", "-100", "100", true},
        {"giftBuffPercentage", "1000000000", "1000000000", false},
        {"spliteModelID", "-1", "0", true},
        {"spliteModelID", "10000", "0", true},
        {"spliteModelID", "9999", "9999", false},
        {"newPlayerIndex", "-1", "0", true},
        {"newPlayerIndex", "9", "0", true},
        {"newPlayerIndex", "8", "8", false},
        {"upgradeCount", "-1", "0", true},
        {"upgradeCount", "2147483647", "0", true},
        {"previousDayCuttedModelCount", "-7", "0", true},
        {"isGuidedScoreClose", "-1", "0", true},
        {"isGuidedScoreClose", "18446744073709551615", "0", true},
        {"CurrentMoney", R"("-5")", R"("0")", true},
        {"CurrentMoney", "-5", R"("0")", true},
        {"CurrentMoney", "\"" + thousandDigits + "0\"", R"("0")", true},
        {"CurrentMoney", "\"" + thousandDigits + "\"", "\"" + thousandDigits + "\"", false},
        {"CurrentExperence", R"("-1")", R"("0")", true},
        {"earnMoneyBySecond", R"("-1")", R"("0")", true},
        {"currentGiftUpCost", R"("-1")", R"("0")", true},
        {"currentBoothUpCost", R"("-500")", R"("500")", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.storedValue.substr(0, 40));
        J userData = J::parse(R"({"CurrentExperence":"0","CurrentMoney":"777","earnMoneyBySecond":"0",)"
                              R"("currentGiftUpCost":"0","currentBoothUpCost":"900","giftLevel":4,)"
                              R"("currentBoothValue":6})");
        // Replaces the field if the base text has it and adds it otherwise, as for spliteModelID.
        userData[c.field] = J::parse(c.storedValue);
        const std::string stored = userData.dump();
        engine::PlayerPrefs::SetString("UserData", stored);
        engine::LogCapture log;
        LoadProgressAfterRestart();
        // Both sides are compared as JSON, so an amount must come back as a string and a count as
        // a number.
        EXPECT_EQ(LoadedField(c.field), J::parse(c.loadedValue));
        // A refused value is logged exactly once and an accepted one not at all.
        EXPECT_EQ(log.Count(LogLevel::Error, std::string("\"") + c.field + "\""), c.refused ? 1u : 0u);
        // The backup holds the complete stored text, not just the refused field. For an accepted
        // value there is no backup, and the lookup gives an empty string.
        EXPECT_EQ(engine::PlayerPrefs::GetString(DBManager::BackupKeyFor("UserData")), c.refused ? stored : "");
        const std::string field = c.field;
        // The field under test is left out here, as its own result was compared above; the
        // neighbours must keep their stored values.
        if (field != "CurrentMoney") EXPECT_EQ(GameDataUtils::CurrentMoney, 777);
        if (field != "giftLevel") EXPECT_EQ(GameDataUtils::giftLevel, 4);
        if (field != "currentBoothValue") EXPECT_EQ(GameDataUtils::currentBoothValue, 6);
        engine::PlayerPrefs::DeleteKey(DBManager::BackupKeyFor("UserData"));
    }
}

TEST_F(SavedProgressTest, MissingWholeNumbersTakeTheirFirstRunValues) {
    // One amount and nothing else: the numbers that are absent must start as in a new game, not at
    // 0, since a game has at least one booth level and gift level.
    engine::PlayerPrefs::SetString("UserData", R"({"CurrentMoney":"5000000"})");
    LoadProgressAfterRestart();
    EXPECT_EQ(GameDataUtils::CurrentMoney, 5000000);
    EXPECT_EQ(GameDataUtils::currentBoothValue, 3);
    EXPECT_EQ(GameDataUtils::boothLevel, 1);
    EXPECT_EQ(GameDataUtils::giftLevel, 1);
    EXPECT_EQ(GameDataUtils::giftBuffPercentage, 100);
    EXPECT_EQ(GameDataUtils::currentLevel(), 0);
    EXPECT_EQ(GameDataUtils::upgradeCount, 0);
}

// Whatever field the number sits in, only that field is refused.
TEST_F(SavedProgressTest, NumberTooLargeForTheParserRefusesOnlyItsField) {
    // A 1 followed by 5000 sevens. Such a number exceeds the range of a double, as 1e400 does, and
    // the JSON library then rejects the whole document and not just the one value.
    const std::string fiveThousandAndOneDigits = "1" + std::string(5000, '7');
    const struct {
        const char* field;
        std::string number;
    } cases[] = {
        {"CurrentMoney", fiveThousandAndOneDigits},
        {"CurrentMoney", "-" + fiveThousandAndOneDigits},
        {"giftLevel", "1e400"},
        {"currentBoothUpCost", fiveThousandAndOneDigits + ".5"},
    };
    for (const auto& [field, number] : cases) {
        SCOPED_TRACE(std::string(field) + " = " + number.substr(0, 20));
        // The "name" field holds the characters 1e400 inside a string. That is ordinary text, so
        // the search for oversized numbers must not take it for one.
        J userData = J::parse(R"({"CurrentMoney":"777","giftLevel":4,"currentBoothUpCost":"900","name":"1e400",)"
                              R"("currentBoothValue":6})");
        // A JSON tree cannot hold these numbers, so a marker goes in first and is swapped in the
        // dumped text. The 8 below is the length of the marker with its two quotes.
        userData[field] = "NUMBER";
        std::string stored = userData.dump();
        stored.replace(stored.find("\"NUMBER\""), 8, number);
        engine::PlayerPrefs::SetString("UserData", stored);
        engine::LogCapture log;
        LoadProgressAfterRestart();
        // Searching for the word "field" with the quoted name makes sure that the message names
        // the refused field, and does so once.
        EXPECT_EQ(log.Count(LogLevel::Error, std::string("field \"") + field + "\""), 1u);
        // The backup must be the text as it was stored, with the oversized number still in it.
        EXPECT_EQ(engine::PlayerPrefs::GetString(DBManager::BackupKeyFor("UserData")), stored);
        EXPECT_EQ(GameDataUtils::currentBoothValue, 6);
        EXPECT_EQ(GameDataUtils::CurrentMoney, std::string(field) == "CurrentMoney" ? 0 : 777);
        EXPECT_EQ(GameDataUtils::giftLevel, std::string(field) == "giftLevel" ? 1 : 4);
        EXPECT_EQ(GameDataUtils::currentBoothUpCost, std::string(field) == "currentBoothUpCost" ? 500 : 900);
        engine::PlayerPrefs::DeleteKey(DBManager::BackupKeyFor("UserData"));
    }
}

TEST_F(SavedProgressTest, BoothEntryWithANegativeOrMalformedPriceIsRefusedAlone) {
    const std::string hugeNumber = std::string(5001, '9');
    // Booths 1 and 2 have a negative price, as a string and as a number, booth 4 a bare number of
    // 5001 digits, booth 5 an exponent, and booth 6 a negative ID. Booth 3 comes last to show that
    // loading carries on after a refusal.
    const std::string stored =
        R"([{"key":"0","ID":0,"Quality":"普通","name":"TeddyBear","price":"150","Color":"FFFFFF"},)"
        R"({"key":"1","ID":1,"price":"-5"},)"
        R"({"key":"2","ID":1,"price":-5},)"
        R"({"key":"4","ID":1,"price":)" +
        hugeNumber +
        R"(},)"
        R"({"key":"5","ID":1,"price":"1e3"},)"
        R"({"key":"6","ID":-1,"price":"5"},)"
        R"({"key":"3","ID":1,"Quality":"传说","name":"MusicBox","price":"900","Color":"FFB000"}])";
    engine::PlayerPrefs::SetString("planeAndAwardDic", stored);
    // Readable user data, so the refusals come from the booths alone.
    engine::PlayerPrefs::SetString("UserData", R"({"CurrentMoney":"1"})");
    engine::LogCapture log;
    LoadProgressAfterRestart();
    ASSERT_EQ(GameDataUtils::planeAndAwardDic.Count(), 2u);
    EXPECT_EQ(GameDataUtils::planeAndAwardDic.Find("0")->price, 150);
    EXPECT_EQ(GameDataUtils::planeAndAwardDic.Find("3")->price, 900);
    for (const char* refused : {"1", "2", "4", "5", "6"}) {
        EXPECT_EQ(log.Count(LogLevel::Error, std::string("(booth \"") + refused + "\")"), 1u) << refused;
    }
    // The copy is the whole list, including the two entries that did load.
    EXPECT_EQ(engine::PlayerPrefs::GetString(DBManager::BackupKeyFor("planeAndAwardDic")), stored);
}

// A row of another kind than text (a float, a NULL) is a save that cannot be
// read, not a first run: it is kept, and the booths stay.
TEST_F(SavedProgressTest, SaveHeldAsSomethingOtherThanTextIsKeptAndTheBoothsStay) {
    // The third member is the text expected in the backup: the kind of the stored value followed
    // by the value. Storing a NaN is how the test obtains a NULL, as the expected "float NULL"
    // shows.
    const struct {
        const char* name;
        float stored;
        const char* kept;
    } cases[] = {{"float", 1.5f, "float 1.5"}, {"NULL", std::numeric_limits<float>::quiet_NaN(), "float NULL"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // This entry has no quality, name or colour and still loads; those fields may be missing.
        engine::PlayerPrefs::SetString("planeAndAwardDic", R"([{"key":"0","ID":0,"price":"150"}])");
        engine::PlayerPrefs::SetFloat("UserData", c.stored);
        engine::LogCapture log;
        LoadProgressAfterRestart();
        EXPECT_TRUE(log.Contains(LogLevel::Error, "saved \"UserData\" is not text"));
        EXPECT_EQ(engine::PlayerPrefs::GetString(DBManager::BackupKeyFor("UserData")), c.kept);
        EXPECT_EQ(GameDataUtils::planeAndAwardDic.Count(), 1u);
        EXPECT_EQ(GameDataUtils::currentBoothValue, 3);

        // The second half does the same to the booth entry, which must get a backup of its own.
        engine::PlayerPrefs::SetFloat("planeAndAwardDic", c.stored);
        LoadProgressAfterRestart();
        EXPECT_EQ(engine::PlayerPrefs::GetString(DBManager::BackupKeyFor("planeAndAwardDic")), c.kept);
        // Also removes the backups, so the next case finds both backup keys free.
        engine::PlayerPrefs::DeleteAll();
    }
}

TEST_F(SavedProgressTest, UnreadableBoothEntryIsSkippedAndTheOthersLoad) {
    // Of the five entries, three cannot be read: one has the word "lots" as its price, one is the
    // bare number 7 and one has no key. Booths 0 and 3 stand around them and must load.
    const std::string stored =
        R"([{"key":"0","ID":0,"Quality":"普通","name":"TeddyBear","price":"150","Color":"FFFFFF"},)"
        R"({"key":"1","ID":1,"Quality":"传说","name":"MusicBox","price":"lots","Color":"FFB000"},)"
        R"(7,{"ID":1,"price":"5"},)"
        R"({"key":"3","ID":1,"Quality":"传说","name":"MusicBox","price":"900","Color":"FFB000"}])";
    engine::PlayerPrefs::SetString("planeAndAwardDic", stored);
    engine::PlayerPrefs::SetString("UserData", R"({"CurrentMoney":"1"})");
    engine::LogCapture log;
    LoadProgressAfterRestart();
    EXPECT_EQ(GameDataUtils::planeAndAwardDic.Count(), 2u);
    EXPECT_NE(GameDataUtils::planeAndAwardDic.Find("0"), nullptr);
    EXPECT_NE(GameDataUtils::planeAndAwardDic.Find("3"), nullptr);
    // Two of the skipped entries have no key to be named by, so the messages are counted by their
    // common beginning.
    EXPECT_EQ(log.Count(LogLevel::Error, "saved \"planeAndAwardDic\": booth entry"), 3u);
    EXPECT_EQ(engine::PlayerPrefs::GetString(DBManager::BackupKeyFor("planeAndAwardDic")), stored);
}

TEST_F(SavedProgressTest, UnreadableUserDataKeepsTheBoothsThatCouldBeRead) {
    engine::PlayerPrefs::SetString("planeAndAwardDic", R"([{"key":"0","ID":0,"price":"150"}])");
    // The booths are a separate entry and are loaded before this one, so its failure must not
    // clear them again.
    engine::PlayerPrefs::SetString("UserData", "not json");
    LoadProgressAfterRestart();
    EXPECT_EQ(GameDataUtils::planeAndAwardDic.Count(), 1u);
}

TEST_F(SavedProgressTest, SaveWithoutAStoreReportsFailure) {
    // Without the finished step SaveData would return true before it needed a store, and the
    // failure would not show.
    FinishShelvingStep();
    engine::PlayerPrefs::Use(nullptr);
    engine::LogCapture log;
    EXPECT_FALSE(manager.SaveData());
}

// A saving process killed at any moment leaves "UserData" and "planeAndAwardDic"
// from one and the same save.
TEST(SavedProgressCrashTest, KilledWhileSavingLeavesAConsistentPair) {
    testsupport::TempFolder saves;
    const auto file = engine::PreferenceFileIn(saves.Path());
    // The fixed seed gives the same series of delays on each run, though the point the child has
    // reached by then still varies.
    std::mt19937 random(20261223);
    // All rounds use one file, so each later child opens what the kill before it left behind.
    for (int round = 0; round < 6; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child opens its own store after the fork and shares no open one with the parent.
            // It must never return into the test framework, so it ends by the kill or through
            // _exit, which also skips the destructor that would clean up the parent's folder.
            auto store = engine::PreferenceStore::Open(file);
            if (!store) _exit(3);
            engine::PlayerPrefs::Use(store.get());
            engine::Log::SetConsoleEnabled(false);
            // There is no fixture here to load the guide steps, so the one that permits saving is
            // added directly.
            GameDataUtils::newPlayerGuideDic.Set("OnShelvesBtn", true);
            DBManager writer;
            // Each round counts from its own million, round 2 from 2000000, which lets the parent
            // tell a fresh save from one left by the round before.
            for (long counter = round * 1000000L;; ++counter) {
                GameDataUtils::CurrentMoney = counter;
                GameDataUtils::planeAndAwardDic.Clear();
                GameDataUtils::planeAndAwardDic.Set(
                    "0", Gift(0, "普通", "TeddyBear", std::to_string(counter).c_str(), "FFFFFF"));
                // Booth maps of different lengths make torn writes visible.
                for (int booth = 1; booth < 1 + counter % 5; ++booth) {
                    GameDataUtils::planeAndAwardDic.Set(std::to_string(booth), Gift(0, "普通", "B", "1", "FFFFFF"));
                }
                if (!writer.SaveData()) _exit(4);
            }
        }
        // Let the child commit at least once in this round before the kill (an earlier round's save
        // is on the file already).
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        bool committed = false;
        while (!committed && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            // Opened anew on each pass, so the parent reads from the file what the child has
            // committed so far.
            auto peek = engine::PreferenceStore::Open(file);
            const std::string saved = peek ? peek->GetString("UserData") : std::string();
            const auto userData = engine::ParseJson(saved);
            // The order of the conditions matters: at() would throw on a missing field and get()
            // on a value that is not a string.
            committed = userData && userData->contains("CurrentMoney") && userData->at("CurrentMoney").is_string() &&
                        std::stol(userData->at("CurrentMoney").get<std::string>()) >= round * 1000000L;
        }
        // Between 1 and 40 milliseconds, so that the kills land at different points of a save.
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(1, 40)(random)));
        // SIGKILL cannot be caught, so the child gets no chance to finish or undo a save.
        kill(child, SIGKILL);
        int status = 0;
        // Waiting comes before the assertions, so the child is collected even when one of them
        // ends the test, and it is gone before the file is opened again.
        waitpid(child, &status, 0);
        ASSERT_TRUE(committed) << "the saving process never committed";
        // If the child left through _exit with 3 or 4, because opening or saving failed, it was
        // not ended by a signal and the status says so.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process stopped by itself, status " << status;

        auto store = engine::PreferenceStore::Open(file);
        ASSERT_NE(store, nullptr);
        // A text that was only half written would make parse throw, which fails the test too.
        const J userData = J::parse(store->GetString("UserData"));
        const J booths = J::parse(store->GetString("planeAndAwardDic"));
        const std::string money = userData.at("CurrentMoney").get<std::string>();
        // Booth "0" is set first and the order is kept, so entry 0 below is the one that carries
        // the counter.
        ASSERT_FALSE(booths.empty());
        EXPECT_EQ(booths.at(0).at("price").get<std::string>(), money) << "round " << round;
        // Shows that the pair was saved in this round and is not the one left by the round before.
        EXPECT_GE(std::stol(money), round * 1000000L);
    }
}

}  // namespace

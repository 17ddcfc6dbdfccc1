/*
 * Checks that an encoded save export decodes to the same two texts, and that a damaged, edited,
 * newer or out-of-range export gives no result but a reason. Each test starts from loaded
 * configuration and first-run player values. Rewritten() changes an export and then recomputes its
 * checksum, so a case gets past the checksum and meets the rule it is meant for. The refusals are
 * matched by a fragment of the reason.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/DBManager.h"
#include "data/DataTestSupport.h"
#include "data/GameDataUtils.h"
#include "data/SaveArchive.h"

namespace {

using Json = nlohmann::ordered_json;

// Written without spaces, as dump() writes it, because the round trip compares text character by
// character. The currentBoothValue of 3 is the number that returns in the expected words "not one
// of the 3 booths".
constexpr const char* kUserData =
    R"({"CurrentExperence":"0","CurrentMoney":"55245000","currentLevel":0,"earnMoneyBySecond":"3780000",)"
    R"("giftLevel":1,"giftBuffPercentage":100,"currentGiftUpCost":"0","boothLevel":1,"currentBoothValue":3,)"
    R"("currentBoothUpCost":"250000000","spliteModelID":2,"isInNewPlayerGuide":true,"newPlayerIndex":3,)"
    R"("previousDayCuttedModelCount":2,"upgradeCount":0,"newPlayerGuideDic":[{"isFinish":true},{"isFinish":true},)"
    R"({"isFinish":false},{"isFinish":true},{"isFinish":false},{"isFinish":false},{"isFinish":false},{"isFinish":false}]})";
constexpr const char* kBooths =
    R"([{"key":"0","ID":1,"Quality":"普通","name":"RubberDuck","price":"187000000","Color":"A0A0A0"}])";

class SaveArchiveTest : public ::testing::Test {
protected:
    // The configuration is loaded before the first-run values are set. Both steps use short-lived
    // DBManager objects, so what they set up has to live outside those objects.
    void SetUp() override {
        DBManager loader;
        loader.LoadConfig();
        ResetPlayer();
    }
    // The reader starts from first-run values, as the save command does.
    static void ResetPlayer() { DBManager().StartFirstRun(); }
    // An export file whose progress is `edit`ed, with the checksum made to match (a hostile or newer file).
    static std::string Rewritten(const std::function<void(Json&)>& edit) {
        Json file = Json::parse(SaveArchive::Encode({kUserData, kBooths}, 1));
        edit(file);
        const Json& progress = file["progress"];
        // The checksum covers both parts, so it can be recomputed only while both are present;
        // otherwise the file keeps the one it had.
        if (progress.is_object() && progress.contains("UserData") && progress.contains("planeAndAwardDic")) {
            file["checksum"] =
                SaveArchive::Checksum({progress["UserData"].dump(), progress["planeAndAwardDic"].dump()});
        }
        return file.dump();
    }

    // As a member it is constructed before SetUp() runs, so the configuration is loaded with the
    // fixture already in place.
    testsupport::GameDataFixture data_;
};

TEST_F(SaveArchiveTest, AnExportReadsBackAsTheSameProgress) {
    std::string problem;
    const auto read = SaveArchive::Decode(SaveArchive::Encode({kUserData, kBooths}, 1798170575), problem);
    ASSERT_TRUE(read) << problem;
    EXPECT_EQ(read->userData, kUserData);
    EXPECT_EQ(read->booths, kBooths);
}

TEST_F(SaveArchiveTest, TruncatedEditedNewerAndHostileFilesAreRefusedWithTheReason) {
    const std::string whole = SaveArchive::Encode({kUserData, kBooths}, 1);
    std::string edited = whole;
    // Eight digits replace eight digits, so the file is still well-formed JSON with a plausible
    // amount, and just the checksum gives the change away.
    edited.replace(edited.find("55245000"), 8, "95245000");
    std::string deep;
    // A hundred opening brackets and no closing one.
    for (int i = 0; i < 100; ++i) deep += "[";
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    };
    // The truncated, empty, edited and deeply nested texts, and the one that is no export, go in
    // as they are. The others pass through Rewritten(), since with a stale checksum they could be
    // refused as edited before their own fault was looked at. The money of 5001 digits, for
    // example, must be refused for its length, against a limit of 1000.
    const std::vector<Case> cases = {
        {"truncated", whole.substr(0, whole.size() / 2), "truncated or damaged"},
        {"empty", "", "truncated or damaged"},
        {"edited", edited, "edited or damaged"},
        {"not an export", R"({"UserData":{}})", "not a Gift Carver save export"},
        {"newer version", Rewritten([](Json& f) { f["version"] = 2; }), "newer version of the game (save version 2"},
        {"no version", Rewritten([](Json& f) { f.erase("version"); }), "not a save version"},
        {"nested past the parser's depth", deep, "truncated or damaged"},
        {"progress of another kind", Rewritten([](Json& f) { f["progress"]["UserData"] = "text"; }),
         "no \"UserData\" object"},
        {"negative money", Rewritten([](Json& f) { f["progress"]["UserData"]["CurrentMoney"] = "-5"; }),
         "negative amount"},
        {"money of 5001 digits",
         Rewritten([](Json& f) { f["progress"]["UserData"]["CurrentMoney"] = std::string(5001, '9'); }),
         "longer than the 1000 digits"},
        {"a booth the player does not own",
         Rewritten([](Json& f) { f["progress"]["planeAndAwardDic"][0]["key"] = "99999"; }), "not one of the 3 booths"},
        {"two gifts on one booth",
         Rewritten([](Json& f) { f["progress"]["planeAndAwardDic"].push_back(f["progress"]["planeAndAwardDic"][0]); }),
         "repeats booth \"0\""},
        {"a missing money field", Rewritten([](Json& f) { f["progress"]["UserData"].erase("CurrentMoney"); }),
         "\"CurrentMoney\" is missing"},
    };
    for (const Case& c : cases) {
        // Repeated for each case so that none depends on what an earlier Decode left behind.
        ResetPlayer();
        std::string problem;
        EXPECT_FALSE(SaveArchive::Decode(c.text, problem)) << c.name;
        EXPECT_NE(problem.find(c.reason), std::string::npos) << c.name << ": " << problem;
    }
}

}  // namespace

/*
 * Checks that the gift album keeps, for a gift model, the find with the highest price together
 * with that find's quality and colour, and that this comes through a save and a restart. The tests
 * write to the shared GameDataUtils::giftAlbum, save through DBManager, load again in Restart and
 * read the album back. Damaged text is put straight under the save key to see what loading leaves
 * out, logs and backs up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "data/DBManager.h"
#include "data/GameDataUtils.h"
#include "data/GiftAlbum.h"
#include "engine/LogCapture.h"

namespace {

const std::string kKey(GiftAlbum::kSaveKey);

class GiftAlbumTest : public ::testing::Test {
protected:
    void SetUp() override {
        manager.LoadConfig();
        manager.LoadUserData();
        *GameDataUtils::newPlayerGuideDic.Find("OnShelvesBtn") = true;
    }
    // Stands for the next program start. The order is configuration, plane and award tables,
    // album, then user data, so the album is read before the rest of the save.
    void Restart() {
        data.Restart();
        manager.LoadConfig();
        manager.LoadPlaneAndAwardDic();
        manager.LoadGiftAlbum();
        manager.LoadUserData();
    }

    // Declared before manager, so it is constructed before it and destroyed after it.
    testsupport::GameDataFixture data;
    DBManager manager;
};

TEST_F(GiftAlbumTest, TheBestFindOfEachModelSurvivesARestart) {
    GameDataUtils::giftAlbum.Record("TeddyBear", BigInteger(150), "普通", "A0A0A0");
    GameDataUtils::giftAlbum.Record("TeddyBear", BigInteger(900), "稀有", "3FA9F5");
    GameDataUtils::giftAlbum.Record("TeddyBear", BigInteger(400), "优秀", "5BD45B");  // not the best
    // Thirty digits, far past 64 bits, so the price has to come back from the save without
    // rounding.
    GameDataUtils::giftAlbum.Record("Unicorn", BigInteger("123456789012345678901234567890"), "神话", "FF4D4D");
    ASSERT_TRUE(manager.SaveData());
    Restart();

    ASSERT_EQ(GameDataUtils::giftAlbum.size(), 2u);
    const GiftAlbum::Entry* bear = GameDataUtils::giftAlbum.Find("TeddyBear");
    ASSERT_NE(bear, nullptr);
    EXPECT_EQ(bear->bestPrice, 900);
    EXPECT_EQ(bear->quality, "稀有");
    EXPECT_EQ(bear->color, "3FA9F5");
    EXPECT_EQ(GameDataUtils::giftAlbum.Find("Unicorn")->bestPrice, BigInteger("123456789012345678901234567890"));
    EXPECT_EQ(GameDataUtils::giftAlbum.Find("RubberDuck"), nullptr);
}

TEST_F(GiftAlbumTest, ASaveFromBeforeTheAlbumHasFoundNothing) {
    GameDataUtils::giftAlbum.Record("TeddyBear", BigInteger(150), "普通", "A0A0A0");
    ASSERT_TRUE(manager.SaveData());
    // A save from before the album lacks this key. Deleting it after a full save leaves the other
    // keys in place for the HasKey check below.
    engine::PlayerPrefs::DeleteKey(kKey);
    engine::LogCapture log;
    Restart();
    EXPECT_EQ(GameDataUtils::giftAlbum.size(), 0u);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, kKey)) << "an older save is no fault";
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("UserData")) << "the rest of the save is read as before";
}

TEST_F(GiftAlbumTest, UnreadableEntriesAreLeftOutLoggedAndKept) {
    struct Case {
        const char* name;
        std::string stored;
        std::size_t kept;  // entries read
    };
    // All nines make a well-formed number, so it is the length that has to be refused.
    const std::string huge(2000, '9');
    const Case cases[] = {
        {"not JSON", "{\"TeddyBear\":", 0},
        {"an array", "[1, 2]", 0},
        {"a price that is no amount", R"({"TeddyBear":{"price":"12x","Quality":"普通","Color":"A0A0A0"}})", 0},
        {"a negative price", R"({"TeddyBear":{"price":"-5","Quality":"普通","Color":"A0A0A0"}})", 0},
        {"a price as a number", R"({"TeddyBear":{"price":150,"Quality":"普通","Color":"A0A0A0"}})", 0},
        {"a price of 2000 digits", R"({"TeddyBear":{"price":")" + huge + R"(","Quality":"普通","Color":"A0A0A0"}})", 0},
        {"a colour that is no colour", R"({"TeddyBear":{"price":"150","Quality":"普通","Color":"#A0A0A0"}})", 0},
        {"no quality", R"({"TeddyBear":{"price":"150","Color":"A0A0A0"}})", 0},
        {"an entry that is text", R"({"TeddyBear":"150","Unicorn":{"price":"7","Quality":"神话","Color":"FF4D4D"}})",
         1},
    };
    // In the last case the text entry of TeddyBear is dropped and Unicorn is read, so kept is 1;
    // the error and the backup of the whole stored text are expected there just as in the cases
    // that keep nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(engine::PlayerPrefs::SetString(kKey, c.stored));
        // Without this, a backup left by the case before could be mistaken for the one this load
        // has to make.
        engine::PlayerPrefs::DeleteKey(DBManager::BackupKeyFor(kKey));
        engine::LogCapture log;
        manager.LoadGiftAlbum();
        EXPECT_EQ(GameDataUtils::giftAlbum.size(), c.kept);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, kKey));
        EXPECT_EQ(engine::PlayerPrefs::GetString(DBManager::BackupKeyFor(kKey)), c.stored) << "kept for later";
    }
}

}  // namespace

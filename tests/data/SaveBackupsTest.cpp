/*
 * Checks the short history of save copies: KeepIfDue spaces them by time, Keep stores one at once
 * with a reason, List describes them newest first, and Read fetches one by its position. The tests
 * pass the time in as seconds, so no real waiting is involved.
 */
#include <gtest/gtest.h>

#include "data/DataTestSupport.h"
#include "data/SaveBackups.h"

namespace {

// The amount serves as the label by which a test recognises a copy in List(), and the 4 is what
// List() gives as the booths.
SaveBackups::Copy CopyWithMoney(const std::string& money) {
    return {R"({"CurrentMoney":")" + money + R"(","currentBoothValue":4})", "[]"};
}

class SaveBackupsTest : public ::testing::Test {
protected:
    testsupport::GameDataFixture data_;
};

TEST_F(SaveBackupsTest, KeepsTheLastFiveSavesAtLeastTenMinutesApartNewestFirst) {
    // A save every 5 minutes for an hour and a half: every other one is kept, the last five stay.
    for (int minute = 0; minute <= 90; minute += 5) {
        // True means that nothing failed, not that a copy was made: the saves at 5, 15 and 25
        // minutes return true and are skipped.
        ASSERT_TRUE(SaveBackups::KeepIfDue(minute * 60, CopyWithMoney(std::to_string(minute))));
    }
    const auto entries = SaveBackups::List();
    ASSERT_EQ(entries.size(), 5u);
    const std::vector<std::string> kept = {"90", "80", "70", "60", "50"};
    for (std::size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(entries[i].money, kept[i]) << "entry " << i;
        EXPECT_EQ(entries[i].booths, 4);
        EXPECT_EQ(entries[i].reason, "autosave");
    }
    // Read counts from 1 while the list counts from 0, so Read(1) is entries[0]; 0 and 6 lie
    // outside the five copies.
    EXPECT_EQ(SaveBackups::Read(1)->userData, CopyWithMoney("90").userData);
    EXPECT_EQ(SaveBackups::Read(5)->userData, CopyWithMoney("50").userData);
    EXPECT_FALSE(SaveBackups::Read(6));
    EXPECT_FALSE(SaveBackups::Read(0));
}

TEST_F(SaveBackupsTest, AClockSetBackAndAnExplicitKeepDoNotWaitTenMinutes) {
    // The second save comes 100 seconds after the first, short of the 600 needed. The third has an
    // earlier time than the last copy, which counts as due; otherwise nothing would be kept until
    // the clock had caught up.
    ASSERT_TRUE(SaveBackups::KeepIfDue(10'000, CopyWithMoney("1")));
    ASSERT_TRUE(SaveBackups::KeepIfDue(10'100, CopyWithMoney("2")));  // too soon: not kept
    ASSERT_TRUE(SaveBackups::KeepIfDue(5'000, CopyWithMoney("3")));   // the clock went back
    ASSERT_TRUE(SaveBackups::Keep(5'001, CopyWithMoney("4"), "before import"));
    const auto entries = SaveBackups::List();
    ASSERT_EQ(entries.size(), 3u);
    // The order is that of keeping, not of the clock: the copy made at 10,000 is last although its
    // time is the highest.
    EXPECT_EQ(entries[0].money, "4");
    EXPECT_EQ(entries[0].reason, "before import");
    EXPECT_EQ(entries[1].money, "3");
    EXPECT_EQ(entries[2].money, "1");
}

TEST_F(SaveBackupsTest, AnUnreadableIndexCountsAsNoBackups) {
    ASSERT_TRUE(engine::PlayerPrefs::SetString(SaveBackups::kIndexKey, "[{\"slot\":"));
    EXPECT_TRUE(SaveBackups::List().empty());
    // The broken index must not stop new copies, so the list begins again with this one.
    ASSERT_TRUE(SaveBackups::KeepIfDue(0, CopyWithMoney("7")));
    EXPECT_EQ(SaveBackups::List().size(), 1u);
}

}  // namespace

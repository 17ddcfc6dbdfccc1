#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../support/TempFolder.h"
#include "ProgramRun.h"
#include "engine/PreferenceStore.h"

namespace {

using testsupport::Giftcarver;
using testsupport::RunResult;

constexpr std::int64_t kAwaySeconds = 120;

// Sets the leave time the game saved back by `seconds`, as if the player had been away that long.
void SetLeaveTimeBack(const testsupport::TempFolder& saves, std::int64_t seconds) {
    const auto store = engine::PreferenceStore::Open(saves.Path() / "prefs.sqlite3");
    ASSERT_NE(store, nullptr);
    const std::string saved = store->GetString("GatherImdex");
    ASSERT_FALSE(saved.empty()) << "quitting saves the leave time";
    ASSERT_TRUE(store->SetString("GatherImdex", std::to_string(std::stoll(saved) - seconds)));
}

// The panel's amount (time away × income, capped at 30 minutes) is the panels' tests' business; here the
// whole program quits, is started again and offers it.
TEST(OfflineReturnTest, ComingBackAfterAWhileOffersTheMoneyEarnedMeanwhile) {
    testsupport::TempFolder saves;
    // A first play that puts a gift on a booth, so that the game earns, then quits.
    const RunResult first = Giftcarver({"--headless", "--demo", "road", "--data-dir", saves.Path().string()});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    SetLeaveTimeBack(saves, kAwaySeconds);

    // The loading bar takes about 100 frames; the offline panel opens as the main scene starts.
    const std::vector<std::string> play = {"--headless", "--frames", "160", "--data-dir", saves.Path().string()};
    const RunResult back = Giftcarver(play);
    ASSERT_EQ(back.exitCode, 0) << back.output;
    EXPECT_NE(back.output.find("panel UIOutLinePanel"), std::string::npos) << back.output;

    // Straight back again: a few seconds away earn no offer.
    const RunResult again = Giftcarver(play);
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_NE(again.output.find("panel UIMainPanel"), std::string::npos) << again.output;
}

}  // namespace

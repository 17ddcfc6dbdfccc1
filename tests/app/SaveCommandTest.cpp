/*
 * Runs the program's save commands (export, import, list, restore) on temporary data folders and
 * checks that progress moves, comes back or stays untouched as it should. PlayOneGift creates real
 * progress by playing the demo, Save runs one command on that folder, and Stored and Store look
 * into the preference store directly between the runs. Exit codes carry the verdict: 0 for done, 1
 * for refused, 2 for a malformed command line. Each helper closes the store when it returns, so
 * this process does not hold it open while the program runs.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "../support/TempFolder.h"
#include "ProgramRun.h"
#include "app/DataFolderLock.h"
#include "data/SaveBackups.h"
#include "engine/PreferenceStore.h"

namespace {

using testsupport::Giftcarver;
using testsupport::RunResult;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A store that does not open reads as an empty text, the same as an empty value, so a test that
// compares two results should know that one of them holds something.
std::string Stored(const testsupport::TempFolder& saves, const std::string& key) {
    const auto store = engine::PreferenceStore::Open(engine::PreferenceFileIn(saves.Path()));
    return store ? store->GetString(key) : "";
}

// A failed ASSERT leaves just this helper; the test is marked as failed but its next lines still
// run.
void Store(const testsupport::TempFolder& saves, const std::string& key, const std::string& value) {
    const auto store = engine::PreferenceStore::Open(engine::PreferenceFileIn(saves.Path()));
    ASSERT_TRUE(store && store->SetString(key, value));
}

// Builds "--data-dir FOLDER save ARGUMENTS". It returns the result without checking it, because
// many callers expect the command to fail.
RunResult Save(const testsupport::TempFolder& saves, const std::vector<std::string>& arguments) {
    std::vector<std::string> line = {"--data-dir", saves.Path().string(), "save"};
    line.insert(line.end(), arguments.begin(), arguments.end());
    return Giftcarver(line);
}

// A game with one gift on its booths, saved as it quit (which keeps the first backup too).
void PlayOneGift(const testsupport::TempFolder& saves) {
    const RunResult played = Giftcarver({"--headless", "--demo", "road", "--data-dir", saves.Path().string()});
    ASSERT_EQ(played.exitCode, 0) << played.output;
}

TEST(SaveCommandTest, AnExportImportedIntoAnotherFolderIsTheSameProgress) {
    testsupport::TempFolder first;
    testsupport::TempFolder second;
    testsupport::TempFolder files;
    PlayOneGift(first);
    const std::string file = (files.Path() / "progress.json").string();
    const RunResult exported = Save(first, {"export", file});
    ASSERT_EQ(exported.exitCode, 0) << exported.output;
    EXPECT_TRUE(Contains(exported.output, "exported the progress (money ")) << exported.output;

    PlayOneGift(second);  // progress of its own, which the import replaces and keeps
    // Read before the import, as this is the progress that the restore at the end has to bring
    // back.
    const std::string replaced = Stored(second, "UserData");
    const RunResult imported = Save(second, {"import", file});
    ASSERT_EQ(imported.exitCode, 0) << imported.output;
    EXPECT_EQ(Stored(second, "UserData"), Stored(first, "UserData"));
    EXPECT_EQ(Stored(second, "planeAndAwardDic"), Stored(first, "planeAndAwardDic"));

    const RunResult listed = Save(second, {"list"});
    EXPECT_TRUE(Contains(listed.output, "1  ")) << listed.output;
    EXPECT_TRUE(Contains(listed.output, "(before import)")) << listed.output;
    // Number 1 in the list is the backup made just before the import, so restoring it undoes the
    // import.
    const RunResult restored = Save(second, {"restore", "1"});
    ASSERT_EQ(restored.exitCode, 0) << restored.output;
    EXPECT_EQ(Stored(second, "UserData"), replaced) << "the replaced progress came back";
}

TEST(SaveCommandTest, ARefusedImportChangesNothing) {
    testsupport::TempFolder saves;
    testsupport::TempFolder files;
    PlayOneGift(saves);
    const std::string file = (files.Path() / "progress.json").string();
    ASSERT_EQ(Save(saves, {"export", file}).exitCode, 0);
    std::string text;
    {
        // The inner block closes the reading stream before the same file is written again below.
        std::ifstream in(file, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::size_t money = text.find("\"CurrentMoney\": \"");
    ASSERT_NE(money, std::string::npos) << text;
    // The searched text is 17 characters long, so the digit lands right behind the opening quote:
    // "50" becomes "950". The file stays valid JSON, and just its content no longer matches what
    // was exported.
    text.insert(money + 17, "9");  // a richer player, by hand
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;

    const std::string before = Stored(saves, "UserData");
    // The index is compared as well, because a refused import must not leave a backup behind or
    // push an older one out.
    const std::string backupsBefore = Stored(saves, std::string(SaveBackups::kIndexKey));
    const RunResult imported = Save(saves, {"import", file});
    EXPECT_EQ(imported.exitCode, 1);
    EXPECT_TRUE(Contains(imported.output, "edited or damaged")) << imported.output;
    EXPECT_EQ(Stored(saves, "UserData"), before);
    EXPECT_EQ(Stored(saves, std::string(SaveBackups::kIndexKey)), backupsBefore);
    EXPECT_EQ(Save(saves, {"import", (files.Path() / "missing.json").string()}).exitCode, 1);
}

TEST(SaveCommandTest, ABackupComesBackAfterACorruptSaveAndACorruptBackupNeverReplacesAGoodSave) {
    testsupport::TempFolder saves;
    PlayOneGift(saves);
    const std::string good = Stored(saves, "UserData");
    // The JSON ends in the middle of a string, as after a write that was cut off.
    Store(saves, "UserData", "{\"CurrentMoney\": \"12");  // torn
    const RunResult restored = Save(saves, {"restore", "1"});
    ASSERT_EQ(restored.exitCode, 0) << restored.output;
    EXPECT_EQ(Stored(saves, "UserData"), good);
    EXPECT_EQ(Stored(saves, "UserData.unreadable"), "{\"CurrentMoney\": \"12") << "the torn save is kept aside";

    // The backup itself is valid JSON, but the UserData text inside it is an array that is never
    // closed. A check of the outer layer alone would let it through and overwrite the good save.
    Store(saves, std::string(SaveBackups::kSlotKeyPrefix) + "0", "{\"UserData\": \"[1,2\"}");
    const RunResult refused = Save(saves, {"restore", "1"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(Contains(refused.output, "cannot be read")) << refused.output;
    EXPECT_EQ(Stored(saves, "UserData"), good);
}

TEST(SaveCommandTest, TheSaveCommandsWaitForNoGameAndRefuseMalformedLines) {
    testsupport::TempFolder saves;
    std::string error;
    {
        // The test takes the lock in its own process and so plays the part of a running game. The
        // end of the block releases it, after which the same command succeeds.
        const auto game = DataFolderLock::Take(saves.Path(), error);
        ASSERT_NE(game, nullptr) << error;
        const RunResult listed = Save(saves, {"list"});
        EXPECT_EQ(listed.exitCode, 1);
        EXPECT_TRUE(Contains(listed.output, "is in use by another giftcarver")) << listed.output;
    }
    EXPECT_EQ(Save(saves, {"list"}).exitCode, 0);
    // These lines have no command, a missing argument, one argument too many and an unknown
    // command. They give 2, not 1, so a caller can tell a wrong line from a refused action.
    for (const std::vector<std::string>& line :
         std::vector<std::vector<std::string>>{{}, {"export"}, {"restore"}, {"list", "extra"}, {"burn"}}) {
        EXPECT_EQ(Save(saves, line).exitCode, 2) << (line.empty() ? "" : line[0]);
    }
    // The line is well formed, so the answer is 1: the folder simply has nothing to restore.
    EXPECT_EQ(Save(saves, {"restore", "1"}).exitCode, 1) << "there is no backup yet";
}

}  // namespace

/*
 * Checks that preferences written to an SQLite file come back exactly, and that a file the store
 * cannot use is refused without a byte of it changing. The PreferenceStoreTest cases work in a
 * temporary folder of their own: a store is written, closed by leaving its scope and reopened to
 * see what reached the file, while some cases edit the bytes between two opens or let threads and
 * forked processes compete for the file. The PlayerPrefsTest cases cover the static front end,
 * whose current store is shared state that the fixture saves and puts back. The
 * DefaultDataDirectoryTest cases change environment variables of the whole process, restored
 * through EnvironmentOverride.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <bit>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/LogCapture.h"
#include "engine/PreferenceStore.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using testsupport::TempFolder;

// Binary mode keeps the bytes comparable one for one with what was written. A file that cannot be
// opened reads as an empty string rather than an error, so tests that go on to edit the bytes
// first assert a size or a number of replacements.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole file and closes it on return, so a following Open sees the new content. The
// parent folder must already exist, and a failed write is not reported here.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The fixture is built anew for each test, so the path from File() is the same within one test but
// never shared between two. Stores are locals of the test body and are therefore closed before the
// folder and the log capture are destroyed.
class PreferenceStoreTest : public ::testing::Test {
protected:
    // A folder that does not exist yet, so every test also checks that Open makes it.
    [[nodiscard]] fs::path File() const { return folder_.Path() / "data" / "giftcarver" / "prefs.sqlite3"; }

    // A gtest ASSERT needs a function that returns void, so a failure here is only recorded, with
    // the store's own error text, and the null pointer is returned. Callers must assert on the
    // result before they use it.
    [[nodiscard]] std::unique_ptr<PreferenceStore> OpenStore() const {
        std::string error;
        auto store = PreferenceStore::Open(File(), &error);
        EXPECT_NE(store, nullptr) << error;
        return store;
    }

    TempFolder folder_;
    LogCapture log_;
};

TEST_F(PreferenceStoreTest, TextRoundTripsExactlyAndSurvivesReopen) {
    // Each pair aims at one way text can be damaged: digits too long for a number, multi-byte
    // characters, quotes and SQL in value or key, an empty key or value, and a NUL in the middle.
    // The explicit length 12 counts 6 + 1 + 5 bytes; without it the string would end after
    // "before".
    const struct {
        std::string key;
        std::string value;
    } cases[] = {
        {"UserData", R"({"CurrentMoney":"123456789012345678901234567890","giftLevel":3})"},
        {"mLanguage", "数据表存在相同ID ------- 礼物"},
        {"empty", ""},
        {"quotes", R"(it's "quoted" \ 'twice')"},
        {"sql", "'); DROP TABLE preferences; --"},
        {"'); DELETE FROM preferences; --", "a key that looks like SQL"},
        {"", "the empty key"},
        {"zero", std::string("before\0after", 12)},
        {"long", std::string(200000, 'x')},
    };
    {
        auto store = OpenStore();
        ASSERT_NE(store, nullptr);
        for (const auto& c : cases) ASSERT_TRUE(store->SetString(c.key, c.value)) << c.key;
        for (const auto& c : cases) EXPECT_EQ(store->GetString(c.key, "fallback"), c.value) << c.key;
    }
    // The first store went out of scope above, so these reads come from the file and not from
    // anything the writing store held in memory.
    auto reopened = OpenStore();
    ASSERT_NE(reopened, nullptr);
    for (const auto& c : cases) {
        EXPECT_TRUE(reopened->HasKey(c.key)) << c.key;
        EXPECT_EQ(reopened->GetString(c.key, "fallback"), c.value) << c.key;
    }
    EXPECT_EQ(log_.Count(LogLevel::Error, ""), 0u);
}

TEST_F(PreferenceStoreTest, AKeyThatViewsNothingIsTheEmptyKey) {
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    // A default string_view has a null data pointer, which SQLite binds as NULL when it is passed
    // on as it is. Key and value must both count as empty text instead, so the row is found under
    // "" and the fallback is not used.
    ASSERT_TRUE(store->SetString(std::string_view{}, std::string_view{}));
    EXPECT_TRUE(store->HasKey(""));
    EXPECT_EQ(store->GetString("", "fallback"), "");
}

TEST_F(PreferenceStoreTest, FloatsRoundTripBitForBitAndSurviveReopen) {
    const struct {
        const char* key;
        float value;
    } cases[] = {
        {"GlobalVolume", 1.0f},
        {"GlobalBGM", 0.0f},
        {"negativeZero", -0.0f},
        {"GlobalSound", 0.35f},
        {"tiny", std::numeric_limits<float>::denorm_min()},
        {"largest", std::numeric_limits<float>::max()},
        {"lowest", std::numeric_limits<float>::lowest()},
        {"infinite", std::numeric_limits<float>::infinity()},
        {"minusInfinite", -std::numeric_limits<float>::infinity()},
        {"nan", std::numeric_limits<float>::quiet_NaN()},
    };
    // Compares bit patterns because -0.0f == 0.0f would let a lost sign pass. NaN is unequal to
    // itself and SQLite stores it as NULL, so its bits cannot be expected back and only its being
    // a NaN is checked.
    const auto expectSame = [](float stored, float expected, const char* key) {
        if (std::isnan(expected)) {
            EXPECT_TRUE(std::isnan(stored)) << key;
        } else {
            EXPECT_EQ(std::bit_cast<std::uint32_t>(stored), std::bit_cast<std::uint32_t>(expected)) << key;
        }
    };
    {
        auto store = OpenStore();
        ASSERT_NE(store, nullptr);
        for (const auto& c : cases) ASSERT_TRUE(store->SetFloat(c.key, c.value)) << c.key;
        // The fallback 42.0f equals none of the cases, so a value that was not found cannot pass
        // for one that was.
        for (const auto& c : cases) expectSame(store->GetFloat(c.key, 42.0f), c.value, c.key);
    }
    auto reopened = OpenStore();
    ASSERT_NE(reopened, nullptr);
    for (const auto& c : cases) expectSame(reopened->GetFloat(c.key, 42.0f), c.value, c.key);
}

TEST_F(PreferenceStoreTest, KindsDoNotCrossAndTheLastSetDecidesTheKind) {
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);

    ASSERT_TRUE(store->SetFloat("volume", 0.5f));
    EXPECT_EQ(store->GetString("volume", "fallback"), "fallback");
    EXPECT_TRUE(store->HasKey("volume"));

    // Setting a key again replaces its row whatever kind it had: the 0.5 is gone, and asking for a
    // float now gives the fallback 7.0, while HasKey answers for either kind.
    ASSERT_TRUE(store->SetString("volume", "loud"));
    EXPECT_EQ(store->GetString("volume"), "loud");
    EXPECT_EQ(store->GetFloat("volume", 7.0f), 7.0f);

    // The stored kind decides, not how the text looks. SQLite can turn text such as "2.5" into a
    // number in a column with numeric affinity, and this would show it.
    ASSERT_TRUE(store->SetString("number", "2.5"));
    EXPECT_EQ(store->GetFloat("number", 7.0f), 7.0f) << "text that reads as a number is still text";

    ASSERT_TRUE(store->SetFloat("number", 2.5f));
    EXPECT_EQ(store->GetFloat("number"), 2.5f);
    EXPECT_EQ(store->GetString("number", "fallback"), "fallback");
}

// Replaces every `from` in `bytes` with `to` of the same length; how many there were.
std::size_t ReplaceAll(std::string& bytes, std::string_view from, std::string_view to) {
    std::size_t count = 0;
    // The search goes on behind the replacement, so text just put in is not matched again. Equal
    // lengths matter to the callers: SQLite pages address their content by offset, and a shift of
    // one byte would damage the file instead of changing one value.
    for (std::size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + to.size())) {
        bytes.replace(at, from.size(), to);
        ++count;
    }
    return count;
}

TEST_F(PreferenceStoreTest, FindTellsAMissingKeyFromTextAndFromOtherValues) {
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(store->SetString("text", "{\"a\":1}"));
    ASSERT_TRUE(store->SetString("empty", ""));
    ASSERT_TRUE(store->SetFloat("float", 1.5f));
    ASSERT_TRUE(store->SetFloat("tiny", std::numeric_limits<float>::denorm_min()));
    ASSERT_TRUE(store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN()));
    using Kind = PreferenceStore::Entry::Kind;
    // An empty text has the same `text` as a missing key, so `kind` is what tells them apart.
    // Other values are rendered as the stored kind, a space and the value: the smallest float is
    // shown with the digits of a double, and NaN appears as NULL because that is how SQLite stores
    // it.
    const struct {
        const char* key;
        Kind kind;
        const char* text;
    } cases[] = {
        {"missing", Kind::Missing, ""},
        {"text", Kind::Text, "{\"a\":1}"},
        {"empty", Kind::Text, ""},
        {"float", Kind::NotText, "float 1.5"},
        {"tiny", Kind::NotText, "float 1.401298464324817e-45"},
        {"nan", Kind::NotText, "float NULL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const PreferenceStore::Entry entry = store->Find(c.key);
        EXPECT_EQ(entry.kind, c.kind);
        EXPECT_EQ(entry.text, c.text);
    }
}

// A text row whose value was turned into a blob of the same bytes, as another
// program writing the file could leave it.
TEST_F(PreferenceStoreTest, FindRendersABlobByteForByte) {
    // The literal is split because a hex escape takes every hex digit that follows: "\xFFab" would
    // be read as one escape. The length 4 keeps the leading NUL, and the bytes are 00 FF 61 62.
    const std::string value(
        "\0\xFF"
        "ab",
        4);
    {
        auto store = OpenStore();
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(store->SetString("UserData", value));
    }
    std::string bytes = ReadBytes(File());
    // The record: header size, the serial types of key (8 bytes of text), kind
    // (4 bytes of text) and value (4 bytes of text: 21; a blob of 4 bytes is 20).
    const std::string record = std::string("\x04\x1D\x15\x15UserDatatext", 16) + value;
    // Only the third serial type changes, from 0x15 to 0x14. SQLite reads 21 as text of (21 - 13)
    // / 2 = 4 bytes and 20 as a blob of (20 - 12) / 2 = 4 bytes, so the record keeps its size.
    // Exactly one match proves that the intended row was edited.
    ASSERT_EQ(ReplaceAll(bytes, record, std::string("\x04\x1D\x15\x14UserDatatext", 16) + value), 1u);
    WriteBytes(File(), bytes);

    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    const PreferenceStore::Entry entry = store->Find("UserData");
    EXPECT_EQ(entry.kind, PreferenceStore::Entry::Kind::NotText);
    // The first word is the kind column, still "text", and the rest is the value as an SQL blob
    // literal. Find reports NotText because the value itself is no longer text, whatever the kind
    // column says.
    EXPECT_EQ(entry.text, "text X'00FF6162'");
}

// Two processes that open a fresh file at the same moment both get the store
// (the switch to the write-ahead log is retried while the other holds the file).
TEST_F(PreferenceStoreTest, StoresOpenedTogetherOnAFreshFileAllOpen) {
    for (int round = 0; round < 5; ++round) {
        // A new folder for each round means that the six children also race to create the folder,
        // the file and the table, not just to open them.
        const fs::path file = folder_.Path() / ("together" + std::to_string(round)) / "prefs.sqlite3";
        std::vector<pid_t> children;
        for (int i = 0; i < 6; ++i) {
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                // The parent holds no store while it forks, since an SQLite connection must not be
                // carried into a child. The child leaves through _exit, so it neither returns into
                // the test runner nor runs the destructors of the fixture it inherited from the
                // parent.
                auto store = PreferenceStore::Open(file);
                _exit(store != nullptr && store->SetString("k", "v") ? 0 : 1);
            }
            children.push_back(child);
        }
        // Waits for the whole group before the next round starts. A child that crashed fails
        // WIFEXITED, and one that could not open or write has exit status 1.
        for (const pid_t child : children) {
            int status = 0;
            waitpid(child, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
        }
    }
}

TEST_F(PreferenceStoreTest, MissingKeysGiveTheFallback) {
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->HasKey("GatherImdex"));
    EXPECT_EQ(store->GetString("GatherImdex"), "");
    EXPECT_EQ(store->GetString("GatherImdex", "none"), "none");
    EXPECT_EQ(store->GetFloat("GlobalVolume"), 0.0f);
    EXPECT_EQ(store->GetFloat("GlobalVolume", 0.75f), 0.75f);
}

TEST_F(PreferenceStoreTest, DeletionsAreStoredAcrossReopen) {
    {
        // Three opens in a row: the first deletes single keys, the second sees that those
        // deletions reached the file and then deletes everything, and the third sees that this did
        // too.
        auto store = OpenStore();
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(store->SetString("keep", "1"));
        ASSERT_TRUE(store->SetString("gone", "2"));
        ASSERT_TRUE(store->SetFloat("gone too", 3.0f));
        ASSERT_TRUE(store->DeleteKey("gone"));
        ASSERT_TRUE(store->DeleteKey("gone too"));
        EXPECT_TRUE(store->DeleteKey("never stored")) << "deleting a missing key is not a failure";
    }
    {
        auto store = OpenStore();
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->GetString("keep"), "1");
        EXPECT_FALSE(store->HasKey("gone"));
        EXPECT_FALSE(store->HasKey("gone too"));
        ASSERT_TRUE(store->DeleteAll());
    }
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->HasKey("keep"));
}

TEST_F(PreferenceStoreTest, DroppedTransactionStoresNothing) {
    {
        auto store = OpenStore();
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(store->SetString("UserData", "old"));
        {
            // The inner block ends without Commit, and the transaction's destructor then undoes
            // the group. "UserData" is set, deleted and set again inside it, so getting "old" back
            // shows that the whole sequence was undone and not just its last step.
            PreferenceStore::Transaction transaction(*store);
            ASSERT_TRUE(transaction.Active());
            ASSERT_TRUE(store->SetString("UserData", "new"));
            ASSERT_TRUE(store->SetString("planeAndAwardDic", "[]"));
            ASSERT_TRUE(store->DeleteKey("UserData"));
            ASSERT_TRUE(store->SetString("UserData", "newer"));
            EXPECT_EQ(store->GetString("UserData"), "newer") << "the transaction reads its own writes";
        }
        EXPECT_EQ(store->GetString("UserData"), "old");
        EXPECT_FALSE(store->HasKey("planeAndAwardDic"));
        EXPECT_TRUE(store->SetString("after", "written")) << "writes after a dropped transaction go straight through";
    }
    auto reopened = OpenStore();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetString("UserData"), "old");
    EXPECT_FALSE(reopened->HasKey("planeAndAwardDic"));
    EXPECT_EQ(reopened->GetString("after"), "written");
}

TEST_F(PreferenceStoreTest, CommittedTransactionIsStoredAcrossReopen) {
    {
        auto store = OpenStore();
        ASSERT_NE(store, nullptr);
        // Declared after the store, so it is destroyed before it. Once Commit has returned true
        // the transaction is no longer active, and its destructor must not undo what was stored.
        PreferenceStore::Transaction transaction(*store);
        ASSERT_TRUE(store->SetString("UserData", "{}"));
        ASSERT_TRUE(store->SetString("planeAndAwardDic", "[]"));
        ASSERT_TRUE(store->SetFloat("GlobalVolume", 1.0f));
        EXPECT_TRUE(transaction.Commit());
        EXPECT_FALSE(transaction.Active());
    }
    auto reopened = OpenStore();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetString("UserData"), "{}");
    EXPECT_EQ(reopened->GetString("planeAndAwardDic"), "[]");
    EXPECT_EQ(reopened->GetFloat("GlobalVolume"), 1.0f);
}

// Two stores on one file stand for two processes of the game; the second one
// cannot write while the first holds a transaction open.
TEST_F(PreferenceStoreTest, WritesBlockedByAnotherConnectionFailLoudlyAndStoreNothing) {
    auto holder = OpenStore();
    auto blocked = OpenStore();
    ASSERT_NE(holder, nullptr);
    ASSERT_NE(blocked, nullptr);
    // A short wait keeps the test quick: the lock is held by this same thread, so waiting longer
    // could not free it.
    blocked->SetBusyTimeout(20ms);

    // The optional allows the transaction to be ended in the middle of the test. It has written
    // nothing when the other store's write is expected to fail, so beginning a transaction must
    // already take the write lock, not its first write.
    auto holding = std::make_optional<PreferenceStore::Transaction>(*holder);
    ASSERT_TRUE(holding->Active());

    EXPECT_FALSE(blocked->SetString("GatherImdex", "1700000000"));
    EXPECT_TRUE(log_.Contains(LogLevel::Error, R"(SetString "GatherImdex" failed)"));
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "database is locked"));

    log_.Clear();
    // A transaction that could not begin still puts its store into a group. Until that group is
    // over, writes through the store are refused, which the log words as "refused" rather than
    // "failed".
    PreferenceStore::Transaction failed(*blocked);
    EXPECT_FALSE(failed.Active());
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "cannot begin a transaction"));

    // Even with the file free again, the writes of the failed group must not
    // land one by one: the caller meant them to land together or not at all.
    ASSERT_TRUE(holding->Commit());
    holding.reset();
    EXPECT_FALSE(blocked->SetString("UserData", "half"));
    EXPECT_FALSE(blocked->SetString("planeAndAwardDic", "of a save"));
    EXPECT_TRUE(log_.Contains(LogLevel::Error, R"(SetString "planeAndAwardDic" refused)"));
    // Commit returns false, yet it ends the failed group. The object is still in scope when the
    // next write to the same store succeeds, so it is this call and not the destructor that lets
    // writes through again.
    EXPECT_FALSE(failed.Commit());

    EXPECT_FALSE(holder->HasKey("UserData"));
    EXPECT_FALSE(holder->HasKey("planeAndAwardDic"));
    EXPECT_TRUE(blocked->SetString("UserData", "whole")) << "the store works again once the group is over";
    EXPECT_EQ(holder->GetString("UserData"), "whole");
}

TEST_F(PreferenceStoreTest, FilesThatAreNotStoresAreRefusedAndLeftUntouched) {
    // The 16 bytes are SQLite's file signature with its closing NUL, and 4080 more make 4096. The
    // header's page size comes right after the signature: the bytes for i = 0 and 1 are 0 and 37,
    // which gives 37, not a power of two, so a check of the signature alone would be fooled.
    std::string sqliteLookalike = std::string("SQLite format 3\0", 16);
    for (int i = 0; i < 4080; ++i) sqliteLookalike += static_cast<char>((i * 37) % 251);
    std::string binary;
    for (int i = 0; i < 3000; ++i) binary += static_cast<char>((i * 131 + 7) % 256);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"text", "GlobalVolume=1\nUserData={}\n"},
        {"binary", binary},
        {"sqlite header over garbage", sqliteLookalike},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = folder_.Path() / (std::string(c.name) + ".sqlite3");
        WriteBytes(file, c.bytes);
        std::string error;
        EXPECT_EQ(PreferenceStore::Open(file, &error), nullptr);
        // The path must be in both the returned error and the log, so that a player's report tells
        // which file was refused.
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        EXPECT_TRUE(log_.Contains(LogLevel::Error, file.string()));
        EXPECT_EQ(ReadBytes(file), c.bytes);
    }
}

TEST_F(PreferenceStoreTest, DamagedStoreIsRefusedAndLeftUntouched) {
    {
        auto store = OpenStore();
        ASSERT_NE(store, nullptr);
        // The values alone take 50 * 100 = 5000 bytes, more than one page of 4096, so the table
        // cannot fit into a single page.
        for (int i = 0; i < 50; ++i) ASSERT_TRUE(store->SetString("key" + std::to_string(i), std::string(100, 'v')));
    }
    std::string bytes = ReadBytes(File());
    ASSERT_GE(bytes.size(), 8192u) << "closing the store folds its log into the file";
    // Scribble over the header of the table's page, as a torn sector would.
    for (std::size_t i = 4096; i < 4096 + 64; ++i) bytes[i] = static_cast<char>(0xA5);
    WriteBytes(File(), bytes);

    std::string error;
    EXPECT_EQ(PreferenceStore::Open(File(), &error), nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadBytes(File()), bytes);
}

// A "preferences" table of another program, in a file without a write-ahead log.
TEST_F(PreferenceStoreTest, TableOfAnotherShapeIsRefusedAndTheFileKeepsEveryByte) {
    // Each case edits the finished file at equal length, so SQLite still finds a well-formed
    // database and only the table's shape is wrong. The replacement count guards the test itself:
    // a changed schema text would otherwise leave the bytes as they were and test nothing.
    struct Case {
        const char* what;
        // Makes the store's table one of another shape; how many replacements that takes.
        std::size_t (*reshape)(std::string& bytes);
        std::size_t replacements;
    };
    const Case cases[] = {
        {"a column of another name", [](std::string& bytes) { return ReplaceAll(bytes, "kind", "sort"); }, 2u},
        {"a column of another name in a table whose name is in other letter case",
         [](std::string& bytes) {
             // The first "preferences" of the schema is the table's name; SQLite still finds it as "preferences".
             const std::size_t at = bytes.find("preferences");
             if (at == std::string::npos) return std::size_t{0};
             // Index 9 of "preferences" is its last "e", so the name becomes "preferencEs". This
             // one edit is the 1 added to the two replacements of "kind", hence the expected 3.
             bytes[at + 9] = 'E';
             return ReplaceAll(bytes, "kind", "sort") + 1;
         },
         3u},
        {"a column of another name in a table whose type is in other letter case",
         [](std::string& bytes) {
             return ReplaceAll(bytes, "tablepreferences", "taBlepreferences") + ReplaceAll(bytes, "kind", "sort");
         },
         3u},
    };
    for (const Case& c : cases) {
        // Starts each case without the reshaped file of the case before, which OpenStore would
        // refuse. The side files go too, because a leftover write-ahead log must not be applied to
        // the new file.
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(File().string() + suffix);
        {
            auto store = OpenStore();
            ASSERT_NE(store, nullptr) << c.what;
            ASSERT_TRUE(store->SetString("a", "b")) << c.what;
        }
        std::string bytes = ReadBytes(File());
        // An SQLite file header is 100 bytes long, so this also covers the writes to bytes 18 and
        // 19.
        ASSERT_GE(bytes.size(), 100u) << c.what;
        ASSERT_EQ(c.reshape(bytes), c.replacements) << c.what;
        bytes[18] = 1;  // file format versions: rollback journal, no write-ahead log
        bytes[19] = 1;
        WriteBytes(File(), bytes);

        std::string error;
        EXPECT_EQ(PreferenceStore::Open(File(), &error), nullptr) << c.what;
        EXPECT_NE(error.find("not a preference store"), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(ReadBytes(File()), bytes) << c.what;
    }
}

TEST_F(PreferenceStoreTest, FileThatCannotBeCreatedGivesAnError) {
    // A regular file stands where the store's parent folder would have to be, so neither the
    // folder nor the store can be made. The blocker must keep its content.
    const fs::path blocker = folder_.Path() / "a file";
    WriteBytes(blocker, "in the way");
    std::string error;
    EXPECT_EQ(PreferenceStore::Open(blocker / "prefs.sqlite3", &error), nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadBytes(blocker), "in the way");
}

TEST_F(PreferenceStoreTest, TwoThreadsWritingAtOnceLoseNothing) {
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    constexpr int kWritesPerThread = 40;
    // Both threads share one store but write different keys, 2 * 40 = 80 in total, and read each
    // one back at once. The lambda captures by reference, which holds because both threads are
    // joined before the locals go away.
    const auto writer = [&](const std::string& prefix) {
        for (int i = 0; i < kWritesPerThread; ++i) {
            const std::string key = prefix + std::to_string(i);
            EXPECT_TRUE(store->SetString(key, key));
            EXPECT_EQ(store->GetString(key), key);
        }
    };
    std::thread first(writer, "first");
    std::thread second(writer, "second");
    first.join();
    second.join();
    for (const char* prefix : {"first", "second"}) {
        for (int i = 0; i < kWritesPerThread; ++i) {
            const std::string key = prefix + std::to_string(i);
            EXPECT_EQ(store->GetString(key), key);
        }
    }
}

// The whole text must be a number: "12x" stops early and gives no value, as do an empty text and
// one too large for a long. A counter cut short is thus reported instead of being taken for a
// smaller one.
std::optional<long> ParseCounter(const std::string& text) {
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Runs in the forked child until it is killed: every transaction writes the
// same counter under "A" and "B". The first commit is announced on `readyFd`.
[[noreturn]] void WriteCounterPairsUntilKilled(const fs::path& file, int readyFd) {
    auto store = PreferenceStore::Open(file);
    if (!store) _exit(2);
    // Goes on from what the previous round left in the file. If that was 37, the first pair
    // written is 38, which lets the parent demand that the counter grows in each round.
    long counter = ParseCounter(store->GetString("A", "0")).value_or(0);
    bool announced = false;
    // Bounded, so that a writer whose parent died does not run on forever.
    const auto giveUp = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < giveUp) {
        const std::string text = std::to_string(++counter);
        PreferenceStore::Transaction transaction(*store);
        // The exit codes tell the parent what went wrong: 2 for opening, 3 for a write or commit,
        // 4 for the announcement. The transaction lives for one pass of the loop, so each pair is
        // a group of its own.
        if (!store->SetString("A", text) || !store->SetString("B", text) || !transaction.Commit()) _exit(3);
        if (!announced) {
            const char ready = 1;
            // Sent after the commit has returned, never before, so the byte proves that at least
            // one new pair is stored. Later commits are not announced.
            if (write(readyFd, &ready, 1) != 1) _exit(4);
            announced = true;
        }
    }
    _exit(0);
}

bool WaitForByte(int fd, std::chrono::milliseconds timeout) {
    pollfd wait{fd, POLLIN, 0};
    char byte = 0;
    // When the writing end is closed without a byte, poll can also return 1, but read then returns
    // 0 and the result is false. A timeout makes poll return 0 and skips the read, which would
    // block.
    return poll(&wait, 1, static_cast<int>(timeout.count())) == 1 && read(fd, &byte, 1) == 1;
}

TEST_F(PreferenceStoreTest, KilledWriterNeverLeavesHalfATransaction) {
    const fs::path file = File();
    const unsigned seed = std::random_device{}();
    // The seed appears in the message of a failure, so that the same delays can be tried again.
    SCOPED_TRACE("delay seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMs(5, 60);

    long lastCounter = 0;
    for (int round = 0; round < 5; ++round) {
        const int delay = delayMs(random);
        SCOPED_TRACE("round " + std::to_string(round) + ", kill after " + std::to_string(delay) + " ms");
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            WriteCounterPairsUntilKilled(file, ready[1]);
        }
        // The parent must give up its copy of the writing end. Otherwise a child that died early
        // would not end the pipe, and the wait would last the full 10 seconds.
        close(ready[1]);
        const bool committed = WaitForByte(ready[0], 10s);
        close(ready[0]);
        if (committed) std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        // Kills and reaps the child before asserting on `committed`, so that a failed wait leaves
        // no writer running on the file.
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(committed) << "the writer never committed (exit status " << status << ")";
        // A child that ended through _exit was not interrupted at work, so the round would show
        // nothing about a kill between the two writes.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped by itself: " << status;

        auto store = OpenStore();
        ASSERT_NE(store, nullptr);
        const std::string a = store->GetString("A");
        const std::string b = store->GetString("B");
        EXPECT_EQ(a, b);
        const auto counter = ParseCounter(a);
        ASSERT_TRUE(counter.has_value()) << "\"" << a << "\"";
        // Equal values alone would also hold if the last pairs had been lost together. Since the
        // child announced a commit above the old counter, the stored one must be greater.
        EXPECT_GT(*counter, lastCounter) << "a commit the writer announced was lost";
        lastCounter = *counter;
    }
}

// Sets an environment variable (or removes it, for none) and puts the old value back.
class EnvironmentOverride {
public:
    // The old value is copied into a string before Apply runs, because setenv may invalidate the
    // pointer that getenv returned. The name is kept as a bare pointer and must outlive the
    // object, as the literals used here do.
    EnvironmentOverride(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        Apply(value);
    }
    // Restores the variable even when a failed assertion leaves the test early. If it was unset
    // before, old_ is empty and the variable is removed again instead of being set to "".
    ~EnvironmentOverride() { Apply(old_); }
    EnvironmentOverride(const EnvironmentOverride&) = delete;
    EnvironmentOverride& operator=(const EnvironmentOverride&) = delete;

private:
    void Apply(const std::optional<std::string>& value) {
        if (value) {
            setenv(name_, value->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DefaultDataDirectoryTest, FollowsXdgDataHomeWhenItIsAnAbsolutePath) {
    // An empty or relative value counts as unset, and the folder under HOME is used. HOME is
    // overridden as well, so the result does not depend on who runs the test.
    const struct {
        const char* name;
        std::optional<std::string> xdgDataHome;
        fs::path expected;
    } cases[] = {
        {"absolute", "/srv/player data", "/srv/player data/giftcarver"},
        {"unset", std::nullopt, "/home/player/.local/share/giftcarver"},
        {"empty", "", "/home/player/.local/share/giftcarver"},
        {"relative", "relative/data", "/home/player/.local/share/giftcarver"},
    };
    const EnvironmentOverride home("HOME", "/home/player");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const EnvironmentOverride xdg("XDG_DATA_HOME", c.xdgDataHome);
        EXPECT_EQ(DefaultDataDirectory(), c.expected);
    }
}

TEST(DefaultDataDirectoryTest, StoreFileLiesInTheDataFolder) {
    EXPECT_EQ(PreferenceFileIn("/home/player/.local/share/giftcarver"),
              fs::path("/home/player/.local/share/giftcarver/prefs.sqlite3"));
}

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The store in use belongs to the whole process, so it is remembered and taken away for
        // the test. The pointer does not own the store; TearDown only hands it back.
        previous_ = PlayerPrefs::Current();
        PlayerPrefs::Use(nullptr);
    }
    void TearDown() override { PlayerPrefs::Use(previous_); }

    PreferenceStore* previous_ = nullptr;
    LogCapture log_;
};

TEST_F(PlayerPrefsTest, WithoutAStoreReadsFallBackAndEveryWriteFailsWithOneError) {
    EXPECT_EQ(PlayerPrefs::GetString("UserData", "fallback"), "fallback");
    EXPECT_EQ(PlayerPrefs::GetFloat("GlobalVolume", 0.5f), 0.5f);
    EXPECT_FALSE(PlayerPrefs::HasKey("UserData"));
    EXPECT_EQ(PlayerPrefs::Find("UserData").kind, PreferenceStore::Entry::Kind::Missing);
    EXPECT_EQ(log_.Count(LogLevel::Error, ""), 0u);

    const struct {
        const char* name;
        bool (*write)();
    } writes[] = {
        {R"(SetString "UserData")", [] { return PlayerPrefs::SetString("UserData", "{}"); }},
        {R"(SetFloat "GlobalVolume")", [] { return PlayerPrefs::SetFloat("GlobalVolume", 1.0f); }},
        {R"(DeleteKey "UserData")", [] { return PlayerPrefs::DeleteKey("UserData"); }},
        {"DeleteAll", [] { return PlayerPrefs::DeleteAll(); }},
        {"Save", [] { return PlayerPrefs::Save(); }},
    };
    // The log is cleared before each write, so the single error counted belongs to that write, and
    // it must name the operation and, where there is one, the key.
    for (const auto& w : writes) {
        SCOPED_TRACE(w.name);
        log_.Clear();
        EXPECT_FALSE(w.write());
        EXPECT_EQ(log_.Count(LogLevel::Error, ""), 1u);
        EXPECT_TRUE(log_.Contains(LogLevel::Error, w.name));
    }
}

TEST_F(PlayerPrefsTest, ReadsAndWritesTheStoreInUse) {
    TempFolder folder;
    // Declared after the folder, so the store is closed before the folder object is destroyed.
    auto store = PreferenceStore::Open(PreferenceFileIn(folder.Path()));
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(store->SetString("mLanguage", "EN"));

    PlayerPrefs::Use(store.get());
    EXPECT_EQ(PlayerPrefs::Current(), store.get());
    EXPECT_EQ(PlayerPrefs::GetString("mLanguage"), "EN");
    EXPECT_TRUE(PlayerPrefs::SetFloat("GlobalBGM", 1.0f));
    EXPECT_TRUE(PlayerPrefs::SetString("CurrentDay", "20240101"));
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(store->GetFloat("GlobalBGM"), 1.0f);
    EXPECT_EQ(store->GetString("CurrentDay"), "20240101");
    EXPECT_TRUE(PlayerPrefs::DeleteKey("CurrentDay"));
    EXPECT_FALSE(store->HasKey("CurrentDay"));

    // Must come before the end of the test body: the store is destroyed there, while TearDown runs
    // later, and PlayerPrefs would point to a dead store in between.
    PlayerPrefs::Use(nullptr);
    EXPECT_EQ(PlayerPrefs::GetString("mLanguage", "none"), "none");
}

}  // namespace
}  // namespace engine

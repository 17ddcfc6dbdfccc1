/*
 * Checks which paths a text file reader accepts and the exact wording it gives for those it
 * refuses. Each test builds its files in a temporary folder, then reads the outcome through ok(),
 * text(), problem() and missing(). The kind check is also called alone, where an empty optional
 * means there is no objection.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/TextFile.h"
#include "support/NamedPipe.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using testsupport::NamedPipe;
using testsupport::TempFolder;

// Binary mode writes the bytes unchanged. The temporary stream is closed at the end of the
// statement, so the file is complete when the function returns.
void WriteText(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// A file of that many bytes that takes no room on the disk.
void WriteSparse(const fs::path& file, std::uintmax_t bytes) {
    // Creates the file and closes it at once, because resize_file needs an existing file. The
    // added range reads as zero bytes.
    std::ofstream{file};
    fs::resize_file(file, bytes);
}

TEST(TextFileTest, ReadsRegularFilesAndSymlinksToThem) {
    TempFolder folder;
    const fs::path file = folder.Path() / "table.json";
    WriteText(file, "[1, 2]");
    fs::create_symlink(file, folder.Path() / "link.json");
    // An empty file is a valid read, so callers must use ok() and not an empty text to detect
    // failure.
    WriteText(folder.Path() / "empty.json", "");
    const struct {
        const char* name;
        const char* text;
    } cases[] = {{"table.json", "[1, 2]"}, {"link.json", "[1, 2]"}, {"empty.json", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TextFile read = TextFile::Read(folder.Path() / c.name);
        ASSERT_TRUE(read.ok()) << read.problem();
        EXPECT_EQ(read.text(), c.text);
        EXPECT_TRUE(read.problem().empty());
    }
}

TEST(TextFileTest, ReadsAFileOfExactlyTheLimit) {
    TempFolder folder;
    const fs::path file = folder.Path() / "largest.json";
    // The limit is inclusive: this size is read in full, and one byte more is refused in the next
    // test.
    WriteSparse(file, TextFile::kMaxBytes);
    const TextFile read = TextFile::Read(file);
    ASSERT_TRUE(read.ok()) << read.problem();
    EXPECT_EQ(read.text().size(), TextFile::kMaxBytes);
}

TEST(TextFileTest, RefusesWhatIsNoRegularFileOrTooLarge) {
    TempFolder folder;
    const fs::path root = folder.Path();
    // Declared after the folder, so it is destroyed before the folder that holds it. Opening a
    // pipe for reading normally waits for a writer, so a read that did not refuse it could hang
    // here.
    NamedPipe pipe(root / "pipe.json");
    ASSERT_TRUE(pipe.made());
    // This device delivers zeros without end, so reading up to the end of the file would not
    // finish.
    fs::create_symlink("/dev/zero", root / "zero.json");
    fs::create_symlink(root / "pipe.json", root / "link-to-pipe.json");
    // The link exists but its target does not, and that counts as missing, as with a path that is
    // not there at all.
    fs::create_symlink(root / "gone.json", root / "dangling.json");
    fs::create_directories(root / "folder.json");
    WriteSparse(root / "huge.json", TextFile::kMaxBytes + 1);
    const struct {
        const char* name;
        const char* problem;
        bool missing;
    } cases[] = {
        {"absent.json", "is missing", true},
        {"dangling.json", "is missing", true},
        {"folder.json", "is a folder, not a regular file", false},
        {"pipe.json", "is a named pipe, not a regular file", false},
        {"link-to-pipe.json", "is a named pipe, not a regular file", false},
        {"zero.json", "is a character device, not a regular file", false},
        {"huge.json", "is larger than 32 MiB", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TextFile read = TextFile::Read(root / c.name);
        EXPECT_FALSE(read.ok());
        EXPECT_TRUE(read.text().empty());
        EXPECT_EQ(read.problem(), c.problem);
        // Separates a path with nothing behind it from one that exists but was refused.
        EXPECT_EQ(read.missing(), c.missing);
    }
}

TEST(TextFileTest, KindProblemNamesOnlyWhatIsThereButNotRegular) {
    TempFolder folder;
    NamedPipe pipe(folder.Path() / "sound.wav");
    ASSERT_TRUE(pipe.made());
    WriteText(folder.Path() / "picture.png", "png");
    EXPECT_EQ(TextFile::KindProblem(folder.Path() / "sound.wav"), "is a named pipe, not a regular file");
    EXPECT_EQ(TextFile::KindProblem("/dev/null"), "is a character device, not a regular file");
    EXPECT_EQ(TextFile::KindProblem(folder.Path() / "picture.png"), std::nullopt);
    // An absent file gives no kind problem, so this result alone does not prove that the file
    // exists.
    EXPECT_EQ(TextFile::KindProblem(folder.Path() / "absent.png"), std::nullopt);
}

}  // namespace
}  // namespace engine

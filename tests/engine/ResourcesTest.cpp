/*
 * Checks how text assets are found by a path without extension under a root folder, and how that
 * folder is found from the program's location. The fixture builds a small content tree in a
 * temporary folder and makes it the root during a test. Paths that name no file or lead out of the
 * root must give an empty result.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <random>
#include <string>

#include "engine/Resources.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using testsupport::TempFolder;

void WriteText(const fs::path& file, const std::string& text) {
    // An ofstream does not create missing folders; without this the write would fail silently.
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The root is static and outlives the test, so TearDown puts the old one back.
        previousRoot_ = Resources::Root();
        root_ = folder_.Path() / "content";
        WriteText(root_ / "Configs" / "Config.json", R"({"基础展位数":"6"})");
        WriteText(root_ / "Configs" / "Config.txt", "the json file wins");
        WriteText(root_ / "Configs" / "Language.txt", "EN\tCN");
        // Lies one level above the root, so "../Secret" would reach a real file if the lookup
        // followed it.
        WriteText(folder_.Path() / "Secret.json", "outside the content folder");
        fs::create_directories(root_ / "Configs" / "Folder.json");
        Resources::SetRoot(root_);
    }
    void TearDown() override { Resources::SetRoot(previousRoot_); }

    TempFolder folder_;
    fs::path root_;
    fs::path previousRoot_;
};

TEST_F(ResourcesTest, ResolvesTextAssetsByPathWithoutExtension) {
    const struct {
        const char* resource;
        const char* expectedFile;
    } cases[] = {
        {"Configs/Config", "Configs/Config.json"},
        {"Configs/Language", "Configs/Language.txt"},
        {"Configs/./Config", "Configs/./Config.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.resource);
        const auto file = Resources::FindTextAsset(c.resource);
        ASSERT_TRUE(file.has_value());
        // Paths compare element by element, so the "." in "Configs/./Config" must still be in the
        // result.
        EXPECT_EQ(*file, root_ / c.expectedFile);
    }
    EXPECT_EQ(Resources::LoadText("Configs/Config"), R"({"基础展位数":"6"})");
    EXPECT_EQ(Resources::LoadText("Configs/Language"), "EN\tCN");
}

TEST_F(ResourcesTest, MissingOrEscapingPathsGiveNone) {
    // Joining an absolute path to a root with operator/ drops the root, so a plain join would
    // reach Secret.json.
    const fs::path absolute = folder_.Path() / "Secret";
    const std::string cases[] = {
        "Configs/Missing",
        "Configs/Config.json",  // the extension is not part of the resource path
        "Configs/Folder",       // a folder is no asset
        "",
        "../Secret",
        "Configs/../../Secret",
        absolute.string(),
    };
    for (const auto& resource : cases) {
        SCOPED_TRACE(resource);
        EXPECT_FALSE(Resources::FindTextAsset(resource).has_value());
        EXPECT_FALSE(Resources::LoadText(resource).has_value());
    }
}

TEST(ResourcesContentFolderTest, FindsTheContentFolderNextToOrAboveTheProgram) {
    TempFolder folder;
    fs::create_directories(folder.Path() / "content" / "Configs");
    // A content folder without tables is someone else's folder and is passed over.
    fs::create_directories(folder.Path() / "build" / "content");
    const fs::path program = folder.Path() / "build" / "app" / "giftcarver";
    EXPECT_EQ(Resources::FindContentNextToProgram(program), fs::canonical(folder.Path() / "content"));

    TempFolder empty;
    EXPECT_FALSE(Resources::FindContentNextToProgram(empty.Path() / "a" / "b" / "c" / "giftcarver").has_value());
}

}  // namespace
}  // namespace engine

/*
 * Checks what ContentCheck reports for good and for damaged content. The shipped folder must give
 * no problem at all. The other tests write a minimal content folder into a TempFolder, spoil one
 * or more files there, run the check and look for the expected lines among the problems. Two
 * parameterised suites hold the bulk of the cases: one edits a JSON value through EditJson, the
 * other swaps a file for something that is not a regular file. Both compare the start of the line
 * and whether the problem stops the start-up.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "ContentProblemAssertions.h"
#include "DataTestSupport.h"
#include "data/ContentCheck.h"
#include "support/NamedPipe.h"

namespace {

using J = nlohmann::ordered_json;

using testsupport::EditJson;
using testsupport::ProblemLines;

// The printed lines appear only on failure, so a broken shipped table is named in the test output
// without running the check by hand.
TEST(ContentCheckTest, ShippedContentPasses) {
    const auto problems = ContentCheck(GIFTCARVER_CONTENT_DIR).Run();
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(ProblemLines(problems));
}

// One edit to one table and the problem line it must cause. Expected text is a prefix, so it can
// stop after the part that matters, such as the key, and leave the rest of the wording free.
struct BrokenCase {
    const char* name;
    const char* file;  // under Configs/
    // Gets the whole document by reference, so a case may change a value, drop a row or, as
    // NoUnitWord does, replace the table altogether.
    std::function<void(J&)> change;
    const char* expected;  // the problem line starts with this
    // Compared exactly: a problem with the right text but the other effect on start-up fails the
    // case.
    bool blocksStart;
};

// GoogleTest finds this overload by argument-dependent lookup. Without it, a failing case would be
// printed as the raw bytes of the struct.
void PrintTo(const BrokenCase& broken, std::ostream* out) { *out << broken.name; }

// Adds nothing to TestWithParam; it only gives the cases a suite name that TEST_P and
// INSTANTIATE_TEST_SUITE_P can share.
class ContentCheckBrokenTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(ContentCheckBrokenTest, NamesFileRowAndKey) {
    testsupport::TempFolder content;
    testsupport::WriteMinimalContent(content.Path());
    // The untouched content has to pass first. Otherwise a problem found below could come from the
    // minimal content and not from the edit.
    ASSERT_TRUE(ContentCheck(content.Path()).Run().empty());

    const BrokenCase& broken = GetParam();
    EditJson(content.Path() / "Configs" / broken.file, broken.change);
    const auto problems = ContentCheck(content.Path()).Run();
    ASSERT_FALSE(problems.empty());
    // One matching line is enough, because a single edit may lead to further problems that the
    // case does not list.
    EXPECT_TRUE(testsupport::HasProblemStartingWith(problems, broken.expected, broken.blocksStart));
}

// Row numbers count from 0 inside the array that holds the rows, which is "allGiftInfo" in
// _giftTest.json and "unti" in Language.json. SettingTwice shows the count: the minimal
// Config.json has rows 0 to 7, so the appended copy of row 0 is reported as row 8. SettingMissing
// erases row 7, and with no row left to point at, its line names only the file and the key. Cases
// whose name ends in StillStarts expect false for blocksStart.
const BrokenCase kBrokenCases[] = {
    {"SettingValueWrittenAsNumber", "Config.json", [](J& t) { t[1]["Value"] = 3; },
     "Configs/Config.json, row 1, key \"Value\": holds a number", true},
    {"SettingMoneyThatDoesNotParse", "Config.json", [](J& t) { t[2]["Value"] = "5OO"; },
     "Configs/Config.json, row 2, key \"Value\": \"5OO\" is not an amount", true},
    {"SettingFloatThatDoesNotParse", "Config.json", [](J& t) { t[3]["Value"] = "two"; },
     "Configs/Config.json, row 3, key \"Value\": \"two\" is not a number", true},
    {"SettingMissing", "Config.json", [](J& t) { t.erase(7); },
     "Configs/Config.json, key \"Name\": the setting \"每秒收益价值比例\" is missing", true},
    {"SettingTwice", "Config.json", [](J& t) { t.push_back(t[0]); },
     "Configs/Config.json, row 8, key \"Name\": setting \"基础增益数\" already appears in row 0", true},
    {"RowNotAnObject", "AwardGiftJson.json", [](J& t) { t.push_back("oops"); },
     "Configs/AwardGiftJson.json, row 2: the row is text", true},
    {"GiftKindIdTwice", "AwardGiftJson.json", [](J& t) { t[1]["ID"] = 0; },
     "Configs/AwardGiftJson.json, row 1, key \"ID\": id 0 already appears in row 0", true},
    {"GiftKindBoundsReversed", "AwardGiftJson.json", [](J& t) { t[0]["Value_Max"] = 10; },
     "Configs/AwardGiftJson.json, row 0, key \"Value_Max\"", true},
    {"GiftKindColourNotHex", "AwardGiftJson.json", [](J& t) { t[0]["Color"] = "#FFFFFF"; },
     "Configs/AwardGiftJson.json, row 0, key \"Color\"", true},
    {"GiftKindColourSevenDigits", "AwardGiftJson.json", [](J& t) { t[1]["Color"] = "FFFFFFF"; },
     "Configs/AwardGiftJson.json, row 1, key \"Color\": \"FFFFFFF\" is not", true},
    {"GiftKindColourEmpty", "AwardGiftJson.json", [](J& t) { t[0]["Color"] = ""; },
     "Configs/AwardGiftJson.json, row 0, key \"Color\"", true},
    {"GiftKindColourNotDigits", "AwardGiftJson.json", [](J& t) { t[0]["Color"] = "GG00GG"; },
     "Configs/AwardGiftJson.json, row 0, key \"Color\": \"GG00GG\" is not", true},
    {"GiftKindColourNaN", "AwardGiftJson.json", [](J& t) { t[0]["Color"] = "NaNNaNNa"; },
     "Configs/AwardGiftJson.json, row 0, key \"Color\": \"NaNNaNNa\" is not", true},
    {"GiftKindColourHuge", "AwardGiftJson.json", [](J& t) { t[0]["Color"] = std::string(100000, 'F'); },
     "Configs/AwardGiftJson.json, row 0, key \"Color\"", true},
    {"GiftKindColourANumber", "AwardGiftJson.json", [](J& t) { t[0]["Color"] = 16777215; },
     "Configs/AwardGiftJson.json, row 0, key \"Color\"", true},
    {"GiftKindWeightAsText", "AwardGiftJson.json", [](J& t) { t[0]["Weight"] = "80"; },
     "Configs/AwardGiftJson.json, row 0, key \"Weight\": holds text", true},
    {"AwardModelNameTwice", "AwardModelJson.json", [](J& t) { t[1]["Name"] = "泰迪熊"; },
     "Configs/AwardModelJson.json, row 1, key \"Name\": \"泰迪熊\" already appears in row 0", true},
    {"MoreGiftsThanAwardModels", "AwardModelJson.json", [](J& t) { t.erase(1); },
     "Configs/_giftTest.json, key \"allGiftInfo\": holds 2 gifts but Configs/AwardModelJson has 1", true},
    {"GiftNameTwice", "_giftTest.json", [](J& t) { t["allGiftInfo"][1]["name"] = "TeddyBear"; },
     "Configs/_giftTest.json, row 1, key \"name\"", true},
    {"LevelCostNotAnAmountStillStarts", "ProductionNewMathf.json", [](J& t) { t[4]["Power_300"] = "1e9"; },
     "Configs/ProductionNewMathf.json, row 4, key \"Power_300\": \"1e9\" is not an amount", false},
    {"GiftVectorMissingAxis", "_giftTest.json", [](J& t) { t["allGiftInfo"][0]["lastAngle"].erase("z"); },
     "Configs/_giftTest.json, row 0, key \"z\"", true},
    {"EncourageIdsOutOfSequence", "Encourage.json", [](J& t) { t[1]["ID"] = "5"; },
     "Configs/Encourage.json, row 1, key \"ID\"", true},
    {"TooFewEncouragements", "Encourage.json", [](J& t) { t.erase(2); }, "Configs/Encourage.json: at least 3", true},
    {"VibrationRowMissingForALayer", "VibratorConfig.json", [](J& t) { t.erase(1); },
     "Configs/VibratorConfig.json: the models have 2 cuttable layers but only 1", true},
    {"NoUnitWord", "BigIntergaeIndex.json", [](J& t) { t = J::array(); },
     "Configs/BigIntergaeIndex.json: at least one unit word", true},
    {"StatisticsNameTwiceStillStarts", "StatisticsData.json", [](J& t) { t[1]["Key_Name"] = "Cut"; },
     "Configs/StatisticsData.json, row 1, key \"Key_Name\"", false},
    {"LanguageColumnMissingStillStarts", "Language.json", [](J& t) { t["unti"][0].erase("RU"); },
     "Configs/Language.json, row 0, key \"RU\"", false},
    {"ScaleNotPositive", "SpliteModelJson.json", [](J& t) { t[0]["Scale"] = 0; },
     "Configs/SpliteModelJson.json, row 0, key \"Scale\"", true},
};

// The case name becomes the test name, so it must be unique in the table and made of letters and
// digits that GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(Tables, ContentCheckBrokenTest, ::testing::ValuesIn(kBrokenCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Three files are spoiled before a single run, which shows that the check goes on after a bad file
// and reports the others too.
TEST(ContentCheckTest, MissingOrMalformedFilesAreNamed) {
    testsupport::TempFolder content;
    testsupport::WriteMinimalContent(content.Path());
    std::filesystem::remove(content.Path() / "Configs" / "Encourage.json");
    // The text breaks off after a key, so parsing itself fails; the next file parses well but has
    // the wrong outer type.
    testsupport::WriteFile(content.Path() / "Configs" / "Config.json", "[{\"ID\": ");
    testsupport::WriteFile(content.Path() / "Configs" / "Language.json", "[]");
    const auto lines = ProblemLines(ContentCheck(content.Path()).Run());
    const std::vector<std::string> expected = {"Configs/Config.json: the file is not valid JSON",
                                               "Configs/Encourage.json: the table file is missing",
                                               "Configs/Language.json: the file must hold a JSON object, not an array"};
    // The listed lines are compared in full, yet other lines may stand between them, since missing
    // tables can cause more problems.
    for (const auto& line : expected) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    }
}

}  // namespace

namespace {

// Every checker reads its files through the same reader: a named pipe, which
// would block the check, or a device is named as a problem and never read.
struct UnreadableCase {
    const char* name;
    const char* file;  // replaced by a named pipe or a link to /dev/null
    // True puts a named pipe in place of the file, false a symbolic link to /dev/null.
    bool pipe;
    const char* expected;  // the problem line starts with this
};

void PrintTo(const UnreadableCase& unreadable, std::ostream* out) { *out << unreadable.name; }

class ContentCheckUnreadableTest : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(ContentCheckUnreadableTest, NamesTheKindOfFile) {
    testsupport::TempFolder content;
    testsupport::WriteMinimalContent(content.Path());
    const UnreadableCase& unreadable = GetParam();
    const std::filesystem::path file = content.Path() / unreadable.file;
    // The regular file has to go first: neither a pipe nor a link can be created at a path that is
    // already taken.
    std::filesystem::remove(file);
    // Declared outside the branch so that the pipe object lives until the check has run, while the
    // link cases create none.
    std::optional<testsupport::NamedPipe> pipe;
    if (unreadable.pipe) {
        pipe.emplace(file);
        // Stops here if the pipe could not be made; the check would otherwise report a missing
        // file and hide the real cause.
        ASSERT_TRUE(pipe->made());
    } else {
        // The check has to judge the target of the link: the expected lines speak of a character
        // device, not of a link.
        std::filesystem::create_symlink("/dev/null", file);
    }
    // A check that opened the pipe would hang at this call instead of failing an expectation.
    const auto problems = ContentCheck(content.Path()).Run();
    EXPECT_TRUE(testsupport::HasProblemStartingWith(problems, unreadable.expected, true));
}

// The cases reach a table, a scene, a layout, a mesh and an animation clip. The line does not
// always start with the replaced file: the unreadable clip is reported against the award prefab
// whose "clips" key refers to it, and the mesh line adds the layout row that needs it.
const UnreadableCase kUnreadableCases[] = {
    {"TableIsAPipe", "Configs/Config.json", true, "Configs/Config.json: the file is a named pipe, not a regular file"},
    {"SceneIsADevice", "Scenes/Main.json", false,
     "Scenes/Main.json: the file is a character device, not a regular file"},
    {"LayoutIsAPipe", "Configs/SpliteModelPositionJson/Splite_0.json", true,
     "Configs/SpliteModelPositionJson/Splite_0.json: the file is a named pipe, not a regular file"},
    {"MeshIsADevice", "Prefabs/SpliteController/SpliteModelMesh/Splite_0/mesh0.json", false,
     "Prefabs/SpliteController/SpliteModelMesh/Splite_0/mesh0.json: the mesh of layout row 0 cannot be read: the "
     "file is a character device, not a regular file"},
    {"RevealClipIsAPipe", "Animations/Gifts/Reveal.json", true,
     "Prefabs/SpliteController/SpliteAward/00_TeddyBear.json, key \"clips\": the reveal clip "
     "\"Animations/Gifts/Reveal\" cannot be read: its file is a named pipe, not a regular file"},
};

INSTANTIATE_TEST_SUITE_P(Files, ContentCheckUnreadableTest, ::testing::ValuesIn(kUnreadableCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

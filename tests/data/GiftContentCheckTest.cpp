/*
 * Runs the gift template check on good and on broken content folders and compares the problems it
 * reports. The shipped content has to give none. For each broken case a minimal folder is written
 * afresh, seen to pass, changed by the function in the case's row, and checked again for a line
 * with the expected start and the expected blocking flag. One test also goes through ContentCheck,
 * to show that the wider check includes this one.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ContentProblemAssertions.h"
#include "DataTestSupport.h"
#include "data/ContentCheck.h"
#include "data/GiftContentCheck.h"

namespace {

namespace fs = std::filesystem;
using J = nlohmann::ordered_json;

// Relative to the content root, which each use puts in front. The expected problem lines open with
// the same relative path.
const fs::path kGifts = "Prefabs/SpliteController/SpliteAward";
const fs::path kTeddy = kGifts / "00_TeddyBear.json";
const fs::path kMusicBox = kGifts / "01_MusicBox.json";

using testsupport::ProblemLines;

// Runs the gift check alone, without the rest of ContentCheck; an empty result means that it found
// nothing to report.
std::vector<ContentProblem> Check(const fs::path& root) {
    std::vector<ContentProblem> problems;
    GiftContentCheck(root).Run(problems);
    return problems;
}

TEST(GiftContentCheckTest, ShippedGiftsPassAndTheTableCheckRunsIt) {
    const auto shipped = Check(GIFTCARVER_CONTENT_DIR);
    EXPECT_TRUE(shipped.empty()) << ::testing::PrintToString(ProblemLines(shipped));

    // The minimal content has two templates for two award models. With one removed, the line about
    // 1 gift template has to come out of ContentCheck, which shows that it runs the gift check as
    // well.
    testsupport::TempFolder content;
    testsupport::WriteMinimalContent(content.Path());
    fs::remove(content.Path() / kMusicBox);
    EXPECT_TRUE(testsupport::HasProblemStartingWith(
        ContentCheck(content.Path()).Run(), "Prefabs/SpliteController/SpliteAward: holds 1 gift templates", true));
}

struct BrokenGiftCase {
    const char* name;
    // Gets the root of the temporary folder and edits the files below it in place.
    std::function<void(const fs::path& root)> change;
    const char* expected;  // the problem line starts with this
    // Whether the problem is expected to stop the start. The rows whose name ends in StillStart or
    // StillStarts expect false, the others true.
    bool blocksStart;
};

// GoogleTest picks this overload by the argument's type and shows the case name in its messages;
// without it the struct would be printed as raw bytes.
void PrintTo(const BrokenGiftCase& broken, std::ostream* out) { *out << broken.name; }

void EditTemplate(const fs::path& root, const fs::path& file, const std::function<void(J&)>& change) {
    testsupport::EditJson(root / file, change);
}

// Builds a child object with a single MeshRenderer. The JSON library guesses array or object from
// a brace list, and a list made up of pairs that start with a string becomes an object, as the
// outer braces do here; J::array takes that guess away for the components.
J RendererChild(const char* mesh, const char* material) {
    return {{"name", "Part"},
            {"components", J::array({{{"type", "MeshRenderer"}, {"mesh", mesh}, {"material", material}}})}};
}

class GiftContentCheckBrokenTest : public ::testing::TestWithParam<BrokenGiftCase> {};

TEST_P(GiftContentCheckBrokenTest, NamesTemplateAndKey) {
    testsupport::TempFolder content;
    testsupport::WriteMinimalContent(content.Path());
    // If the untouched folder already had a problem, a case could pass or fail for a reason other
    // than its own change.
    ASSERT_TRUE(Check(content.Path()).empty()) << ::testing::PrintToString(ProblemLines(Check(content.Path())));

    const BrokenGiftCase& broken = GetParam();
    broken.change(content.Path());
    // Only the start of the line is given in a row, so the wording after it can change without
    // breaking the case.
    EXPECT_TRUE(testsupport::HasProblemStartingWith(Check(content.Path()), broken.expected, broken.blocksStart));
}

// The minimal content: award models TeddyBear and MusicBox, templates 00_TeddyBear and 01_MusicBox
// with an Animation playing "Animations/Gifts/Reveal" (3 s).
const BrokenGiftCase kBrokenCases[] = {
    {"TemplateMissing", [](const fs::path& root) { fs::remove(root / kTeddy); },
     "Prefabs/SpliteController/SpliteAward: holds 1 gift templates but Configs/AwardModelJson.json has 2 rows", true},
    {"TemplateMoreThanModels",
     [](const fs::path& root) { fs::copy_file(root / kMusicBox, root / kGifts / "02_Extra.json"); },
     "Prefabs/SpliteController/SpliteAward: holds 3 gift templates but Configs/AwardModelJson.json has 2 rows", true},
    {"TemplateNotJson", [](const fs::path& root) { testsupport::WriteFile(root / kMusicBox, "{\"name\": "); },
     "Prefabs/SpliteController/SpliteAward/01_MusicBox.json: the file is not valid JSON", true},
    {"RootWithoutName", [](const fs::path& root) { EditTemplate(root, kTeddy, [](J& t) { t.erase("name"); }); },
     "Prefabs/SpliteController/SpliteAward/00_TeddyBear.json, key \"name\": the gift model needs a name", true},
    {"NameWithoutGiftInfo",
     [](const fs::path& root) { EditTemplate(root, kMusicBox, [](J& t) { t["name"] = "ToyRobot"; }); },
     "Prefabs/SpliteController/SpliteAward/01_MusicBox.json, key \"name\": the gift model \"ToyRobot\" has no "
     "placement in Configs/_giftTest.json",
     true},
    {"NoAnimation", [](const fs::path& root) { EditTemplate(root, kTeddy, [](J& t) { t.erase("components"); }); },
     "Prefabs/SpliteController/SpliteAward/00_TeddyBear.json, key \"components\": the gift's root needs an Animation",
     true},
    {"AnimationOnAChildOnly",
     [](const fs::path& root) {
         // The copy into the child comes before the erase. The other way round, reading the erased
         // key would put a null into the child in place of the Animation.
         EditTemplate(root, kTeddy, [](J& t) {
             t["children"] = J::array({{{"name", "Model"}, {"components", t["components"]}}});
             t.erase("components");
         });
     },
     "Prefabs/SpliteController/SpliteAward/00_TeddyBear.json, key \"components\": the gift's root needs an Animation",
     true},
    {"AnimationWithoutClip",
     [](const fs::path& root) {
         // The Animation stays and only its clip list is emptied, so the check gets past the
         // missing-Animation rule and reaches the one for clips.
         EditTemplate(root, kMusicBox, [](J& t) { t["components"][0]["clips"] = J::array(); });
     },
     "Prefabs/SpliteController/SpliteAward/01_MusicBox.json, key \"clips\": the gift's Animation has no clip", true},
    {"ClipMissing",
     [](const fs::path& root) {
         // This path has no file behind it and is reported as missing. The next case keeps the
         // file and spoils its content, which has to give a different line.
         EditTemplate(root, kMusicBox, [](J& t) { t["components"][0]["clips"] = J::array({"Animations/Gifts/Gone"}); });
     },
     "Prefabs/SpliteController/SpliteAward/01_MusicBox.json, key \"clips\": the reveal clip \"Animations/Gifts/Gone\" "
     "is missing",
     true},
    {"ClipWithoutLength",
     [](const fs::path& root) {
         // Both templates play this clip; the row looks for the line of template 00. With no
         // length and no curves, nothing gives the clip a duration.
         testsupport::WriteJson(root / "Animations/Gifts/Reveal.json", J{{"name", "Reveal"}, {"curves", J::array()}});
     },
     "Prefabs/SpliteController/SpliteAward/00_TeddyBear.json, key \"clips\": the reveal clip "
     "\"Animations/Gifts/Reveal\" "
     "cannot be read or lasts no time",
     true},
    {"ClipShorterThanTheTurnsStillStarts",
     [](const fs::path& root) {
         // The minimal clip lasts 3 s. At 1.5 s it is still readable, so the problem is reported
         // without blocking the start.
         testsupport::EditJson(root / "Animations/Gifts/Reveal.json", [](J& clip) { clip["length"] = 1.5; });
     },
     "Prefabs/SpliteController/SpliteAward/00_TeddyBear.json, key \"clips\": the reveal clip "
     "\"Animations/Gifts/Reveal\" "
     "lasts 1.5 s",
     false},
    {"TemplatesOutOfTableOrderStillStart",
     [](const fs::path& root) {
         // Swapping the two names keeps both of them in the gift table and keeps them distinct, so
         // only the order is off: template 0 is now MusicBox where gift 0 is TeddyBear.
         EditTemplate(root, kTeddy, [](J& t) { t["name"] = "MusicBox"; });
         EditTemplate(root, kMusicBox, [](J& t) { t["name"] = "TeddyBear"; });
     },
     "Prefabs/SpliteController/SpliteAward/00_TeddyBear.json, key \"name\": template 0 is \"MusicBox\" but gift 0 of "
     "Configs/_giftTest.json is \"TeddyBear\"",
     false},
    {"NameTwiceStillStarts",
     [](const fs::path& root) { EditTemplate(root, kMusicBox, [](J& t) { t["name"] = "TeddyBear"; }); },
     "Prefabs/SpliteController/SpliteAward/01_MusicBox.json, key \"name\": \"TeddyBear\" is also the gift model of "
     "Prefabs/SpliteController/SpliteAward/00_TeddyBear.json",
     false},
    {"MeshMissingStillStarts",
     [](const fs::path& root) {
         // Only the mesh path leads nowhere; the material is that of model 0, which the minimal
         // content holds.
         EditTemplate(root, kTeddy, [](J& t) {
             t["children"] = J::array({RendererChild("Meshes/Gone",
                                                     "Prefabs/SpliteController/SpliteModelMaterials/"
                                                     "Materials/Splite_0")});
         });
     },
     "Prefabs/SpliteController/SpliteAward/00_TeddyBear.json, key \"mesh\": the mesh \"Meshes/Gone\" is missing",
     false},
    {"MaterialMissingStillStarts",
     [](const fs::path& root) {
         // The counterpart of the case above: now the material path leads nowhere, and the line
         // has to name the material key.
         EditTemplate(root, kMusicBox,
                      [](J& t) { t["children"] = J::array({RendererChild("Cube", "Materials/Gone")}); });
     },
     "Prefabs/SpliteController/SpliteAward/01_MusicBox.json, key \"material\": the material \"Materials/Gone\" is "
     "missing",
     false},
};

// The function makes each row's name part of the test name, so the names have to be unique and
// hold nothing but letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Templates, GiftContentCheckBrokenTest, ::testing::ValuesIn(kBrokenCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

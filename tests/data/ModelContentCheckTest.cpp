/*
 * Runs the check of the cube model's files, its layout, meshes and materials, on good and on
 * broken content and compares the reported problems. The shipped content has to pass. Each row of
 * kBrokenCases gets a fresh minimal folder that is first seen to pass, then changed by the row's
 * function, and then has to give a line with the expected start and blocking flag. A separate test
 * removes the layout and looks for the line in the result of ContentCheck, which has to include
 * this check.
 */
#include "data/ModelContentCheck.h"

#include <functional>

#include <gtest/gtest.h>

#include "ContentProblemAssertions.h"
#include "DataTestSupport.h"
#include "data/ContentCheck.h"

namespace {

namespace fs = std::filesystem;
using J = nlohmann::ordered_json;

// These paths are relative to the content root. kLayout also serves as text, as the start of the
// problem line expected in the ContentCheck test.
const fs::path kLayout = "Configs/SpliteModelPositionJson/Splite_0.json";
const fs::path kMeshes = "Prefabs/SpliteController/SpliteModelMesh/Splite_0";
const fs::path kMaterials = "Prefabs/SpliteController/SpliteModelMaterials/Materials";

using testsupport::ProblemLines;
void Edit(const fs::path& file, const std::function<void(J&)>& change) { testsupport::EditJson(file, change); }

// Runs the model check alone, so a problem in another part of the content cannot show up in these
// results.
std::vector<ContentProblem> Check(const fs::path& root) {
    std::vector<ContentProblem> problems;
    ModelContentCheck(root).Run(problems);
    return problems;
}

TEST(ModelContentCheckTest, ShippedModelPassesAndTheTableCheckRunsIt) {
    EXPECT_TRUE(Check(GIFTCARVER_CONTENT_DIR).empty())
        << ::testing::PrintToString(ProblemLines(Check(GIFTCARVER_CONTENT_DIR)));

    testsupport::TempFolder content;
    testsupport::WriteMinimalContent(content.Path());
    fs::remove(content.Path() / kLayout);
    const auto lines = ProblemLines(ContentCheck(content.Path()).Run());
    // The whole line has to match here, not just its start, and it has to come out of
    // ContentCheck, not out of the model check called directly.
    EXPECT_NE(std::find(lines.begin(), lines.end(), kLayout.string() + ": the file is missing"), lines.end())
        << ::testing::PrintToString(lines);
}

struct BrokenModelCase {
    const char* name;
    std::function<void(const fs::path& root)> change;
    const char* expected;  // the problem line starts with this
    // False marks a problem that is reported while the start goes on; just the two rows named
    // StillStarts have it.
    bool blocksStart;
};

// Lets GoogleTest print the row's name for the parameter and not the bytes of the struct.
void PrintTo(const BrokenModelCase& broken, std::ostream* out) { *out << broken.name; }

// Hands the change the array under "data" and not the file's root object, so a case indexes cubes
// just as the problem lines count rows: c[4] is row 4, the middle cube of layer 1.
void EditLayout(const fs::path& root, const std::function<void(J& cubes)>& change) {
    Edit(root / kLayout, [&](J& layout) { change(layout["data"]); });
}

class ModelContentCheckBrokenTest : public ::testing::TestWithParam<BrokenModelCase> {};

TEST_P(ModelContentCheckBrokenTest, NamesFileRowAndKey) {
    testsupport::TempFolder content;
    testsupport::WriteMinimalContent(content.Path());
    // Proves that the starting point is good, so that what is found after the change comes from
    // the change.
    ASSERT_TRUE(Check(content.Path()).empty()) << ::testing::PrintToString(ProblemLines(Check(content.Path())));

    const BrokenModelCase& broken = GetParam();
    broken.change(content.Path());
    EXPECT_TRUE(testsupport::HasProblemStartingWith(Check(content.Path()), broken.expected, broken.blocksStart));
}

// The minimal layout: layers 0, 1, 2 with three cubes each, meshIDs 0 to 8 in order.
const BrokenModelCase kBrokenCases[] = {
    {"LayoutNotJson", [](const fs::path& root) { testsupport::WriteFile(root / kLayout, "{\"data\": ["); },
     "Configs/SpliteModelPositionJson/Splite_0.json: the file is not valid JSON", true},
    {"NoCubeArray",
     [](const fs::path& root) {
         // Valid JSON with an array under another key, so parsing succeeds and it is the missing
         // "data" that has to be reported.
         testsupport::WriteJson(root / kLayout, J{{"cubes", J::array()}});
     },
     "Configs/SpliteModelPositionJson/Splite_0.json, key \"data\": the cubes must be an array", true},
    {"BaseNotFirst", [](const fs::path& root) { EditLayout(root, [](J& c) { c[0]["layer"] = 1; }); },
     "Configs/SpliteModelPositionJson/Splite_0.json, row 0, key \"layer\": layer 1 comes first", true},
    {"LayerGoesDown", [](const fs::path& root) { EditLayout(root, [](J& c) { c[4]["layer"] = 0; }); },
     "Configs/SpliteModelPositionJson/Splite_0.json, row 4, key \"layer\": layer 0 follows layer 1", true},
    {"LayerSkipped",
     [](const fs::path& root) {
         // Rows 6 to 8 are the whole of layer 2. Moving them together puts layer 3 in row 6
         // straight after layer 1 in row 5; moving row 6 alone would also make the layers go down
         // again in row 7.
         EditLayout(root, [](J& c) {
             for (int i = 6; i < 9; ++i) c[i]["layer"] = 3;
         });
     },
     "Configs/SpliteModelPositionJson/Splite_0.json, row 6, key \"layer\": layer 3 follows layer 1", true},
    {"FewerLayersThanTheModelTable",
     [](const fs::path& root) { Edit(root / "Configs/SpliteModelJson.json", [](J& t) { t[0]["TotalLayer"] = 3; }); },
     "Configs/SpliteModelPositionJson/Splite_0.json, key \"layer\": the layout has layers 0 to 2 but "
     "Configs/SpliteModelJson.json gives 3",
     true},
    {"LayerAsText", [](const fs::path& root) { EditLayout(root, [](J& c) { c[2]["layer"] = "0"; }); },
     "Configs/SpliteModelPositionJson/Splite_0.json, row 2, key \"layer\": a whole number", true},
    {"ScaleMissing", [](const fs::path& root) { EditLayout(root, [](J& c) { c[3].erase("brickScale"); }); },
     "Configs/SpliteModelPositionJson/Splite_0.json, row 3, key \"brickScale\": a vector", true},
    {"ScaleFlat", [](const fs::path& root) { EditLayout(root, [](J& c) { c[3]["brickScale"]["y"] = 0; }); },
     "Configs/SpliteModelPositionJson/Splite_0.json, row 3, key \"brickScale\": every axis", true},
    {"MoreCubesThanThePoolStillStarts",
     [](const fs::path& root) {
         // Copies the last cube until the array is one over the pool size: from 9 cubes to 1351
         // for a pool of 1350. The copies stay on layer 2 and reuse meshID 8, so the layer order
         // holds and no new mesh file is needed.
         EditLayout(root, [](J& c) {
             while (c.size() <= ModelContentCheck::kPooledCubes) c.push_back(c.back());
         });
     },
     "Configs/SpliteModelPositionJson/Splite_0.json, key \"data\": holds 1351 cubes; the cube pool holds 1350", false},
    {"MeshIDTwiceStillStarts", [](const fs::path& root) { EditLayout(root, [](J& c) { c[5]["meshID"] = 2; }); },
     "Configs/SpliteModelPositionJson/Splite_0.json, row 5, key \"meshID\": meshID 2 already appears in row 2", false},
    {"MeshMissing", [](const fs::path& root) { fs::remove(root / kMeshes / "mesh4.json"); },
     "Prefabs/SpliteController/SpliteModelMesh/Splite_0/mesh4.json: the mesh of layout row 4 is missing", true},
    {"MeshUnreadable",
     [](const fs::path& root) {
         // The file is there and is valid JSON but makes no mesh, so the line has to say that it
         // cannot be read, unlike the removed mesh4.json, which is missing.
         testsupport::WriteJson(root / kMeshes / "mesh7.json", J{{"positions", {1, 2}}});
     },
     "Prefabs/SpliteController/SpliteModelMesh/Splite_0/mesh7.json: the mesh of layout row 7 cannot be read", true},
    {"MaterialMissing", [](const fs::path& root) { fs::remove(root / kMaterials / "Splite_0.json"); },
     "Prefabs/SpliteController/SpliteModelMaterials/Materials/Splite_0.json: the material of model 0 is missing", true},
    {"ModelWithoutMaterial",
     [](const fs::path& root) { Edit(root / "Configs/SpliteModelJson.json", [](J& t) { t.push_back(t[0]); }); },
     "Prefabs/SpliteController/SpliteModelMaterials/Materials/Splite_1.json: the material of model 1 is missing", true},
    {"MaterialUnreadable",
     [](const fs::path& root) {
         // A bare number as colour: the file exists and parses, and the material still cannot be
         // read from it.
         testsupport::WriteJson(root / kMaterials / "Splite_0.json", J{{"color", 7}});
     },
     "Prefabs/SpliteController/SpliteModelMaterials/Materials/Splite_0.json: the material of model 0 cannot be read",
     true},
};

// The row names become the endings of the test names; GoogleTest rejects duplicates and names with
// spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Assets, ModelContentCheckBrokenTest, ::testing::ValuesIn(kBrokenCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

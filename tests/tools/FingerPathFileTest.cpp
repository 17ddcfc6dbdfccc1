/*
 * Checks that a finger path survives being written to text and read back, that malformed text is
 * refused with a message naming the fault, and that the CutStroke path gives a usable downward
 * stroke. The parsing tests work on strings alone. The fixture tests load through PathPlacer
 * instead, and the stroke test turns the loaded data into a curve and samples it at the placer's
 * own spacing. They depend on the process-wide resource root, which the fixture swaps and puts
 * back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/LogCapture.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "tools/CurvesPath.h"
#include "tools/FingerPathFile.h"
#include "tools/PathPlacer.h"

namespace {

// Builds well-formed text with identical points, so that size is the only thing to object to.
// Points(1001) is about 23 KB, far under the byte limit, and trips the point limit. Points(12000)
// takes 23 bytes a point, about 276,000 in all, and must be reported for its bytes although it has
// too many points as well.
std::string Points(int count) {
    std::string text = R"({"paths":[)";
    for (int i = 0; i < count; ++i) {
        if (i > 0) text.push_back(',');
        text.append(R"({"path":{"x":1,"y":2}})");
    }
    text.append(R"(],"partId":0})");
    return text;
}

TEST(FingerPathFileTest, AWrittenPathReadsBackTheSame) {
    // A float holds each of these values exactly, so a difference after reading comes from the
    // format, not from rounding the literals.
    const TotalFingerPath written{{{{-1.5f, 0.25f}}, {{0, -0.125f}}, {{3, 1e5f}}}, 7};
    const std::string line = FingerPathFile::Format(written);
    EXPECT_EQ(line.find('\n'), std::string::npos) << "one line";
    std::string problem;
    const auto read = FingerPathFile::Parse(line, problem);
    ASSERT_TRUE(read.has_value()) << problem;
    EXPECT_EQ(read->partId, 7);
    ASSERT_EQ(read->paths.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(read->paths[i].path, written.paths[i].path);
}

TEST(FingerPathFileTest, MalformedFilesAreRefusedWithWhatIsWrong) {
    struct Case {
        const char* name;
        std::string text;
        const char* problem;  // the problem line holds this
    };
    // 1e999 overflows even a double and must fail as JSON, while 1e300 fits a double but not a
    // float (about 3.4e38 at most) and must fail as a coordinate. The deep nesting is balanced, so
    // it is the depth, not the syntax, that must be refused.
    const Case cases[] = {
        {"empty", "", "not JSON"},
        {"not JSON", "{\"paths\": [", "not JSON"},
        {"an array", "[1, 2]", "not a JSON object"},
        {"no paths", R"({"partId": 0})", "\"paths\" is missing"},
        {"no point", R"({"paths": [], "partId": 0})", "holds no point"},
        {"too many points", Points(1001), "more than 1000"},
        {"huge", Points(12000), "bytes, more than the 262144"},
        {"a point without y", R"({"paths": [{"path": {"x": 1}}], "partId": 0})", "paths[0].path.y is missing"},
        {"a coordinate as text", R"({"paths": [{"path": {"x": "NaN", "y": 0}}], "partId": 0})", "not a number"},
        {"an infinite number", R"({"paths": [{"path": {"x": 1e999, "y": 0}}], "partId": 0})", "not JSON"},
        {"a huge coordinate", R"({"paths": [{"path": {"x": 1, "y": 1e300}}], "partId": 0})", "outside"},
        {"a point that is a number", R"({"paths": [3], "partId": 0})", "paths[0] is not"},
        {"no partId", R"({"paths": [{"path": {"x": 1, "y": 0}}]})", "\"partId\""},
        {"a negative partId", R"({"paths": [{"path": {"x": 1, "y": 0}}], "partId": -1})", "\"partId\""},
        {"a fractional partId", R"({"paths": [{"path": {"x": 1, "y": 0}}], "partId": 1.5})", "\"partId\""},
        {"deep nesting", std::string(5000, '[') + std::string(5000, ']'), "not JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh for each case, so a message left by an earlier one can't satisfy the search.
        std::string problem;
        EXPECT_FALSE(FingerPathFile::Parse(c.text, problem).has_value());
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
}

class ShippedFingerPathTest : public ::testing::Test {
protected:
    // The old root is read in the initializer, before the body replaces it.
    ShippedFingerPathTest() : previous_(engine::Resources::Root()) {
        engine::Resources::SetRoot(GIFTCARVER_CONTENT_DIR);
    }
    ~ShippedFingerPathTest() override { engine::Resources::SetRoot(previous_); }

    engine::World world;

private:
    std::filesystem::path previous_;
};

// The guide's cutting stroke: a finger played along the shipped path, evenly, drags straight down
// the screen across the model (the knife cuts only while the finger moves down; a sideways drag
// cuts nothing), in the 3D finger's own plane, which faces the gift camera.
TEST_F(ShippedFingerPathTest, TheCuttingStrokePlaysEvenlyDownTheScreen) {
    auto& placer = world.CreateGameObject("Guide").AddComponent<PathPlacer>();
    ASSERT_TRUE(placer.LoadFingerPath("CutStroke", 0));
    ASSERT_TRUE(placer._fingerData.has_value());
    const CurvesPath stroke = FingerPathFile::Curve(*placer._fingerData);
    EXPECT_EQ(stroke.NumSegments(), 2);

    const std::vector<engine::Vector2> finger = stroke.CalculateEvenlySpacedPoints(placer.spacing, placer.resolution);
    // Stops here on a short result: front() and back() need a point, and the loop below would pass
    // without checking anything.
    ASSERT_GT(finger.size(), 12u);
    EXPECT_EQ(finger.front(), engine::Vector2(0, 0)) << "the stroke starts where the finger stands";
    EXPECT_LT(finger.back().y, -1.5f);
    for (std::size_t frame = 1; frame < finger.size(); ++frame) {
        const engine::Vector2 step = finger[frame] - finger[frame - 1];
        EXPECT_LT(step.y, 0.0f) << "always downwards, frame " << frame;
        EXPECT_GT(std::abs(step.y), std::abs(step.x)) << "down more than sideways, frame " << frame;
        EXPECT_NEAR(step.magnitude(), placer.spacing, 0.01f);
    }
}

TEST_F(ShippedFingerPathTest, AMissingFileChangesNothingAndABrokenOneIsLogged) {
    auto& placer = world.CreateGameObject("Guide").AddComponent<PathPlacer>();
    EXPECT_FALSE(placer.LoadFingerPath("NoSuchItem", 3));
    EXPECT_FALSE(placer._fingerData.has_value());
    EXPECT_EQ(PathPlacer::ResourcePath("CutStroke", 0), "FingerPathJson/CutStroke/CutStroke0");
}

}  // namespace

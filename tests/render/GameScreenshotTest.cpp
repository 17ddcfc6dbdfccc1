#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "RenderWindowFixture.h"
#include "engine/Image.h"
#include "support/TempFolder.h"

namespace {

std::string Quoted(const std::string& argument) {
    std::string quoted = "'";
    for (char c : argument) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Runs the game program; its exit status and everything it printed.
std::pair<int, std::string> RunGame(const std::vector<std::string>& arguments) {
    std::string command = Quoted(GIFTCARVER_PROGRAM);
    for (const auto& argument : arguments) command += " " + Quoted(argument);
    command += " 2>&1";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return {-1, "cannot start " + command};
    char buffer[4096];
    while (const std::size_t read = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, read);
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

[[nodiscard]] bool Differs(engine::Color a, engine::Color b) {
    constexpr float kChannel = 0.1f;
    return std::abs(a.r - b.r) > kChannel || std::abs(a.g - b.g) > kChannel || std::abs(a.b - b.b) > kChannel;
}

// Rows [y0, y1) and columns [x0, x1) of a picture, rows from the top.
struct Region {
    const char* name;
    int x0, x1, y0, y1;
};

// Share of the region's pixels unlike the scene behind it, which the picture
// shows at its left edge on the same row (no HUD widget reaches the edge there).
[[nodiscard]] float ShareUnlikeTheScene(const engine::Image& picture, const Region& region) {
    int differing = 0;
    int all = 0;
    for (int y = region.y0; y < region.y1; ++y) {
        const engine::Color scene = picture.GetPixel(2, y);
        for (int x = region.x0; x < region.x1; ++x, ++all) differing += Differs(picture.GetPixel(x, y), scene) ? 1 : 0;
    }
    return all > 0 ? static_cast<float>(differing) / static_cast<float>(all) : 0.0f;
}

[[nodiscard]] int WhitePixels(const engine::Image& picture, const Region& region) {
    int white = 0;
    for (int y = region.y0; y < region.y1; ++y) {
        for (int x = region.x0; x < region.x1; ++x) {
            const engine::Color c = picture.GetPixel(x, y);
            white += c.r > 0.92f && c.g > 0.92f && c.b > 0.92f ? 1 : 0;
        }
    }
    return white;
}

TEST(GameScreenshotTest, AfterStartUpTheMainHudIsDrawnOverTheDisplay) {
    if (!rendertest::HasDisplay()) GTEST_SKIP() << "no display (DISPLAY is not set): run under xvfb-run -a";
    testsupport::TempFolder folder;
    const auto picture = folder.Path() / "game.png";
    // A new game starts in the cutting view: come back as a player who has put two gifts away.
    const auto [played, playOutput] =
        RunGame({"--headless", "--demo", "road", "--gifts", "2", "--data-dir", folder.Path().string()});
    ASSERT_EQ(played, 0) << playOutput;
    // About 100 frames of loading bar, then the main scene and its HUD.
    const auto [status, output] =
        RunGame({"--screenshot", picture.string(), "--frames", "200", "--data-dir", folder.Path().string()});
    ASSERT_EQ(status, 0) << output;
    EXPECT_NE(output.find("frames 200, "), std::string::npos) << output;
    EXPECT_NE(output.find(", panel UIMainPanel"), std::string::npos) << output;

    const std::optional<engine::Image> shot = engine::Image::Load(picture);
    ASSERT_TRUE(shot.has_value()) << "no PNG at " << picture;
    ASSERT_EQ(shot->width(), 540);
    ASSERT_EQ(shot->height(), 960);
    // The HUD is laid out for 1080 x 1920 and drawn at half that: the money bar
    // across the top, the cut button in the middle of the bottom row.
    const Region moneyBar{"money bar", 160, 440, 50, 90};
    const Region cutButton{"cut button", 200, 340, 780, 880};
    for (const Region& region : {moneyBar, cutButton}) {
        EXPECT_GT(ShareUnlikeTheScene(*shot, region), 0.6f) << region.name << " is not drawn over the scene";
    }
    EXPECT_GT(WhitePixels(*shot, cutButton), 100) << "the cut button's text";
    EXPECT_GT(WhitePixels(*shot, moneyBar), 30) << "the money text";
}

}  // namespace

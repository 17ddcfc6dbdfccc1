/*
 * Opens four dialogs one at a time over a running game in a real window and checks that each card
 * is really drawn. The test captures a picture before and after the opening and measures in both
 * how much of the card's expected area has the card's cream colour. A case supplies the call that
 * opens its dialog and the place to look, so a new dialog needs only another entry in the list at
 * the end. Without a display the test is skipped.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "data/GameDataUtils.h"
#include "data/GuideStep.h"
#include "engine/Application.h"
#include "engine/Color.h"
#include "engine/Image.h"
#include "game/GameController.h"
#include "game/IGiftDetail.h"
#include "game/ISaleConfirmation.h"
#include "game/PlaneManager.h"
#include "support/BoothStage.h"
#include "support/HudTaps.h"
#include "support/ImageProbe.h"

namespace {

using testsupport::BoothStage;

// A DISPLAY that is set but empty counts as no display.
[[nodiscard]] bool HasDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display != nullptr && *display != '\0';
}

// The dialogs' card face, a warm cream no widget of the HUD or the shelf has.
[[nodiscard]] bool CardCream(engine::Color c) {
    // The upper bounds on green and blue keep pure white out, and the lower ones keep out
    // saturated yellows and oranges.
    return c.r > 0.95f && c.g > 0.86f && c.g < 0.99f && c.b > 0.7f && c.b < 0.93f;
}

// A dialog and where its card shows, in the 1080 x 1920 reference layout (y from the bottom).
struct DialogCase {
    const char* name;
    std::function<void(GameController&)> open;
    float cardCentreY;
    float cardHeight;
};

// GoogleTest finds this by argument lookup and prints the case's name in its messages instead of
// the raw bytes of the struct.
void PrintTo(const DialogCase& c, std::ostream* out) { *out << c.name; }

class DialogsWindowTest : public ::testing::TestWithParam<DialogCase> {};

// Share of card-coloured pixels in the middle of where the card shows.
[[nodiscard]] float CardShare(const engine::Image& picture, const DialogCase& c) {
    // Image rows count from the top while cardCentreY counts from the bottom, hence the
    // subtraction. In a 1080 x 1920 picture the GiftDetail case (centre 420, height 560) gives
    // centre row 1500 and half height 168, so rows 1332 to 1668 and columns 240 to 840 are
    // searched: the middle 60% of the card's height, clear of its edges.
    const float scale = static_cast<float>(picture.width()) / 1080.0f;
    const int halfHeight = static_cast<int>(c.cardHeight * 0.3f * scale);
    const int centreRow = picture.height() - static_cast<int>(c.cardCentreY * scale);
    const int x0 = picture.width() / 2 - static_cast<int>(300 * scale);
    const int x1 = picture.width() / 2 + static_cast<int>(300 * scale);
    const testsupport::ImageProbe probe{picture};
    const int cream = probe.CountInked(x0, x1, centreRow - halfHeight, centreRow + halfHeight, CardCream);
    return static_cast<float>(cream) / static_cast<float>((x1 - x0) * 2 * halfHeight);
}

TEST_P(DialogsWindowTest, ItsPanelIsDrawnOverTheGame) {
    if (!HasDisplay()) GTEST_SKIP() << "no display (DISPLAY is not set): run the window tests under xvfb-run -a";
    const DialogCase& c = GetParam();
    BoothStage scene(3, {{"0", 0, 300}, {"1", 1, 200}, {"2", 2, 500}});
    // Income arriving between the two pictures would change the game's state while they are being
    // compared.
    testsupport::StopIncomeCredit(scene.stage);
    GameDataUtils::newPlayerGuideDic.Set(std::string(GuideStep::Selled), true);
    engine::Application application(scene.stage.world);
    ASSERT_TRUE(application.hasWindow()) << application.windowError();
    for (int i = 0; i < 5; ++i) application.StepAndCapture();
    const std::optional<engine::Image> before = application.StepAndCapture();
    ASSERT_TRUE(before.has_value());

    c.open(scene.stage.controller());
    std::optional<engine::Image> after;
    // Only the last of the 40 pictures is kept.
    for (int i = 0; i < 40; ++i) after = application.StepAndCapture();  // the open animation has played
    ASSERT_TRUE(after.has_value());
    if (const char* keep = std::getenv("GIFTCARVER_KEEP_SCREENSHOTS")) {
        after->SavePng(std::filesystem::path(keep) / (std::string(c.name) + ".png"));
    }
    // The two limits lie far apart: a few stray pixels may match beforehand, and texts, pictures
    // and buttons may cover much of the card afterwards.
    EXPECT_LT(CardShare(*before, c), 0.05f) << "nothing card-coloured there before";
    EXPECT_GT(CardShare(*after, c), 0.3f) << "the card is drawn";
}

INSTANTIATE_TEST_SUITE_P(
    EachDialog, DialogsWindowTest,
    ::testing::Values(DialogCase{"GiftDetail",
                                 [](GameController& controller) {
                                     PlaneManager& booths = *controller._planeM;
                                     // If no panel comes back nothing is filled in here, and the
                                     // share of cream in the second picture has to reveal it.
                                     if (IGiftDetail* detail = controller.OpenUIMainShowGiftPanel()) {
                                         detail->InitText(booths.GetDicData("1"), "1", *booths.giftDic.at("1").get());
                                     }
                                 },
                                 420, 560},
                      DialogCase{"SaleConfirmation",
                                 [](GameController& controller) {
                                     if (ISaleConfirmation* confirmation = controller.OpenUISureSellPanel()) {
                                         confirmation->InitText(controller._planeM->GetDicData("2"), "2");
                                     }
                                 },
                                 560, 520},
                      DialogCase{"OfflineEarnings",
                                 [](GameController& controller) { controller.OpenUIOutLinePanel(1800); }, 900, 860},
                      DialogCase{"Settings", [](GameController& controller) { controller.OpenUISettingPanel(); }, 930,
                                 700}),
    [](const ::testing::TestParamInfo<DialogCase>& info) { return std::string(info.param.name); });

}  // namespace

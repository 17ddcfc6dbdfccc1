/*
 * Checks the cutting HUD in the booth scene: the controller hands out a single instance, a notch
 * lowers the title, and a new cutting game clears what the last one left. Two tests take the HUD
 * from the controller and cast it to the real panel. The notch test makes its own copies from the
 * panel's template, because each copy needs a different answer from the SDK.
 */
#include <gtest/gtest.h>

#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/ui/PanelManager.h"
#include "game/GameController.h"
#include "panels/UICutting.h"
#include "support/BoothStage.h"
#include "support/HudTaps.h"

namespace {

using testsupport::BoothStage;

TEST(UICuttingTest, TheControllerMakesItOnceAndKeepsIt) {
    BoothStage scene(3);
    GameController& controller = scene.stage.controller();
    // Read before OpenUICuttingPanel is called; afterwards, a HUD made on demand would look the
    // same as one made during set-up.
    ICuttingHud* madeWithTheScene = controller.uICutting;
    ASSERT_NE(madeWithTheScene, nullptr) << "the scene's set-up makes it, so that no cut creates it";
    auto* hud = dynamic_cast<UICutting*>(controller.OpenUICuttingPanel());
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud, madeWithTheScene);
    for (const char* part : {"TitlePlate", "Title", "Slider"}) {
        const engine::Vector3 scale = hud->transform().Find(part)->localScale();
        EXPECT_EQ(scale.x, 0.0f) << part << " stays folded away until a cut plays the HUD in";
        EXPECT_EQ(scale.y, 0.0f) << part;
    }
    EXPECT_EQ(controller.OpenUICuttingPanel(), hud);
    EXPECT_EQ(controller.uICutting, hud);
    EXPECT_EQ(hud->gameObject().name(), "UICuttingPanel");
    EXPECT_TRUE(hud->gameObject().activeSelf());
    EXPECT_EQ(hud->transform().parent(), Zentrik::UIBase::PanelManager::instance()->UITransform());
    ASSERT_NE(hud->title.get(), nullptr);
    ASSERT_NE(hud->cuttingRate.get(), nullptr);
    EXPECT_NE(hud->particle.get(), nullptr);
    // The HUD's animation must be the last entry, so a panel that adds its own after it would
    // break this check.
    EXPECT_EQ(controller.panelAni.back().get(), hud->GetComponent<engine::Animation>());

    hud->ChangeTitleText("加油!");
    EXPECT_EQ(hud->title->text(), "加油!");
}

TEST(UICuttingTest, WithoutAConfigurationTheTitleClearsTheNotchAlone) {
    BoothStage scene(3);
    const auto panel = engine::Resources::Load<engine::Template>(UICutting::kPanelPath);
    ASSERT_NE(panel, nullptr);
    // A cutting HUD made where the phone reports a notch of `notch` pixels.
    const auto makeHud = [&](int notch) {
        // Each copy has to take its answer before makeHud returns: the second call changes it to
        // 0, yet the first copy must still end up 80 lower.
        scene.stage.sdk->SetIntAnswer("nh", notch);
        engine::GameObject& copy =
            panel->Instantiate(scene.stage.world, Zentrik::UIBase::PanelManager::instance()->UITransform());
        EXPECT_FALSE(copy.activeSelf()) << "a new cutting HUD hides itself";
        copy.SetActive(true);
        return copy.GetComponent<UICutting>();
    };
    const UICutting* notched = makeHud(80);
    const UICutting* unmoved = makeHud(0);
    ASSERT_NE(notched, nullptr);
    ASSERT_NE(unmoved, nullptr);
    scene.stage.world.RunFrame();
    // Measured against the copy without a notch, so the template's own layout does not matter: a
    // title at y 500 there must be at 420 here.
    EXPECT_FLOAT_EQ(notched->title->transform().localPosition().y,
                    unmoved->title->transform().localPosition().y - 80.0f);
    EXPECT_FLOAT_EQ(notched->title->transform().localPosition().x, unmoved->title->transform().localPosition().x);
}

TEST(UICuttingTest, ACuttingGameStartsWithTheWishAndAnEmptySlider) {
    BoothStage scene(3, {}, BoothStage::kModelsWorthOfCubes);
    auto* hud = dynamic_cast<UICutting*>(scene.stage.controller().OpenUICuttingPanel());
    ASSERT_NE(hud, nullptr);
    // Where the last cutting game left it.
    hud->ChangeTitleText("恭喜!");
    // Both leftovers differ from the values expected after the tap, so the checks pass only if
    // starting a cut resets the title and the slider.
    hud->cuttingRate->SetValue(1.0f);

    ASSERT_TRUE(testsupport::TapCutButton(scene.stage));
    EXPECT_EQ(hud->title->text(), "祝你好运");
    EXPECT_FLOAT_EQ(hud->cuttingRate->value(), 0.0f);
}

}  // namespace

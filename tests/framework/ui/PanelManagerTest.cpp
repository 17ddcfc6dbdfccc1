/*
 * Checks that the panel manager makes its canvas on first use, stays the same object afterwards,
 * and finds and caches typed panels. The fixture has already written the canvas template to the
 * content folder, but the manager is made when instance() is first called. A test that needs a
 * camera in the scene or a changed template must therefore set that up before this call.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Camera.h"
#include "engine/LogCapture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/PanelManager.h"
#include "framework/ui/PanelTestSupport.h"

namespace paneltest {
namespace {

class PanelManagerTest : public PanelFixture {};

// The camera and its tag must exist before instance() is called, because the canvas is expected to
// have found that camera by the time the call returns.
TEST_F(PanelManagerTest, TheFirstUseMakesTheCanvasFromTheShippedTemplate) {
    engine::GameObject& cameraObject = world.CreateGameObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    world.CreateGameObject("Scenery");
    engine::LogCapture log;

    PanelManager* manager = PanelManager::instance();
    ASSERT_NE(manager, nullptr);
    // The streamed part is evaluated when the check fails, so front() is not reached on an empty
    // record list.
    EXPECT_TRUE(log.Records().empty()) << log.Records().front().message;
    engine::GameObject& canvasObject = manager->gameObject();
    EXPECT_EQ(canvasObject.name(), "UI_Canvas");
    EXPECT_TRUE(canvasObject.activeSelf());

    auto* canvas = canvasObject.GetComponent<engine::ui::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->worldCamera(), &camera);
    EXPECT_EQ(canvas->sortingLayerName(), "UI");
    auto* scaler = canvasObject.GetComponent<engine::ui::CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(scaler->uiScaleMode(), engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    EXPECT_FLOAT_EQ(scaler->referenceResolution().x, 1080.0f);
    EXPECT_FLOAT_EQ(scaler->referenceResolution().y, 1920.0f);

    // Panels other code finds at "the first child of the canvas" are under the UI root.
    ASSERT_NE(manager->UITransform(), nullptr);
    EXPECT_EQ(manager->UITransform()->gameObject().name(), "UI");
    // Pins the position as well as the name: the UI root has to stay at child index 0.
    EXPECT_EQ(canvasObject.transform().GetChild(0), manager->UITransform());
    EXPECT_NE(manager->UITransform()->gameObject().GetComponent<engine::ui::RectTransform>(), nullptr);

    ASSERT_NE(manager->windowswitch(), nullptr);
    EXPECT_EQ(manager->windowswitch(), canvasObject.GetComponent<WindowSwitch>());
    EXPECT_EQ(WindowSwitch::instance(), manager->windowswitch());
}

// Equal pointers alone would not show a second canvas left in the scene, so the objects with the
// canvas name are counted too.
TEST_F(PanelManagerTest, ThereIsOneManagerPerScene) {
    PanelManager* first = PanelManager::instance();
    PanelManager* second = PanelManager::instance();
    EXPECT_EQ(first, second);
    int canvases = 0;
    for (const auto& object : world.objects()) canvases += object->name() == "UI_Canvas" ? 1 : 0;
    EXPECT_EQ(canvases, 1);
}

// The template already lists both components, so instance() has to use them. Adding its own
// without looking would give two of each, and the counts below would be 2.
TEST_F(PanelManagerTest, ACanvasThatCarriesAManagerKeepsIt) {
    auto tree = engine::Json::parse(ShippedCanvasTemplate());
    tree["components"].push_back({{"type", "PanelManager"}});
    tree["components"].push_back({{"type", "WindowSwitch"}});
    // Replaces the file the fixture wrote, which works because no canvas has been made yet in this
    // test.
    content.WriteJson("Prefabs/UI/Common/UI_Canvas.json", tree);

    PanelManager* manager = PanelManager::instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->gameObject().GetComponents<PanelManager>().size(), 1u);
    EXPECT_EQ(manager->gameObject().GetComponents<WindowSwitch>().size(), 1u);
    EXPECT_EQ(manager->windowswitch(), WindowSwitch::instance());
}

// Calls instance() directly, since the fixture's Manager() expects a manager and dereferences it.
TEST_F(PanelManagerTest, AMissingCanvasTemplateIsLoggedAndGivesNoManager) {
    std::filesystem::remove(content.Root() / "Prefabs/UI/Common/UI_Canvas.json");
    engine::LogCapture log;

    EXPECT_EQ(PanelManager::instance(), nullptr);
    // The path in the message has no ".json", the form in which resources are asked for.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Prefabs/UI/Common/UI_Canvas"));
}

TEST_F(PanelManagerTest, TypedGettersFindTheirPanelUnderTheUIRootAndCacheIt) {
    PanelManager& manager = Manager();
    // Asking before the panel exists gives null, and that miss is not remembered: the same getter
    // finds the panel once it has been created.
    EXPECT_EQ(manager._UIMain<UIAlpha>(), nullptr);

    engine::GameObject& mainPanel = world.CreateGameObject("UIMainPanel", manager.UITransform());
    auto& mainView = mainPanel.AddComponent<UIAlpha>();
    EXPECT_EQ(manager._UIMain<UIAlpha>(), &mainView);

    // Once cached, the getter no longer looks at the UI root; the setter only stores.
    mainPanel.SetName("Renamed");
    EXPECT_EQ(manager._UIMain<UIAlpha>(), &mainView);
    // This view is not under the UI root and its object has another name; the setter takes it all
    // the same.
    auto& other = world.CreateGameObject("Elsewhere").AddComponent<UIAlpha>();
    manager.Set_UIMain(&other);
    EXPECT_EQ(manager._UIMain<UIAlpha>(), &other);
    // Each getter has its own slot, so storing a main panel does not fill this one.
    EXPECT_EQ(manager._UICutting<UIAlpha>(), nullptr);
}

}  // namespace
}  // namespace paneltest

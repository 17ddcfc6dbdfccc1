#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "data/GameDataUtils.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/InputInjector.h"
#include "engine/PreferenceStore.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/Config.h"
#include "game/GameController.h"
#include "panels/PanelRegistration.h"
#include "panels/UIMain.h"
#include "sdk/RecordingSdkBackend.h"
#include "sdk/SDKSupervisorDemo.h"
#include "support/GameGlobals.h"
#include "support/TempFolder.h"

namespace hudtest {

using Zentrik::SDKManager::RecordingSdkBackend;
using Zentrik::SDKManager::SDKSupervisorDemo;

inline constexpr int kFramesPerSecond = 60;

// The main scene as far as the HUD needs it, over the shipped content and a
// first run: the SDK supervisor (which loads the tables), a main camera and the
// game controller (which makes the canvas and opens the HUD), with one frame
// run so that the HUD's first display is done.
// Clicks reach the buttons through injected input.
class HudScene : public ::testing::Test {
protected:
    HudScene() : HudScene(nullptr) {}
    // The same scene over another SDK object than the recording one.
    explicit HudScene(std::shared_ptr<Zentrik::SDKManager::ISdkBackend> backend)
        : previousRoot_(engine::Resources::Root()) {
        testsupport::ResetGameGlobals();
        engine::Resources::SetRoot(GIFTCARVER_CONTENT_DIR);
        store_ = engine::PreferenceStore::Open(engine::PreferenceFileIn(saves_.Path()));
        engine::PlayerPrefs::Use(store_.get());
        if (backend) {
            SDKSupervisorDemo::sdkLogic = std::move(backend);
        } else {
            SDKSupervisorDemo::sdkLogic = sdk;
        }
        RegisterPanelComponents();
        engine::Input::Attach(world);
        engine::ui::EventSystem::Attach(world);

        supervisor = &world.CreateGameObject("SDKSupervisor").AddComponent<SDKSupervisorDemo>();
        engine::GameObject& cameraObject = world.CreateGameObject("Main Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.AddComponent<engine::Camera>();
        controller = &world.CreateGameObject("GameController").AddComponent<GameController>();
        hud = dynamic_cast<UIMain*>(controller->OpenUIMainPanel());  // opened by the controller's creation already
        world.RunFrame();
    }
    ~HudScene() override {
        engine::PlayerPrefs::Use(nullptr);
        testsupport::ResetGameGlobals();
        engine::Resources::SetRoot(previousRoot_);
    }

    void RunSeconds(float seconds) { world.RunFrames(static_cast<int>(seconds * kFramesPerSecond + 0.5f)); }

    // A tap on the middle of the button, and the frames its press animation and action take.
    void Tap(engine::ui::Button* button, int framesAfter = 20) {
        ASSERT_NE(button, nullptr);
        const Rect area = button->GetComponent<engine::ui::RectTransform>()->screenRect();
        engine::InputInjector::TapAt({area.x + area.width * 0.5f, area.y + area.height * 0.5f});
        world.RunFrames(framesAfter);
    }

    engine::World world;
    std::shared_ptr<RecordingSdkBackend> sdk = std::make_shared<RecordingSdkBackend>();
    SDKSupervisorDemo* supervisor = nullptr;
    GameController* controller = nullptr;
    UIMain* hud = nullptr;

private:
    using Rect = engine::Rect;

    std::filesystem::path previousRoot_;
    testsupport::TempFolder saves_;
    std::unique_ptr<engine::PreferenceStore> store_;
};

}  // namespace hudtest

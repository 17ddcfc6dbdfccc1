#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/ComponentRegistry.h"
#include "engine/InputInjector.h"
#include "game/Config.h"
#include "game/Cube.h"
#include "game/CubePool.h"
#include "game/GameController.h"
#include "game/GameRegistration.h"
#include "game/KnifeTrigger.h"
#include "game/LoadingScene.h"
#include "game/MapRoot.h"
#include "game/PlaneManager.h"
#include "game/SingleParticleSysCtrl.h"
#include "game/SpliteGameController.h"
#include "game/StandInPanels.h"
#include "game/TicketItem.h"
#include "game/TrailSortingOrder.h"
#include "game/knife.h"
#include "sdk/SDKSupervisorDemo.h"
#include "support/CuttingStage.h"

namespace cuttingtest {

// The game's components with stand-ins for the panels.
inline void RegisterSceneComponents() {
    RegisterGameComponents();
    gametest::RegisterStandInPanels();
}

inline testsupport::CuttingStage::Options StageOptions() {
    testsupport::CuttingStage::Options options;
    options.registerComponents = RegisterSceneComponents;
    return options;
}

// The shipped main scene with a cutting game under way. Cuts are made the way the
// knife makes them, by its trigger touching a cube, so that a case decides exactly
// which cubes are cut; the knife's own input and motion are the bot's to exercise.
class CuttingScene : public ::testing::Test {
protected:
    explicit CuttingScene(testsupport::CuttingStage::Options options = StageOptions()) : stage(options) {}

    [[nodiscard]] SpliteGameController& game() const { return stage.cutting(); }
    [[nodiscard]] static int CurrentLayer() { return Config::spliteCurrentLayer; }

    [[nodiscard]] engine::Collider& KnifeTriggerCollider() const {
        engine::GameObject* trigger = game()._knife->triggerObject();
        return *trigger->GetComponent<engine::BoxCollider>();
    }

    // Puts the finger down on the knife (it stays where it hangs) and runs the frame of the press.
    void PressOnKnife() {
        const engine::Vector3 onScreen = game()._3DCamera->WorldToScreenPoint(game()._knife->transform().position());
        engine::InputInjector::PressAt({onScreen.x, onScreen.y});
        stage.world.RunFrame();
    }

    // What the knife's trigger does to a cube it starts touching.
    void Touch(Cube& cube) const { cube.OnTriggerEnter(KnifeTriggerCollider()); }

    [[nodiscard]] std::vector<Cube*> Standing(int layer) const {
        std::vector<Cube*> standing;
        for (Cube* cube : game()._bricksLists.at(static_cast<std::size_t>(layer))) {
            if (!cube->isCutted) standing.push_back(cube);
        }
        return standing;
    }

    // Cuts every cube of the current layer but `leave`.
    void CutCurrentLayer(std::size_t leave = 0) const {
        const std::vector<Cube*> standing = Standing(CurrentLayer());
        for (std::size_t i = leave; i < standing.size(); ++i) Touch(*standing[i]);
    }

    // Cuts whole layers from the current one down, each ended in a frame with the finger up,
    // until `layer` is the current layer.
    void CutDownTo(int layer) {
        while (CurrentLayer() > layer) {
            const int before = CurrentLayer();
            CutCurrentLayer();
            stage.world.RunFrame();
            ASSERT_EQ(CurrentLayer(), before - 1) << "layer " << before << " did not end";
        }
    }

    // What the cut button does once its press animation has played (later games
    // start here, as the reveal panel's way back to the display is not played).
    void StartCuttingGame() {
        GameController& controller = stage.controller();
        controller.state = State::show;
        ASSERT_TRUE(controller.StartCuttingGame());
        ASSERT_TRUE(stage.RunUntil([this] { return game().GameStarting; }, 10));
    }

    // Cuts the model down to the base and runs until the gift is handed to the reveal.
    void CutWholeModel() {
        CutDownTo(0);
        const bool handedOver = stage.RunUntil(
            [this] { return game().modelParent->localPosition() == Cube::kParkPosition && !game().GameStarting; },
            5 * 60);
        ASSERT_TRUE(handedOver) << "the gift was not handed over";
    }

    testsupport::CuttingStage stage;
};

}  // namespace cuttingtest

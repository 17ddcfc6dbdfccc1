#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/InputInjector.h"
#include "engine/PreferenceStore.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Template.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/Config.h"
#include "game/CubePool.h"
#include "game/GameController.h"
#include "game/LoadingScene.h"
#include "game/SpliteGameController.h"
#include "sdk/RecordingSdkBackend.h"
#include "sdk/SDKSupervisorDemo.h"
#include "support/TempFolder.h"

namespace testsupport {

// The shipped main scene over the shipped tables, as the loading scene leaves
// it (the supervisor with its loaded tables, the voxel layout with its meshes
// and every model material, the gift templates and a filled cube pool), for a
// first run whose progress lives in a temporary folder. Analytics and
// vibrations go to a recording SDK. Until the shipped gift templates exist, a
// few plain gift boxes named like shipped gifts stand in for them. (Built once in
// CuttingStage.cpp, so that its users need not see the game's data.)
class CuttingStage {
public:
    struct Options {
        // Makes the components of the scenes and templates known (the game's own list).
        std::function<void()> registerComponents;
        int pooledCubes = 600;
        // Called after the tables are loaded and before the main scene is, to bend them for a case.
        std::function<void()> adjustTables;
        // The SDK object the supervisor talks to; the recording `sdk` unless given.
        std::shared_ptr<Zentrik::SDKManager::ISdkBackend> sdkObject;
    };

    explicit CuttingStage(const Options& options);
    ~CuttingStage();
    CuttingStage(const CuttingStage&) = delete;
    CuttingStage& operator=(const CuttingStage&) = delete;

    [[nodiscard]] GameController& controller() const { return *GameController::_instance; }
    [[nodiscard]] SpliteGameController& cutting() const { return *SpliteGameController::_instance; }

    void RunSeconds(float seconds) { world.RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // Starts a cutting game as the cut button does and runs until the knife is
    // ready at the top layer (the camera still moving); whether it got there.
    bool StartCuttingGame() {
        if (!controller().StartCuttingGame()) return false;
        return RunUntilKnifeReady();
    }
    // Runs until the knife is ready at the top layer; whether it got there.
    bool RunUntilKnifeReady() {
        return RunUntil([this] { return cutting().GameStarting; }, 120);
    }

    // Runs frames until `done` holds, at most `frames`; whether it held.
    bool RunUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            world.RunFrame();
        }
        return done();
    }

    // Gift names that have a placement in the shipped gift table.
    static inline const std::vector<std::string> kStandInGiftNames = {"TeddyBear", "RubberDuck", "MusicBox"};

    engine::World world;
    std::shared_ptr<Zentrik::SDKManager::RecordingSdkBackend> sdk =
        std::make_shared<Zentrik::SDKManager::RecordingSdkBackend>();
    Zentrik::SDKManager::SDKSupervisorDemo* supervisor = nullptr;
    CubePool* pool = nullptr;

private:
    static std::vector<std::shared_ptr<const engine::Template>> StandInGifts();

    std::filesystem::path previousRoot_;
    TempFolder saves_;
    std::unique_ptr<engine::PreferenceStore> store_;
};

}  // namespace testsupport

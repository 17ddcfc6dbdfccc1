/*
 * Clears static state that would otherwise carry over between tests in one process; CuttingStage
 * calls it both when it is built and when it goes.
 */
#include "support/GameGlobals.h"

#include "data/GameDataUtils.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/ui/EventSystem.h"
#include "game/Config.h"
#include "sdk/SDKSupervisorDemo.h"

namespace testsupport {

void ResetGameGlobals() {
    engine::Input::Reset();
    engine::Screen::Reset();
    engine::ui::EventSystem::Reset();
    Zentrik::SDKManager::SDKSupervisorDemo::ResetClassState();
    GameDataUtils::ResetToFirstUse();
    Config::Reset();
}

}  // namespace testsupport

#include "game/GameRegistration.h"
#include "game/StandInPanels.h"
#include "support/BoothStage.h"

namespace testsupport {

// The game's tests play the shipped main scene with stand-ins for the panels.
void RegisterMainSceneComponents() {
    RegisterGameComponents();
    gametest::RegisterStandInPanels();
}

}  // namespace testsupport

#include "panels/PanelRegistration.h"
#include "support/BoothStage.h"

namespace testsupport {

// The panels' tests play the shipped main scene with the real panels.
void RegisterMainSceneComponents() { RegisterAllComponents(); }

}  // namespace testsupport

#pragma once

#include "engine/InputInjector.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "panels/UIMain.h"
#include "support/CuttingStage.h"

namespace testsupport {

// Taps the main HUD's cut button and runs until the knife is ready at the top
// layer (the camera still moving); whether it got there.
inline bool TapCutButton(CuttingStage& stage) {
    UIMain* hud = dynamic_cast<UIMain*>(stage.controller().MainHud());
    engine::ui::Button* button = hud != nullptr ? hud->cutting.get() : nullptr;
    const auto* rect = button != nullptr ? button->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (rect == nullptr) return false;
    const engine::Rect area = rect->screenRect();
    engine::InputInjector::TapAt({area.x + area.width * 0.5f, area.y + area.height * 0.5f});
    return stage.RunUntilKnifeReady();
}

// Only sales move the money from here on: the HUD's quarter-second income credit is stopped.
inline void StopIncomeCredit(const CuttingStage& stage) {
    stage.controller().mLogicScheduler.UnSchedule(UIMain::kGoldTickKey);
}

}  // namespace testsupport

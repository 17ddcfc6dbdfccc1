/*
 * Builds the closing status text from the global values in GameDataUtils and the current panel,
 * both read at the moment of the call.
 */
#include "app/SummaryCommand.h"

#include "data/GameDataUtils.h"
#include "framework/ui/WindowSwitch.h"

namespace {

std::string CurrentPanelName() {
    // Either pointer may be null, the switch itself or its current panel, so both are tested
    // before the name is read.
    const Zentrik::UIBase::WindowSwitch* windows = Zentrik::UIBase::WindowSwitch::instance();
    const auto* panel = windows != nullptr ? windows->CurPanel() : nullptr;
    return panel != nullptr ? panel->name : "none";
}

}  // namespace

std::string SummaryCommand::Line(int frames) {
    return "frames " + std::to_string(frames) + ", money " +
           GameDataUtils::getUnitOnePointString(GameDataUtils::CurrentMoney) + ", income " +
           GameDataUtils::getUnitOnePointString(GameDataUtils::earnMoneyBySecond) + "/秒, booths " +
           std::to_string(GameDataUtils::currentBoothValue) + ", gift level " +
           std::to_string(GameDataUtils::giftLevel) + ", panel " + CurrentPanelName();
}

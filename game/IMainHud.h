#pragma once

#include <string>
#include <string_view>

// The main HUD as the game sees it: the game tells it when money or income
// changed, and shows it notices for the player. The panels' main HUD implements it.
class IMainHud {
public:
    virtual ~IMainHud() = default;

    // Rewrites the money from CurrentMoney.
    virtual void SetGoldText() = 0;
    // The income text: `speedText` followed by "/秒" (callers pass UpdateMoneyEarnBySecond()).
    virtual void SetGoldSpeed(const std::string& speedText) = 0;
    // Shows the player a short notice (a line of text) for a few seconds.
    virtual void ShowNotice(const std::string& text) = 0;
    // Makes the cut button usable (true) or greys it out (false).
    virtual void SetCuttingButton(bool state) = 0;
    // Before a guide step shows: the HUD's buttons as that step needs them.
    virtual void SetButtonStateByNewPlayer(std::string_view guideStr) = 0;
};

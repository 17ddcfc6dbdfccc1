#pragma once

#include <string>

// The main HUD as the game sees it: the game tells it when money or income
// changed. The panels' main HUD implements it.
class IMainHud {
public:
    virtual ~IMainHud() = default;

    // Rewrites the money from CurrentMoney.
    virtual void SetGoldText() = 0;
    // The income text: `speedText` followed by "/秒" (callers pass UpdateMoneyEarnBySecond()).
    virtual void SetGoldSpeed(const std::string& speedText) = 0;
};

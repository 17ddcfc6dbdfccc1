#pragma once

#include <cstdint>

// The offline earnings panel as the game sees it: told how long the player was
// away. Collecting, or doubling with a video, is the panel's own business. The
// panels' offline panel implements it.
class IOfflineEarnings {
public:
    virtual ~IOfflineEarnings() = default;

    // Offers `offlineTime` whole seconds of the current income (the game controller, right after opening).
    virtual void OnShow(std::int64_t offlineTime) = 0;
};

#pragma once

#include <cstdint>
#include <functional>

namespace Zentrik::SDKManager {

// What a shown desktop advertisement looks like: a full-screen overlay over the
// game with a label, a countdown and a close control. The desktop SDK runs the
// advertisement and tells the overlay what to show; the overlay tells it when
// the player taps close. Main thread only.
class IAdOverlay {
public:
    virtual ~IAdOverlay() = default;
    // Covers the game with the advertisement of `adType` (1 interstitial, 2 rewarded video);
    // `onClose` runs when the player taps the close control.
    virtual void Show(std::int32_t adType, std::function<void()> onClose) = 0;
    // The whole seconds left, and whether the close control is offered yet.
    virtual void Present(int secondsLeft, bool closable) = 0;
    virtual void Hide() = 0;
};

}  // namespace Zentrik::SDKManager

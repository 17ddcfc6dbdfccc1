#pragma once

#include <string_view>

namespace Zentrik::SDKManager {

// The event analytics service: started with a game key and a secret key, it
// receives every design event and one custom dimension. Main thread only.
class IEventAnalytics {
public:
    virtual ~IEventAnalytics() = default;

    // The secret key signs the service's traffic; it is never logged or stored in the clear.
    virtual void Initialize(std::string_view gameKey, std::string_view secretKey) = 0;
    [[nodiscard]] virtual bool Started() const = 0;
    // "newPlayer" or "oldPlayer".
    virtual void SetCustomDimension01(std::string_view dimension) = 0;
    // A design event: colon-separated parts ("Offline_X2_ADS:2"). Before Initialize it goes nowhere.
    virtual void AddDesignEvent(std::string_view eventId) = 0;
    virtual void AddDesignEvent(std::string_view eventId, float value) = 0;
};

}  // namespace Zentrik::SDKManager

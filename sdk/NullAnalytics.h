#pragma once

#include <string_view>

#include "sdk/IChannelAnalytics.h"
#include "sdk/IEventAnalytics.h"

namespace Zentrik::SDKManager {

// Both analytics services where a platform has none: started, they take every
// event and send it nowhere.
class NullAnalytics final : public IEventAnalytics, public IChannelAnalytics {
public:
    void Initialize(std::string_view /*gameKey*/, std::string_view /*secretKey*/) override { started_ = true; }
    void Start(std::string_view /*appKey*/, std::string_view /*channel*/) override { started_ = true; }
    [[nodiscard]] bool Started() const override { return started_; }
    void SetCustomDimension01(std::string_view /*dimension*/) override {}
    void AddDesignEvent(std::string_view /*eventId*/) override {}
    void AddDesignEvent(std::string_view /*eventId*/, float /*value*/) override {}

private:
    bool started_ = false;
};

}  // namespace Zentrik::SDKManager

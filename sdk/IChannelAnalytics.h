#pragma once

#include <string_view>

namespace Zentrik::SDKManager {

// The channel analytics service: only started, with an app key and a channel. Main thread only.
class IChannelAnalytics {
public:
    virtual ~IChannelAnalytics() = default;

    virtual void Start(std::string_view appKey, std::string_view channel) = 0;
    [[nodiscard]] virtual bool Started() const = 0;
};

}  // namespace Zentrik::SDKManager

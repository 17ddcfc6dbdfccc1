/*
 * Gives each analytics accessor its own static NullAnalytics, so starting one leaves the other
 * unstarted.
 */
#include "sdk/ISdkBackend.h"

#include "sdk/NullAnalytics.h"

namespace Zentrik::SDKManager {

IEventAnalytics& ISdkBackend::EventAnalytics() {
    static NullAnalytics silent;
    return silent;
}

IChannelAnalytics& ISdkBackend::ChannelAnalytics() {
    static NullAnalytics silent;
    return silent;
}

}  // namespace Zentrik::SDKManager

/*
 * Stores the keys and renders valued events as text, so tests can compare plain strings.
 */
#include "sdk/RecordingAnalytics.h"

#include <cstdio>

namespace Zentrik::SDKManager {

// The secret key is dropped; only the game key can be read back.
void RecordingAnalytics::Initialize(std::string_view gameKey, std::string_view /*secretKey*/) {
    gameKey_ = gameKey;
    eventStarted_ = true;
}

void RecordingAnalytics::Start(std::string_view appKey, std::string_view channel) {
    appKey_ = appKey;
    channel_ = channel;
    channelStarted_ = true;
}

void RecordingAnalytics::AddDesignEvent(std::string_view eventId, float value) {
    char number[32];
    // %g drops trailing zeros: "Level" with 2.0 is recorded as "Level=2", with 0.5 as "Level=0.5".
    std::snprintf(number, sizeof number, "%g", static_cast<double>(value));
    designEvents_.push_back(std::string(eventId) + "=" + number);
}

}  // namespace Zentrik::SDKManager

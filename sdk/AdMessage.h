#pragma once

#include <cstdint>
#include <string_view>

// The words of the SDK's advertisement requests and messages, as the phone's SDK
// writes them: {"function":"receivedAdMsg","msgType":1,"adType":2,"reward":1}.
namespace Zentrik::SDKManager::AdMessage {

// The key naming a message's receiver, and the receiver of the advertisement messages.
inline constexpr std::string_view kFunction = "function";
inline constexpr std::string_view kReceiver = "receivedAdMsg";

inline constexpr std::string_view kMsgType = "msgType";
inline constexpr std::string_view kAdType = "adType";
inline constexpr std::string_view kAdPlace = "adPlace";
inline constexpr std::string_view kHasAd = "hasAd";                // with msgType kAvailability
inline constexpr std::string_view kReward = "reward";              // with msgType kRewardReport
inline constexpr std::string_view kAdPlayStatus = "adPlayStatus";  // with msgType kPlayStatus

// The kinds of message ("msgType").
inline constexpr std::int32_t kAvailability = 0;
inline constexpr std::int32_t kRewardReport = 1;
inline constexpr std::int32_t kPlayStatus = 2;

}  // namespace Zentrik::SDKManager::AdMessage

#pragma once

#include <string>
#include <string_view>

namespace engine {

// What the game may know of the device and of itself.
class DeviceFacts {
public:
    // The app's package name and product name.
    static constexpr std::string_view kPackageName = "com.giftcarver.game";
    static constexpr std::string_view kProductName = "Gift Carver";

    // The machine's own identifier (systemd's machine id); empty when it has none.
    // Hash it before it leaves the device.
    [[nodiscard]] static std::string MachineIdentifier();
    // Whether a network interface other than loopback is up: the device could reach the internet.
    [[nodiscard]] static bool InternetReachable();
};

}  // namespace engine

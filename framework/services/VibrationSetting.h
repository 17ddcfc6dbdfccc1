#pragma once

#include <string_view>

namespace Zentrik {

// The settings' vibration switch, kept in the preference store: the gate the
// SDK supervisor's vibration call passes first. On until the player turns it off.
class VibrationSetting {
public:
    // The preference key: 1 on, 0 off; a first run (no key) vibrates.
    static constexpr std::string_view kKey = "GlobalVibration";

    [[nodiscard]] static bool IsOn();
    // Saves the switch; false when the store refused it (the switch then reads as before).
    static bool Set(bool on);
};

}  // namespace Zentrik

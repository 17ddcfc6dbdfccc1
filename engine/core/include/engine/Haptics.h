#pragma once

#include <memory>

namespace engine {

// A rumble motor of the machine's input devices (a game controller, a haptic
// device), for what a phone's vibration does. The platform layer installs the
// motor it found; without one Rumble does nothing and says so.
class HapticMotor {
public:
    virtual ~HapticMotor() = default;
    // Starts a rumble of `milliseconds`; false when the device refused it.
    virtual bool Rumble(int milliseconds) = 0;
};

// The machine's one rumble motor, or none. Main thread only.
class Haptics {
public:
    static void Install(std::unique_ptr<HapticMotor> motor);
    [[nodiscard]] static bool HasMotor();
    // True when a motor started the rumble.
    static bool Rumble(int milliseconds);

private:
    static inline std::unique_ptr<HapticMotor> motor_;
};

}  // namespace engine

#pragma once

#include <SDL.h>

#include <memory>

#include "engine/Haptics.h"

namespace engine {

// The rumble of the first game controller that has one, or else of the first
// haptic device that can rumble. SDL's game controller and haptic subsystems
// stay open while it lives.
class SdlRumbleMotor final : public HapticMotor {
public:
    // None when the machine has no such device (the subsystems are closed again).
    [[nodiscard]] static std::unique_ptr<SdlRumbleMotor> Find();
    ~SdlRumbleMotor() override;
    SdlRumbleMotor(const SdlRumbleMotor&) = delete;
    SdlRumbleMotor& operator=(const SdlRumbleMotor&) = delete;

    bool Rumble(int milliseconds) override;

private:
    SdlRumbleMotor(SDL_GameController* controller, SDL_Haptic* haptic) : controller_(controller), haptic_(haptic) {}

    SDL_GameController* controller_;
    SDL_Haptic* haptic_;
};

}  // namespace engine

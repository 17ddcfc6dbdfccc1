/*
 * Finds one device that can rumble and drives it until the motor is destroyed. Find starts the SDL
 * subsystems, and the motor it returns takes over both the open device and the duty to shut them
 * down. One of the two device pointers is set and the other is null, which is how Rumble picks its
 * SDL call.
 */
#include "SdlRumbleMotor.h"

namespace engine {
namespace {

constexpr Uint32 kSubsystems = SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC;
// A phone's vibration is a strong buzz: both motors at about three quarters.
constexpr Uint16 kMotorStrength = 0xC000;
constexpr float kHapticStrength = 0.75f;

// The controller is returned open and the caller must close it; those passed over are closed here.
SDL_GameController* FirstRumblingController() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* controller = SDL_GameControllerOpen(i);
        if (controller == nullptr) continue;
        if (SDL_GameControllerHasRumble(controller) == SDL_TRUE) return controller;
        SDL_GameControllerClose(controller);
    }
    return nullptr;
}

SDL_Haptic* FirstRumblingHaptic() {
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        if (haptic == nullptr) continue;
        // SDL plays a simple rumble only after SDL_HapticRumbleInit has succeeded, so that is part
        // of the test.
        if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) return haptic;
        SDL_HapticClose(haptic);
    }
    return nullptr;
}

}  // namespace

std::unique_ptr<SdlRumbleMotor> SdlRumbleMotor::Find() {
    if (SDL_InitSubSystem(kSubsystems) != 0) return nullptr;
    if (SDL_GameController* controller = FirstRumblingController()) {
        return std::unique_ptr<SdlRumbleMotor>(new SdlRumbleMotor(controller, nullptr));
    }
    if (SDL_Haptic* haptic = FirstRumblingHaptic()) {
        return std::unique_ptr<SdlRumbleMotor>(new SdlRumbleMotor(nullptr, haptic));
    }
    SDL_QuitSubSystem(kSubsystems);
    return nullptr;
}

SdlRumbleMotor::~SdlRumbleMotor() {
    // The device is closed before its subsystem quits.
    if (controller_ != nullptr) SDL_GameControllerClose(controller_);
    if (haptic_ != nullptr) SDL_HapticClose(haptic_);
    SDL_QuitSubSystem(kSubsystems);
}

bool SdlRumbleMotor::Rumble(int milliseconds) {
    // A negative length becomes 0 instead of wrapping to a huge unsigned one.
    const Uint32 length = milliseconds > 0 ? static_cast<Uint32>(milliseconds) : 0;
    if (controller_ != nullptr)
        return SDL_GameControllerRumble(controller_, kMotorStrength, kMotorStrength, length) == 0;
    return SDL_HapticRumblePlay(haptic_, kHapticStrength, length) == 0;
}

}  // namespace engine

/*
 * Passes rumble requests to one owned motor, and reports false when none is installed.
 */
#include "engine/Haptics.h"

#include <utility>

namespace engine {

void Haptics::Install(std::unique_ptr<HapticMotor> motor) { motor_ = std::move(motor); }

bool Haptics::HasMotor() { return motor_ != nullptr; }

bool Haptics::Rumble(int milliseconds) { return motor_ != nullptr && motor_->Rumble(milliseconds); }

}  // namespace engine

/*
 * Reads and writes one stored float as a switch, with a missing key counting as on.
 */
#include "framework/services/VibrationSetting.h"

#include "engine/PreferenceStore.h"

namespace Zentrik {

bool VibrationSetting::IsOn() {
    return !engine::PlayerPrefs::HasKey(kKey) || engine::PlayerPrefs::GetFloat(kKey) > 0.0f;
}

bool VibrationSetting::Set(bool on) { return engine::PlayerPrefs::SetFloat(kKey, on ? 1.0f : 0.0f); }

}  // namespace Zentrik

#pragma once

namespace engine {

// What a sound device keeps with a clip (its samples in the device's format).
// The clip owns it, so it lives exactly as long as the clip.
struct AudioClipDeviceData {
    virtual ~AudioClipDeviceData() = default;
};

}  // namespace engine

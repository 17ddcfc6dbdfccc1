#pragma once

#include "engine/Vector3.h"

namespace Zentrik {

// The payload of the game's events. For "PlayGainMoneyEffect", where the money trail starts in the
// main HUD's local coordinates: x and y in screen pixels from the screen centre, z the gift's depth
// in front of the camera or 0. Listeners must not keep it: senders reuse it.
struct CEventObj {
    engine::Vector3 startPoint;
};

}  // namespace Zentrik

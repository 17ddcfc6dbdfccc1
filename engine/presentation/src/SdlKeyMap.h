#pragma once

#include <SDL.h>

#include "engine/KeyCode.h"

namespace engine {

// The engine's key for an SDL key symbol; KeyCode::None for keys the game does not know.
[[nodiscard]] KeyCode KeyCodeFromSdl(SDL_Keycode key);

}  // namespace engine

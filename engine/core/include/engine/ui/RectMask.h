#pragma once

#include "engine/Component.h"

namespace engine::ui {

// Cuts what its object's children draw to its object's rectangle (a scrolling
// list); presses outside the rectangle do not reach them. Needs a RectTransform.
class RectMask final : public ComponentT<RectMask> {};

}  // namespace engine::ui

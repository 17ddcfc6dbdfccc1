#pragma once

#include <cstdint>

namespace Zentrik::UIBase {

// The way an animator helper plays.
enum class mAnimationStatue : std::int32_t { PlayForward = 0, PlayBack = 1, Stop = 2 };

}  // namespace Zentrik::UIBase

#pragma once

#include <string_view>

namespace engine {

// A component that hears the events of the clips played by an animation player
// on the same object ("OnAnimationClipFinish" at the end of a clip). Derive a
// component from this as well as from ComponentT.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(std::string_view name) = 0;
};

}  // namespace engine

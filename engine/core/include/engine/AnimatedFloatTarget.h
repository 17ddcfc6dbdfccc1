#pragma once

#include <string_view>

namespace engine {

// A component that takes the float channels of animation clips that are not
// transform properties ("alpha" of a widget). The animation player offers such
// a channel to the components of the curve's target object, in order, until
// one takes it. Derive a component from this as well as from ComponentT.
class AnimatedFloatTarget {
public:
    virtual ~AnimatedFloatTarget() = default;
    // True when this component took the property.
    virtual bool SetAnimatedFloat(std::string_view property, float value) = 0;
};

}  // namespace engine

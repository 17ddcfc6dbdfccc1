#pragma once

#include <string_view>

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace Zentrik::UIBase {

// A direct child of `parent` by name. A child that waits for its destruction at
// the end of the frame counts as gone already, so a panel destroyed on close is
// made anew when it opens again in the same frame.
[[nodiscard]] inline engine::GameObject* FindLiveChild(const engine::Transform& parent, std::string_view name) {
    for (engine::Transform* child : parent.children()) {
        engine::GameObject& object = child->gameObject();
        if (object.name() == name && !object.destroyed()) return &object;
    }
    return nullptr;
}

}  // namespace Zentrik::UIBase

#pragma once

#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/LifeToken.h"
#include "engine/Log.h"
#include "engine/Transform.h"

namespace Zentrik::UIBase {

// The component T on the node at `path` below `root`, for a panel that looks its
// widgets up when it is set up. A missing one is logged with what the panel
// does without it (`withoutIt`, e.g. "the HUD goes without it") and gives none.
template <typename T>
[[nodiscard]] engine::WeakRef<T> FindWidget(engine::Transform& root, std::string_view path, std::string_view panel,
                                            std::string_view withoutIt) {
    engine::Transform* node = root.Find(path);
    T* found = node != nullptr ? node->gameObject().GetComponent<T>() : nullptr;
    if (found == nullptr) {
        engine::Log::Error(std::string(panel) + ": \"" + root.gameObject().name() + "\" has no \"" + std::string(path) +
                           "\" with the widget it needs; " + std::string(withoutIt));
        return {};
    }
    return found->template WeakAs<T>();
}

}  // namespace Zentrik::UIBase

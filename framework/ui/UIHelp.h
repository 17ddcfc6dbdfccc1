#pragma once

#include "engine/Component.h"

namespace Zentrik::UIBase {

// An empty marker component of the UI framework.
class UIHelp final : public engine::ComponentT<UIHelp> {
public:
    UIHelp() = default;
};

}  // namespace Zentrik::UIBase

#pragma once

#include "engine/Component.h"

namespace Zentrik::UIBase {

// Hides its object `hideTime` seconds after it is shown. A hide set off by an earlier
// showing still comes when the object was hidden and shown again meanwhile.
class AutoHide final : public engine::ComponentT<AutoHide> {
public:
    float hideTime = 4.0f;

    AutoHide() = default;
    AutoHide(const AutoHide& other) : ComponentT(other), hideTime(other.hideTime) {}

    void Hdie();
    void OnEnable() override;
};

}  // namespace Zentrik::UIBase

#pragma once

#include "engine/Component.h"
#include "engine/LifeToken.h"

namespace engine {
class BoxCollider;
namespace ui {
class RectTransform;
}
}  // namespace engine

namespace Zentrik::UIBase {

// Sizes a touch area to its UI rectangle when it starts: the box collider's width
// and height become the rectangle's (its depth is kept). Either may be set in the
// template; what is not set is taken from the component's own object. Without both
// nothing changes.
class SelfAdaption final : public engine::ComponentT<SelfAdaption> {
public:
    engine::WeakRef<engine::ui::RectTransform> _TagetRect;
    engine::WeakRef<engine::BoxCollider> _BoxCollider;

    void Start() override;
};

}  // namespace Zentrik::UIBase

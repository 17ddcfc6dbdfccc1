/*
 * Fills whichever of the two references is still unset from this object, then copies the
 * rectangle's size to the collider once, so a rectangle resized after Start leaves the collider as
 * it was.
 */
#include "framework/ui/SelfAdaption.h"

#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Zentrik::UIBase {

void SelfAdaption::Start() {
    if (_TagetRect.get() == nullptr) {
        if (auto* own = GetComponent<engine::ui::RectTransform>())
            _TagetRect = own->WeakAs<engine::ui::RectTransform>();
    }
    if (_BoxCollider.get() == nullptr) {
        if (auto* own = GetComponent<engine::BoxCollider>()) _BoxCollider = own->WeakAs<engine::BoxCollider>();
    }
    engine::ui::RectTransform* rect = _TagetRect.get();
    engine::BoxCollider* collider = _BoxCollider.get();
    if (rect == nullptr || collider == nullptr) return;
    const engine::Vector2 size = rect->size();
    // Only x and y change; z is read back.
    collider->SetSize({size.x, size.y, collider->size().z});
}

}  // namespace Zentrik::UIBase

#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/TransformTweens.h"
#include "engine/Tween.h"
#include "engine/ui/RectTransform.h"

namespace Zentrik::UIBase {

template <typename T>
class BaseController;

// One cell of a recycling list, on the cell's object; derive through
// engine::ComponentT<MyCell, BaseCell<Item>> and show an item in UpdateContent.
//
// Geometry is in the content's coordinates, the cell anchored where the content is
// (a vertical list's cells hang from the content's top edge, a horizontal list's
// from its left edge): Top and Bottom are the cell's upper and lower edges, Left
// and Right its sides, measured from the anchors.
template <typename T>
class BaseCell : public engine::Component {
public:
    engine::ui::RectTransform* rectTransform = nullptr;
    BaseController<T>* _mController = nullptr;
    std::int32_t dataIndex = -1;

    void SetController(BaseController<T>* controller) { _mController = controller; }

    void Awake() override { rectTransform = GetComponent<engine::ui::RectTransform>(); }
    // Before the cell moves to the other end of the list.
    virtual void OnReuse() {}
    // Shows an item.
    virtual void UpdateContent(const T& item) = 0;

    [[nodiscard]] float Width() const { return Rect().size().x; }
    [[nodiscard]] float Height() const { return Rect().size().y; }
    [[nodiscard]] float Left() const { return Rect().offsetMin().x; }
    [[nodiscard]] float Right() const { return Rect().offsetMax().x; }
    [[nodiscard]] float Top() const { return Rect().offsetMax().y; }
    [[nodiscard]] float Bottom() const { return Rect().offsetMin().y; }
    void SetLeft(float value) { MoveHorizontally(value, value + Width()); }
    void SetRight(float value) { MoveHorizontally(value - Width(), value); }
    void SetTop(float value) { MoveVertically(value - Height(), value); }
    void SetBottom(float value) { MoveVertically(value, value + Height()); }
    // The cell's length along one axis, its top (left) edge kept.
    void SetHeight(float height) { MoveVertically(Top() - height, Top()); }
    void SetWidth(float width) { MoveHorizontally(Left(), Left() + width); }

    void SetAnchors(engine::Vector2 min, engine::Vector2 max) {
        Rect().SetAnchorMin(min);
        Rect().SetAnchorMax(max);
    }
    // Insets from the content's edges on the cross axis.
    void SetOffsetVertical(float top, float bottom) {
        Rect().SetOffsetMin({Rect().offsetMin().x, bottom});
        Rect().SetOffsetMax({Rect().offsetMax().x, -top});
    }
    void SetOffsetHorizontal(float left, float right) {
        Rect().SetOffsetMin({left, Rect().offsetMin().y});
        Rect().SetOffsetMax({-right, Rect().offsetMax().y});
    }

    // Tweens the cell so that its top edge reaches `_value` in `_detal` seconds.
    engine::Tween SetTopWithAnim(float _value, float _detal = 0.5f) { return CellSelfAnim(_value, _detal); }
    engine::Tween CellSelfAnim(float _value, float _detal = 0.5f) {
        auto self = this->template WeakAs<BaseCell<T>>();
        return engine::Tweens::To([self] { return self ? self->Top() : 0.0f; },
                                  [self](float top) {
                                      if (BaseCell<T>* cell = self.get()) cell->SetTop(top);
                                  },
                                  _value, _detal)
            .SetLink(*this);
    }

private:
    [[nodiscard]] engine::ui::RectTransform& Rect() const {
        assert(rectTransform != nullptr && "a list cell needs a RectTransform on its object");
        return *rectTransform;
    }
    void MoveVertically(float bottom, float top) {
        Rect().SetOffsetMin({Rect().offsetMin().x, bottom});
        Rect().SetOffsetMax({Rect().offsetMax().x, top});
    }
    void MoveHorizontally(float left, float right) {
        Rect().SetOffsetMin({left, Rect().offsetMin().y});
        Rect().SetOffsetMax({right, Rect().offsetMax().y});
    }
};

}  // namespace Zentrik::UIBase

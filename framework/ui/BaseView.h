#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/AnimationEventReceiver.h"
#include "engine/Component.h"
#include "engine/LifeToken.h"
#include "engine/Vector2.h"
#include "framework/ui/RectTransformType.h"

namespace engine {
class Animation;
}
namespace engine::ui {
class RectTransform;
}

namespace Zentrik::UIBase {

// The base of every panel: a component on the panel's root object. Derive a
// panel through engine::ComponentT<UIName, BaseView> so that copies of the
// panel's template copy the panel, and register it with RegisterView
// (UIBaseRegistration.h) so that templates can name it.
//
// The panel's close animation ends by calling OnAnimationEnd: put a clip event
// named "OnAnimationEnd" at the end of a clip played by an animation player on
// the panel's root object.
class BaseView : public engine::Component, public engine::AnimationEventReceiver {
public:
    // A parameterless callback of the framework.
    using Callback = std::function<void()>;

    // Where OnEnter shows a MOVING panel and OnAnimationEnd parks it.
    static constexpr engine::Vector2 kShownPosition{0.0f, 0.0f};
    static constexpr engine::Vector2 kParkedPosition{5000.0f, 5000.0f};
    // The clip event that reaches OnAnimationEnd.
    static constexpr std::string_view kAnimationEndEvent = "OnAnimationEnd";

    ~BaseView() override = default;

    // Set in the template ("rectTransformType": "ACTIVE" or "MOVING").
    RectTransformType rectTransformType = RectTransformType::ACTIVE;

    [[nodiscard]] const Callback& OnAnimEnd() const { return _onAnimEnd; }
    void SetOnAnimEnd(Callback callback) { _onAnimEnd = std::move(callback); }
    // The panel's layout rectangle, looked up on first use; none when the object has none.
    [[nodiscard]] engine::ui::RectTransform* Rect();

    // Shows the panel: ACTIVE activates its object, MOVING moves its rectangle to (0, 0).
    virtual void OnEnter();
    // Hides the panel: deactivates its object whatever the type.
    virtual void OnExit();
    // Runs OnAnimEnd, parks the panel (MOVING: (5000, 5000); ACTIVE: deactivated)
    // and stops every animation player of the panel but the first.
    virtual void OnAnimationEnd();
    virtual void OnPause() {}
    virtual void OnResume() {}
    // The panel has become current (again): the hook a panel refreshes itself in.
    virtual void OnReInit() {}

    // Destroys the panel's object (at the end of the frame).
    void DestroySelf();

    void OnAnimationEvent(std::string_view name) override;

protected:
    BaseView() = default;
    // A copy keeps what the template sets; the cached lookups belong to the original.
    BaseView(const BaseView& other) : Component(other), rectTransformType(other.rectTransformType) {}

private:
    void RefreshAnimationList();
    void StopAnimationsButFirst();

    Callback _onAnimEnd;
    engine::WeakRef<engine::ui::RectTransform> rect;
    std::vector<engine::WeakRef<engine::Animation>> m_AllAnim;
    bool m_AllAnimFetched = false;
};

}  // namespace Zentrik::UIBase

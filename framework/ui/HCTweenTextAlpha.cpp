/*
 * Fades a UI text for the styles in HCTweenValue. HasTarget, Set and the tween's getter share the
 * cached lookup in text(), while StartValue looks at the object directly.
 */
#include "framework/ui/HCTweenTextAlpha.h"

#include "engine/Log.h"

namespace Zentrik::UIBase {

engine::ui::Text* HCTweenTextAlpha::text() {
    if (engine::ui::Text* found = _text.get()) return found;
    if (auto* own = GetComponent<engine::ui::Text>()) {
        _text = own->WeakAs<engine::ui::Text>();
        return own;
    }
    // Logged on the first miss and then kept quiet, because the getter and setter can come here on
    // each step of a tween. The lookup itself is repeated on every call, so a text added later is
    // still found.
    if (!looked_) engine::Log::Error("当前游戏对象不存在 Text 请检查");
    looked_ = true;
    return nullptr;
}

void HCTweenTextAlpha::StartValue() {
    engine::ui::Text* label = GetComponent<engine::ui::Text>();
    if (label == nullptr) {
        engine::Log::Error("如果 刚才添加不是 TextMesh Alahp 请 检查 组件的透明设置");
        return;
    }
    StartAlpha = label->color().a;
    EndAlpha = label->color().a;
}

void HCTweenTextAlpha::Set(float alpha) {
    if (engine::ui::Text* label = text()) {
        engine::Color color = label->color();
        color.a = alpha;
        label->SetColor(color);
    }
}

engine::Tween HCTweenTextAlpha::TweenTo(float alpha, float seconds) {
    const auto self = WeakAs<HCTweenTextAlpha>();
    return engine::TweenManager::Of(gameObject().world())
        .To([self] { return self ? (self->text() != nullptr ? self->text()->color().a : 0.0f) : 0.0f; },
            [self](float value) {
                if (HCTweenTextAlpha* tweener = self.get()) tweener->Set(value);
            },
            alpha, seconds);
}

}  // namespace Zentrik::UIBase

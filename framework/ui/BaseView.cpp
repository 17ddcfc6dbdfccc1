/*
 * Shows, parks and hides one panel. For a MOVING panel, OnEnter and OnAnimationEnd shift the
 * rectangle and leave the object active; for an ACTIVE one they switch the object itself. The
 * close path starts at OnAnimationEvent, which passes only the matching clip event on to
 * OnAnimationEnd.
 */
#include "framework/ui/BaseView.h"

#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"

namespace Zentrik::UIBase {

// An empty reference triggers a new lookup, so a failed search is not remembered and a rectangle
// added later is still found.
engine::ui::RectTransform* BaseView::Rect() {
    if (rect.get() == nullptr) {
        if (auto* found = GetComponent<engine::ui::RectTransform>()) {
            rect = found->WeakAs<engine::ui::RectTransform>();
        }
    }
    return rect.get();
}

void BaseView::OnEnter() {
    if (rectTransformType == RectTransformType::ACTIVE) {
        gameObject().SetActive(true);
        return;
    }
    if (auto* layout = Rect()) {
        layout->SetAnchoredPosition(kShownPosition);
    } else {
        engine::Log::Error("BaseView " + gameObject().name() + ": a MOVING panel without a RectTransform cannot move");
    }
}

void BaseView::OnExit() { gameObject().SetActive(false); }

void BaseView::OnAnimationEnd() {
    // The callback may close or reopen panels; it runs before this panel is parked.
    if (_onAnimEnd) {
        // Runs a copy, because the callback may call SetOnAnimEnd and so replace the stored
        // function while it is executing.
        const Callback callback = _onAnimEnd;
        callback();
    }
    if (rectTransformType == RectTransformType::MOVING) {
        if (auto* layout = Rect()) layout->SetAnchoredPosition(kParkedPosition);
    } else {
        gameObject().SetActive(false);
    }
    RefreshAnimationList();
    StopAnimationsButFirst();
}

void BaseView::RefreshAnimationList() {
    const std::vector<engine::Animation*> found = gameObject().GetComponentsInChildren<engine::Animation>(true);
    if (m_AllAnimFetched && found.size() == m_AllAnim.size()) return;
    m_AllAnimFetched = true;
    m_AllAnim.clear();
    for (engine::Animation* animation : found) m_AllAnim.push_back(animation->WeakAs<engine::Animation>());
}

void BaseView::StopAnimationsButFirst() {
    // Starts at 1 to leave the first player alone; an empty or one-entry list stops nothing.
    for (std::size_t i = 1; i < m_AllAnim.size(); ++i) {
        if (engine::Animation* animation = m_AllAnim[i].get()) animation->Stop();
    }
}

void BaseView::DestroySelf() { gameObject().world().Destroy(gameObject()); }

void BaseView::OnAnimationEvent(std::string_view name) {
    if (name == kAnimationEndEvent) OnAnimationEnd();
}

}  // namespace Zentrik::UIBase

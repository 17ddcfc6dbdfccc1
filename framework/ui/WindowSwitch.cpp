/*
 * Opens and closes UI panels and remembers the way back. curPanel is the panel in front, preStack
 * holds the names of those to return to, and mPanelDic maps a name to its record. Opening pushes
 * the current name and may hide that panel; closing hides the current one, pops a name and shows
 * the record found under it. A name missing from mPanelDic therefore cannot be returned to.
 * FindOrMakePanel supplies the objects, from live children first, then the pool, then a template.
 */
#include "framework/ui/WindowSwitch.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "framework/ui/LiveChild.h"
#include "framework/ui/PanelManager.h"

namespace Zentrik::UIBase {
namespace {

constexpr std::string_view kMissingPanelMessage = " ---------------------- ui面板路径不存在 ----------------";

}  // namespace

void WindowSwitch::Awake() {
    instance_ = WeakAs<WindowSwitch>();
    preStack.clear();
}

void WindowSwitch::SetUIPerfabPool(const ViewPool& pool) {
    _UIPerfabPool.clear();
    for (const auto& [name, view] : pool) {
        // The pool holds weak references, so a view may be gone by the time it is asked for;
        // TakeFromPoolOrCreate checks for that.
        if (view != nullptr) _UIPerfabPool.emplace(name, view->WeakAs<BaseView>());
    }
}

void WindowSwitch::OpenWindow(engine::GameObject& obj, OpenPanelType openType, bool isDestory, BaseView* t) {
    // A shared copy keeps the old record alive after curPanel is replaced below.
    const PanelInfoRef cur = curPanel;
    // Opening the current panel again remembers nothing and hides nothing.
    const bool curCounts = cur != nullptr && cur->name != obj.name();
    switch (openType) {
        case OpenPanelType::Open_NotDisable:
            // The old panel is remembered but stays visible beneath the new one.
            if (curCounts) {
                prePanel = cur;
                preStack.push_back(cur->name);
            }
            break;
        case OpenPanelType::Open_Mul:
        case OpenPanelType::Open_Single:
            if (curCounts) {
                prePanel = cur;
                preStack.push_back(cur->name);
                ShowPanel(cur->t.get(), false, cur->obj.get());
            }
            // Runs after the push, so the name just added is dropped too unless it is
            // kBuildFuncPanel. With kBuildFuncPanel and B stacked and A current, only
            // kBuildFuncPanel is left, and closing the new panel returns there.
            if (openType == OpenPanelType::Open_Single) ClearStack(true);
            break;
        case OpenPanelType::Open_Single_WithFunction:
        default:
            break;
    }
    // The view's OnEnter runs while curPanel still refers to the previous panel.
    ShowPanel(t, true, &obj);
    curPanel =
        std::make_shared<PanelInfo>(PanelInfo{obj.name(), obj.Weak(), openType, isDestory,
                                              t != nullptr ? t->WeakAs<BaseView>() : engine::WeakRef<BaseView>()});
    // The registry keeps the record of a name's first open until a destroying close removes it.
    mPanelDic.try_emplace(curPanel->name, curPanel);
}

void WindowSwitch::PreOpenWindow(engine::GameObject& obj, OpenPanelType openType, bool isDestory, BaseView* t) {
    OpenWindow(obj, openType, isDestory, t);
    // With Open_Mul this pops the name the opening has just pushed, so the earlier panel is shown
    // again and becomes current.
    CloseCurrentWindow(false);
}

void WindowSwitch::CloseCurrentWindow(bool isAnim) {
    const PanelInfoRef cur = curPanel;
    if (cur == nullptr) return;
    if (isAnim) {
        if (BaseView* view = cur->t.get()) {
            // Set before ShowPanel calls OnExit, so the handler is in place when the exit begins.
            // It holds a weak reference because this component may be gone when the animation
            // ends.
            view->SetOnAnimEnd([self = WeakAs<WindowSwitch>()] {
                if (WindowSwitch* windows = self.get()) windows->isOpenPanelOnce = false;
            });
        } else {
            // Without a view no animation end will come to clear the flag.
            isOpenPanelOnce = false;
        }
    }
    ShowPanel(cur->t.get(), false, cur->obj.get());
    if (cur->isDestory) {
        mPanelDic.erase(cur->name);
        if (engine::GameObject* obj = cur->obj.get()) obj->world().Destroy(*obj);
        // Other holders of this shared record, such as prePanel, must not find the destroyed
        // object through it.
        cur->obj = {};
        curPanel = nullptr;
    }
    const std::string popped = PopStack();
    // Read after the pop, so it is the panel below the one being restored. With A and B stacked
    // under C, closing C makes B current and A prePanel.
    prePanel = GetPreObj();
    const auto entry = popped.empty() ? mPanelDic.end() : mPanelDic.find(popped);
    if (entry == mPanelDic.end()) {
        curPanel = nullptr;
        return;
    }
    curPanel = entry->second;
    engine::GameObject* obj = curPanel->obj.get();
    ShowPanel(curPanel->t.get(), true, obj);
    if (obj != nullptr) {
        // Comes after OnEnter, and only for a panel brought back by a close, not for one opened by
        // OpenWindow.
        if (BaseView* view = obj->GetComponent<BaseView>()) view->OnReInit();
    }
}

void WindowSwitch::CloseWindowAnim() {
    // A repeated call while the flag is up does nothing, so a double tap cannot close two panels.
    if (isOpenPanelOnce) return;
    isOpenPanelOnce = true;
    CloseCurrentWindow(true);
}

void WindowSwitch::CloseAllWindow() {
    prePanel = nullptr;
    // Emptied before the close, so that PopStack finds nothing and no earlier panel is shown
    // again.
    preStack.clear();
    CloseCurrentWindow(false);
}

void WindowSwitch::CloseSomePanel(int count) {
    // Each close can bring back a panel, which the next turn closes. With A and B stacked under C,
    // a count of 2 leaves A showing; a count of zero or less closes nothing.
    for (int closed = 0; closed < count && curPanel != nullptr; ++closed) CloseCurrentWindow(false);
}

void WindowSwitch::ShowPanel(BaseView* t, bool isShow, engine::GameObject* obj) {
    // A view decides for itself how it appears and leaves; the object is switched on or off
    // directly only when there is no view.
    if (t != nullptr) {
        if (isShow) {
            t->OnEnter();
        } else {
            t->OnExit();
        }
        return;
    }
    if (obj != nullptr) obj->SetActive(isShow);
}

void WindowSwitch::ClearStack(bool saveBuilding) {
    if (!saveBuilding) {
        prePanel = nullptr;
        preStack.clear();
        return;
    }
    // Drops names from the top until kBuildFuncPanel is uppermost, and leaves that one on the
    // stack.
    while (!preStack.empty()) {
        const std::string& top = preStack.back();
        if (top.empty()) {
            prePanel = nullptr;
            preStack.clear();
            return;
        }
        if (top == kBuildFuncPanel) {
            const auto entry = mPanelDic.find(top);
            prePanel = entry != mPanelDic.end() ? entry->second : nullptr;
            return;
        }
        preStack.pop_back();
    }
}

std::string WindowSwitch::PopStack() {
    if (preStack.empty()) return {};
    // Moved out first, because pop_back destroys the element.
    std::string top = std::move(preStack.back());
    preStack.pop_back();
    return top;
}

std::string WindowSwitch::PeekStack() const { return preStack.empty() ? std::string() : preStack.back(); }

WindowSwitch::PanelInfoRef WindowSwitch::GetPreObj() const {
    const std::string top = PeekStack();
    const auto entry = mPanelDic.find(top);
    return entry != mPanelDic.end() ? entry->second : nullptr;
}

engine::Transform* WindowSwitch::GetUIFormPerfabPool(std::string_view UIName, std::string_view path) {
    return TakeFromPoolOrCreate(UIName, path, nullptr);
}

engine::Transform* WindowSwitch::TakeFromPoolOrCreate(std::string_view UIName, std::string_view path,
                                                      engine::Transform* createUnder) {
    if (const auto pooled = _UIPerfabPool.find(UIName); pooled != _UIPerfabPool.end()) {
        BaseView* view = pooled->second.get();
        // Removed before the view is checked, so an entry is handed out at most once, and a dead
        // one falls through to the template.
        _UIPerfabPool.erase(pooled);
        if (view != nullptr && !view->destroyed()) {
            PanelManager* manager = PanelManager::instance();
            engine::Transform* uiRoot = manager != nullptr ? manager->UITransform() : nullptr;
            if (uiRoot != nullptr) view->transform().SetParent(uiRoot, false);
            return &view->transform();
        }
    }
    if (!path.empty()) {
        if (const auto panelTemplate = engine::Resources::Load<engine::Template>(path)) {
            return &panelTemplate->Instantiate(createUnder).transform();
        }
    }
    engine::Log::Error(kMissingPanelMessage);
    return nullptr;
}

bool WindowSwitch::seekNeedAutoHierarchy(std::string_view name) const {
    // True for a name that is not in the list. FindOrMakePanel moves those panels to the last
    // place among their siblings, while listed ones keep their position.
    return std::find(_AutoHierarchyNameID.begin(), _AutoHierarchyNameID.end(), name) == _AutoHierarchyNameID.end();
}

engine::Transform* WindowSwitch::ResolveParent(engine::Transform* parent) {
    if (parent != nullptr) return parent;
    PanelManager* manager = PanelManager::instance();
    return manager != nullptr ? manager->UITransform() : nullptr;
}

WindowSwitch::LocatedPanel WindowSwitch::FindOrMakePanel(std::string_view name, std::string_view path,
                                                         engine::Transform* parent, Placement placement) {
    parent = ResolveParent(parent);
    if (parent == nullptr) {
        engine::Log::Error("WindowSwitch: no UI root to open the panel " + std::string(name) + " under");
        return {};
    }
    const bool toFront = seekNeedAutoHierarchy(name);
    if (engine::GameObject* found = FindLiveChild(*parent, name)) {
        if (toFront) found->transform().SetAsLastSibling();
        return {found, false};
    }
    // A panel made from its template goes under the parent at once, so that the
    // next open finds it there instead of making another one.
    engine::Transform* node = TakeFromPoolOrCreate(name, path, parent);
    if (node == nullptr) return {};
    // A pooled view was put under the UI root, which may not be the parent asked for.
    if (placement == Placement::AllUnderParent && node->parent() != parent) node->SetParent(parent, false);
    engine::GameObject& obj = node->gameObject();
    // FindLiveChild searches by this name, so the next open depends on it.
    obj.SetName(std::string(name));
    if (toFront) node->SetAsLastSibling();
    return {&obj, true};
}

}  // namespace Zentrik::UIBase

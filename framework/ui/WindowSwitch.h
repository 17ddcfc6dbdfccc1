#pragma once

#include <cassert>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/LifeToken.h"
#include "framework/ui/BaseView.h"
#include "framework/ui/OpenPanelType.h"

namespace engine {
class Transform;
}

namespace Zentrik::UIBase {

// The current panel, the history of the panels open before it and the registry
// of opened panels; a component on the canvas object beside PanelManager.
// Panels are found by object name, which is also their registry key.
class WindowSwitch final : public engine::ComponentT<WindowSwitch> {
public:
    // One open of a panel.
    struct PanelInfo {
        std::string name;
        engine::WeakRef<engine::GameObject> obj;
        OpenPanelType type = OpenPanelType::Open_Mul;
        bool isDestory = false;
        engine::WeakRef<BaseView> t;  // none when the object has no view
    };
    using PanelInfoRef = std::shared_ptr<PanelInfo>;
    // Ready-made panels by object name (the pre-load pool).
    using ViewPool = std::map<std::string, BaseView*, std::less<>>;

    // The name under which the history is cut back to by Open_Single.
    static constexpr std::string_view kBuildFuncPanel = "BuildFuncPanel";

    WindowSwitch() = default;
    // A copy starts with no panels and no history.
    WindowSwitch(const WindowSwitch& other) : ComponentT(other), _AutoHierarchyNameID(other._AutoHierarchyNameID) {}

    // The last WindowSwitch that was set up; none when it is gone.
    [[nodiscard]] static WindowSwitch* instance() { return instance_.get(); }

    PanelInfoRef prePanel;                                       // the top of the history's panel, or none
    PanelInfoRef curPanel;                                       // the current panel, or none
    std::vector<std::string> preStack;                           // the history, most recent at the back
    std::map<std::string, PanelInfoRef, std::less<>> mPanelDic;  // the registry
    bool isOpenPanelOnce = false;                                // an animated close waits for its animation end

    [[nodiscard]] const PanelInfo* CurPanel() const { return curPanel.get(); }
    [[nodiscard]] const PanelInfo* PrePanel() const { return prePanel.get(); }
    // Panel names not brought to the front when opened; empty: every panel is.
    [[nodiscard]] const std::vector<std::string>& AutoHierarchyNameID() const { return _AutoHierarchyNameID; }
    void SetAutoHierarchyNameID(std::vector<std::string> names) { _AutoHierarchyNameID = std::move(names); }
    // Hands over the pre-load pool; views that die while they wait are forgotten.
    void SetUIPerfabPool(const ViewPool& pool);

    // Finds the panel `name` under `parent` (the UI root when none), else takes it
    // from the pre-load pool, else creates it from the template at `path`; makes
    // it current and calls its OnReInit. None when the panel exists nowhere (then
    // logged, and nothing changes). `isNeedOcclusion` has no effect.
    template <typename T>
    T* OpenWindow(std::string_view name, std::string_view path, OpenPanelType openType = OpenPanelType::Open_Mul,
                  bool isNeedOcclusion = true, engine::Transform* parent = nullptr, bool isdestory = false);
    // Makes an existing panel object current; what happens to the panel that was
    // current depends on `openType`.
    void OpenWindow(engine::GameObject& obj, OpenPanelType openType, bool isDestory, BaseView* t);
    // Registers the panel and runs it through its show and hide once.
    void PreOpenWindow(engine::GameObject& obj, OpenPanelType openType, bool isDestory, BaseView* t);
    // The pre-opening form of OpenWindow: a new panel goes under `parent` (which must be given).
    template <typename T>
    void PerOpenWindow(std::string_view name, std::string_view path, OpenPanelType openType, engine::Transform* parent,
                       bool isDestory = false);

    // Hides the current panel (destroying it when it was opened so) and makes the
    // top of the history current again. `isAnim`: clears isOpenPanelOnce when
    // the panel's animation ends.
    void CloseCurrentWindow(bool isAnim = false);
    // CloseCurrentWindow(true), ignored while an animated close is in progress.
    void CloseWindowAnim();
    // Forgets the history and closes the current panel; afterwards none is current.
    void CloseAllWindow();
    // Closes the current panel up to `count` times while a panel is current.
    void CloseSomePanel(int count = 2);

    // OnEnter / OnExit of `t`; without a view, (de)activates `obj`.
    void ShowPanel(BaseView* t, bool isShow, engine::GameObject* obj);
    // false: forget the history. true: cut it back to "BuildFuncPanel", keeping that and what lies under it.
    void ClearStack(bool saveBuilding);
    // The top name of the history, taken off; empty text when empty.
    std::string PopStack();
    [[nodiscard]] std::string PeekStack() const;
    // The registry entry of the top of the history, or none.
    [[nodiscard]] PanelInfoRef GetPreObj() const;
    // The pooled panel `UIName` placed under the UI root, else a new copy of the
    // template at `path`; none (logged) when neither exists.
    engine::Transform* GetUIFormPerfabPool(std::string_view UIName, std::string_view path = {});
    // False for the names in AutoHierarchyNameID.
    [[nodiscard]] bool seekNeedAutoHierarchy(std::string_view name) const;

    void Awake() override;

private:
    // Where a new panel is placed by FindOrMakePanel.
    enum class Placement {
        PoolUnderUIRoot,  // a pooled panel stays under the UI root
        AllUnderParent,   // a pooled panel moves under the parent too
    };
    struct LocatedPanel {
        engine::GameObject* obj = nullptr;
        bool made = false;  // taken from the pool or created, not found under the parent
    };

    // The panel object `name` under `parent`, brought to the front; else a pooled or
    // new one named `name` (a new one under `parent`); none when there is none.
    LocatedPanel FindOrMakePanel(std::string_view name, std::string_view path, engine::Transform* parent,
                                 Placement placement);
    engine::Transform* TakeFromPoolOrCreate(std::string_view UIName, std::string_view path,
                                            engine::Transform* createUnder);
    [[nodiscard]] static engine::Transform* ResolveParent(engine::Transform* parent);
    template <typename T>
    static T* ViewOf(const LocatedPanel& panel);

    std::vector<std::string> _AutoHierarchyNameID;
    std::map<std::string, engine::WeakRef<BaseView>, std::less<>> _UIPerfabPool;

    static inline engine::WeakRef<WindowSwitch> instance_;
};

template <typename T>
T* WindowSwitch::ViewOf(const LocatedPanel& panel) {
    static_assert(std::is_base_of_v<BaseView, T>, "a panel view derives from BaseView");
    T* view = panel.obj->GetComponent<T>();
    // A panel opened through its base class (the game does, not knowing the panels) gets no made-up view.
    if constexpr (!std::is_abstract_v<T>) {
        if (view == nullptr && panel.made) view = &panel.obj->AddComponent<T>();
    }
    return view;
}

template <typename T>
T* WindowSwitch::OpenWindow(std::string_view name, std::string_view path, OpenPanelType openType,
                            bool /*isNeedOcclusion*/, engine::Transform* parent, bool isdestory) {
    const LocatedPanel panel = FindOrMakePanel(name, path, parent, Placement::PoolUnderUIRoot);
    if (panel.obj == nullptr) return nullptr;
    T* view = ViewOf<T>(panel);
    OpenWindow(*panel.obj, openType, isdestory, view);
    if (view != nullptr) view->OnReInit();
    return view;
}

template <typename T>
void WindowSwitch::PerOpenWindow(std::string_view name, std::string_view path, OpenPanelType openType,
                                 engine::Transform* parent, bool isDestory) {
    assert(parent != nullptr && "PerOpenWindow needs the parent to place the panel under");
    if (parent == nullptr) return;
    const LocatedPanel panel = FindOrMakePanel(name, path, parent, Placement::AllUnderParent);
    if (panel.obj == nullptr) return;
    T* view = ViewOf<T>(panel);
    PreOpenWindow(*panel.obj, openType, isDestory, view);
    if (view != nullptr) view->OnReInit();
}

}  // namespace Zentrik::UIBase

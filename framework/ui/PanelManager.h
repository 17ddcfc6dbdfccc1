#pragma once

#include <string_view>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/LifeToken.h"
#include "framework/ui/BaseView.h"
#include "framework/ui/GamePanels.h"
#include "framework/ui/OpenPanelType.h"
#include "framework/ui/WindowSwitch.h"

namespace engine {
class Transform;
}

namespace Zentrik::UIBase {

// The owner of the game's one UI canvas and the game's entry point for panels;
// a component on the canvas object, beside its WindowSwitch. Every panel lives
// under the UI root, the child "UI" of the canvas object.
class PanelManager final : public engine::ComponentT<PanelManager> {
public:
    static constexpr std::string_view kCanvasPath = GamePanels::Canvas.path;
    static constexpr std::string_view kCanvasName = GamePanels::Canvas.name;
    static constexpr std::string_view kUIRootName = "UI";
    static constexpr std::string_view kSortingLayerName = "UI";

    PanelManager() = default;
    // A copy starts without cached lookups.
    PanelManager(const PanelManager& other) : ComponentT(other) {}

    // The single manager. The first call creates the canvas from "Prefabs/UI/Common/UI_Canvas"
    // in the current world; none (logged) when that template is missing.
    [[nodiscard]] static PanelManager* instance();

    // The WindowSwitch on the same object.
    [[nodiscard]] WindowSwitch* windowswitch() const { return windowswitch_.get(); }
    // The UI root (child "UI" of this object), cached after the first lookup; none when missing.
    [[nodiscard]] engine::Transform* UITransform();

    // The cached panel view as a T (a panel class, or the BaseView); when none is
    // cached, the view of the UI root's child of the panel's name (GamePanels) is
    // looked up and cached. None when that child does not exist. The setters only store.
    template <typename T = BaseView>
    [[nodiscard]] T* _UIMain() {
        return CachedView<T>(uiMain, GamePanels::MainHud.name);
    }
    template <typename T = BaseView>
    void Set_UIMain(T* view) {
        Store(uiMain, view);
    }
    template <typename T = BaseView>
    [[nodiscard]] T* _UICutting() {
        return CachedView<T>(uiCutting, GamePanels::CuttingHud.name);
    }
    template <typename T = BaseView>
    void Set_UICutting(T* view) {
        Store(uiCutting, view);
    }
    template <typename T = BaseView>
    [[nodiscard]] T* _UIOutLine() {
        return CachedView<T>(uiOutLine, GamePanels::OfflineEarnings.name);
    }
    template <typename T = BaseView>
    void Set_UIOutLine(T* view) {
        Store(uiOutLine, view);
    }
    template <typename T = BaseView>
    [[nodiscard]] T* _UISetting() {
        return CachedView<T>(uiSetting, GamePanels::Settings.name);
    }
    template <typename T = BaseView>
    void Set_UISetting(T* view) {
        Store(uiSetting, view);
    }
    template <typename T = BaseView>
    [[nodiscard]] T* _UIShowGift() {
        return CachedView<T>(uiShowGift, GamePanels::GiftReveal.name);
    }
    template <typename T = BaseView>
    void Set_UIShowGift(T* view) {
        Store(uiShowGift, view);
    }
    template <typename T = BaseView>
    [[nodiscard]] T* _UIMainShowGift() {
        return CachedView<T>(uiMainShowGift, GamePanels::GiftDetail.name);
    }
    template <typename T = BaseView>
    void Set_UIMainShowGift(T* view) {
        Store(uiMainShowGift, view);
    }

    // Opens the panel `name` (template at `path`) through WindowSwitch::OpenWindow;
    // none when it exists nowhere.
    template <typename T>
    T* OpenPanel(std::string_view name, std::string_view path, OpenPanelType openType = OpenPanelType::Open_Mul,
                 bool isNeedOcclusion = true, engine::Transform* parent = nullptr, bool isdestory = false) {
        WindowSwitch* windows = windowswitch();
        if (windows == nullptr) return nullptr;
        return windows->OpenWindow<T>(name, path, openType, isNeedOcclusion, parent, isdestory);
    }
    // Closes the current panel without animation.
    void CloseCurrentPanel();
    // Closes the current panel with animation; ignored until the last animated close's animation has ended.
    void CloseCurrentPanelWithAnim();
    void CloseAllPanel();
    // Closes the current panel up to two times.
    void CloseSomePanel();

    void Awake() override;

private:
    template <typename T>
    T* CachedView(engine::WeakRef<BaseView>& cache, std::string_view childName) {
        if (BaseView* cached = cache.get()) return dynamic_cast<T*>(cached);
        T* found = FindChildView<T>(childName);
        Store(cache, found);
        return found;
    }
    template <typename T>
    T* FindChildView(std::string_view childName) {
        engine::GameObject* child = FindUIChild(childName);
        return child != nullptr ? child->GetComponent<T>() : nullptr;
    }
    template <typename T>
    static void Store(engine::WeakRef<BaseView>& cache, T* view) {
        cache = view != nullptr ? static_cast<BaseView*>(view)->WeakAs<BaseView>() : engine::WeakRef<BaseView>();
    }
    [[nodiscard]] engine::GameObject* FindUIChild(std::string_view childName);

    engine::WeakRef<WindowSwitch> windowswitch_;
    engine::WeakRef<engine::Transform> mUITransform;
    engine::WeakRef<BaseView> uiMain;
    engine::WeakRef<BaseView> uiCutting;
    engine::WeakRef<BaseView> uiOutLine;
    engine::WeakRef<BaseView> uiSetting;
    engine::WeakRef<BaseView> uiShowGift;
    engine::WeakRef<BaseView> uiMainShowGift;

    static inline engine::WeakRef<PanelManager> mInstance;
};

}  // namespace Zentrik::UIBase

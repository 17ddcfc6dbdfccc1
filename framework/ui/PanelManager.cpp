/*
 * Creates the UI canvas on demand and passes close requests on to the WindowSwitch beside the
 * manager. The manager, its switch and the UI root are held by weak references, so a destroyed one
 * reads as null. Awake must have run before the close methods have any effect, as it fills in the
 * switch.
 */
#include "framework/ui/PanelManager.h"

#include <cassert>
#include <string>

#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "framework/ui/LiveChild.h"

namespace Zentrik::UIBase {

PanelManager* PanelManager::instance() {
    // A manager waiting for its destruction can still be reached through the weak reference, so
    // `destroyed()` is tested too and a new canvas is made.
    if (PanelManager* existing = mInstance.get(); existing != nullptr && !existing->destroyed()) return existing;
    assert(engine::World::Current() != nullptr && "the panel canvas is made in the current world; there is none");
    const auto canvasTemplate = engine::Resources::Load<engine::Template>(kCanvasPath);
    // Nothing is cached on this path, so the next call tries to load again; callers must handle
    // null.
    if (canvasTemplate == nullptr) {
        engine::Log::Error("PanelManager: the UI canvas template " + std::string(kCanvasPath) + " is missing");
        return nullptr;
    }
    engine::GameObject& canvasObject = canvasTemplate->Instantiate();
    canvasObject.transform().SetAsLastSibling();
    canvasObject.SetName(std::string(kCanvasName));
    if (auto* canvas = canvasObject.GetComponent<engine::ui::Canvas>()) {
        canvas->SetWorldCamera(engine::Camera::main());
        canvas->SetSortingLayerName(std::string(kSortingLayerName));
    } else {
        engine::Log::Error("PanelManager: the UI canvas template " + std::string(kCanvasPath) + " has no Canvas");
    }
    PanelManager* manager = canvasObject.GetComponent<PanelManager>();
    // A manager already on the template is reused, so that the canvas does not get a second one.
    if (manager == nullptr) manager = &canvasObject.AddComponent<PanelManager>();
    mInstance = manager->WeakAs<PanelManager>();
    return manager;
}

void PanelManager::Awake() {
    // Registers a manager that did not come from instance(), which then returns it instead of
    // building another canvas.
    mInstance = WeakAs<PanelManager>();
    WindowSwitch* windows = GetComponent<WindowSwitch>();
    if (windows == nullptr) windows = &gameObject().AddComponent<WindowSwitch>();
    windowswitch_ = windows->WeakAs<WindowSwitch>();
}

engine::Transform* PanelManager::UITransform() {
    // A miss is not remembered: the search runs again on each call until the root exists.
    if (mUITransform.get() == nullptr) {
        if (engine::GameObject* root = FindLiveChild(transform(), kUIRootName); root != nullptr) {
            mUITransform = root->transform().WeakAs<engine::Transform>();
        }
    }
    return mUITransform.get();
}

engine::GameObject* PanelManager::FindUIChild(std::string_view childName) {
    const engine::Transform* uiRoot = UITransform();
    return uiRoot != nullptr ? FindLiveChild(*uiRoot, childName) : nullptr;
}

void PanelManager::CloseCurrentPanel() {
    // Neither tests nor raises `isOpenPanelOnce`, so this close goes ahead even during an animated
    // one.
    if (WindowSwitch* windows = windowswitch()) windows->CloseCurrentWindow(false);
}

void PanelManager::CloseCurrentPanelWithAnim() {
    WindowSwitch* windows = windowswitch();
    if (windows == nullptr || windows->isOpenPanelOnce) return;
    // Raised before the close starts, so that a reset made inside CloseCurrentWindow would not be
    // overwritten.
    windows->isOpenPanelOnce = true;
    windows->CloseCurrentWindow(true);
}

void PanelManager::CloseAllPanel() {
    if (WindowSwitch* windows = windowswitch()) windows->CloseAllWindow();
}

void PanelManager::CloseSomePanel() {
    if (WindowSwitch* windows = windowswitch()) windows->CloseSomePanel(2);
}

}  // namespace Zentrik::UIBase

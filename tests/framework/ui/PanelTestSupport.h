/*
 * Gives the panel tests their shared ground: views that record their hooks, their registration by
 * type name, and a fixture with a content folder and a world. A test writes a panel template,
 * opens it through the manager, then reads the current and previous panel names, the children of
 * the UI root or the recorded events. The event list, the component registry and the screen are
 * static and outlive a test, so the fixture clears the list, registers the types and resets the
 * screen each time.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/JsonValue.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "framework/ui/BaseView.h"
#include "framework/ui/PanelManager.h"
#include "framework/ui/UIBaseRegistration.h"
#include "framework/ui/WindowSwitch.h"
#include "support/ContentFolder.h"

namespace paneltest {

using Zentrik::UIBase::BaseView;
using Zentrik::UIBase::OpenPanelType;
using Zentrik::UIBase::PanelManager;
using Zentrik::UIBase::RectTransformType;
using Zentrik::UIBase::WindowSwitch;

// A panel that writes "<object>:<hook>" for every show, hide and re-init.
class RecordingView : public BaseView {
public:
    // One list for the views of all types, so it keeps the order of hooks across panels, for
    // example "UIAlphaPanel:OnExit" before "UIBetaPanel:OnEnter".
    static inline std::vector<std::string> events;

    void OnEnter() override {
        // Recorded before the base call, so the entry comes ahead of whatever the base hook sets
        // off.
        events.push_back(gameObject().name() + ":OnEnter");
        BaseView::OnEnter();
    }
    void OnExit() override {
        events.push_back(gameObject().name() + ":OnExit");
        BaseView::OnExit();
    }
    void OnReInit() override { events.push_back(gameObject().name() + ":OnReInit"); }

protected:
    // Protected, so a recording view exists only as part of a derived type.
    RecordingView() = default;
    RecordingView(const RecordingView&) = default;
};

// The views add no behaviour of their own; being separate types lets GetComponent and the registry
// tell the panels apart.
class UIAlpha final : public engine::ComponentT<UIAlpha, RecordingView> {};
class UIBeta final : public engine::ComponentT<UIBeta, RecordingView> {};
class UIGamma final : public engine::ComponentT<UIGamma, RecordingView> {};
class BuildFunc final : public engine::ComponentT<BuildFunc, RecordingView> {};

// Must run before a template naming one of these views is instantiated. It runs again for each
// test, on the same registry.
inline void RegisterTestPanels() {
    auto& registry = engine::ComponentRegistry::Instance();
    Zentrik::UIBase::RegisterUIBaseComponents(registry);
    Zentrik::UIBase::RegisterView<UIAlpha>(registry, "UIAlpha");
    Zentrik::UIBase::RegisterView<UIBeta>(registry, "UIBeta");
    Zentrik::UIBase::RegisterView<UIGamma>(registry, "UIGamma");
    Zentrik::UIBase::RegisterView<BuildFunc>(registry, "BuildFunc");
}

// Gives the file's text unparsed, so a test can write it as it is or parse and change it first. If
// the file cannot be read the result is an empty string, with no error here.
inline std::string ShippedCanvasTemplate() {
    std::ifstream file(std::filesystem::path(GIFTCARVER_CONTENT_DIR) / "Prefabs/UI/Common/UI_Canvas.json");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// A content root with the shipped canvas and panel templates written on demand,
// and a world to open them in.
class PanelFixture : public ::testing::Test {
protected:
    // The members are already constructed when this body runs, so content can take the template.
    PanelFixture() {
        engine::Screen::Reset();
        RegisterTestPanels();
        RecordingView::events.clear();
        content.Write("Prefabs/UI/Common/UI_Canvas.json", ShippedCanvasTemplate());
    }
    ~PanelFixture() override { engine::Screen::Reset(); }

    // "Prefabs/UI/<Class>Panel" carrying the view `viewType`.
    static std::string PathOf(std::string_view panelName) { return "Prefabs/UI/" + std::string(panelName); }
    void WritePanel(std::string_view panelName, std::string_view viewType,
                    RectTransformType type = RectTransformType::ACTIVE) const {
        engine::Json view = {{"type", std::string(viewType)},
                             {"rectTransformType", Zentrik::UIBase::WriteRectTransformType(type)}};
        const engine::Json tree = {{"name", std::string(panelName)},
                                   {"components", engine::Json::array({{{"type", "RectTransform"}}, view})}};
        content.WriteJson(PathOf(panelName) + ".json", tree);
    }

    // Makes the canvas on the first call in a test. A test that expects no manager has to call
    // PanelManager::instance() itself.
    [[nodiscard]] PanelManager& Manager() {
        PanelManager* manager = PanelManager::instance();
        EXPECT_NE(manager, nullptr);
        return *manager;
    }
    [[nodiscard]] WindowSwitch& Windows() { return *Manager().windowswitch(); }
    [[nodiscard]] engine::Transform& UIRoot() { return *Manager().UITransform(); }

    // T cannot be deduced from the arguments, so the caller names the view type, as in
    // Open<UIAlpha>("UIAlphaPanel").
    template <typename T>
    T* Open(std::string_view panelName, OpenPanelType type = OpenPanelType::Open_NotDisable, bool isdestory = false) {
        return Manager().OpenPanel<T>(panelName, PathOf(panelName), type, true, nullptr, isdestory);
    }

    // The placeholder lets a test compare names without checking for a null panel first.
    [[nodiscard]] std::string CurName() { return Windows().CurPanel() ? Windows().CurPanel()->name : "<none>"; }
    [[nodiscard]] std::string PreName() { return Windows().PrePanel() ? Windows().PrePanel()->name : "<none>"; }
    [[nodiscard]] int ChildrenNamed(std::string_view name) {
        int count = 0;
        for (engine::Transform* child : UIRoot().children()) {
            // A destroyed object can still be listed among the children, so it is left out of the
            // count.
            if (child->gameObject().name() == name && !child->gameObject().destroyed()) ++count;
        }
        return count;
    }

    // Declared before world, so it is destroyed after it and the folder outlives the objects
    // loaded from it.
    testsupport::ContentFolder content;
    engine::World world;
};

}  // namespace paneltest

/*
 * Shows the title line and the progress slider of a cutting round. Awake looks the widgets up,
 * lowers the title and switches the panel off; the lookup comes first because the title must be
 * found before it can be moved. After that the HUD is driven through the ICuttingHud setters. The
 * widgets are held by weak references, so a setter whose widget is missing or gone does nothing.
 */
#include "panels/UICutting.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/ui/FindWidget.h"
#include "sdk/SDKSupervisorDemo.h"

namespace {

using Zentrik::SDKManager::SDKSupervisorDemo;

constexpr std::string_view kTitlePath = "Title";
constexpr std::string_view kSliderPath = "Slider";
constexpr std::string_view kParticlePath = "particle";

}  // namespace

void UICutting::Awake() {
    FindWidgets();
    MoveTitleBelowNotch();
    gameObject().SetActive(false);
}

void UICutting::FindWidgets() {
    const auto find = [this]<typename T>(std::string_view path, engine::WeakRef<T>& field) {
        field = Zentrik::UIBase::FindWidget<T>(transform(), path, "UICutting", "the cutting HUD goes without it");
    };
    find(kTitlePath, title);
    find(kSliderPath, cuttingRate);
    // Looked up as a plain node and not as a component, so it bypasses FindWidget and logs its own
    // error when missing.
    if (engine::Transform* node = transform().Find(kParticlePath)) {
        particle = node->gameObject().Weak();
    } else {
        engine::Log::Error("UICutting: \"" + gameObject().name() + "\" has no \"" + std::string(kParticlePath) + "\"");
    }
}

// Clears the phone's notch and the banner advertisement.
void UICutting::MoveTitleBelowNotch() {
    engine::ui::Text* text = title.get();
    const SDKSupervisorDemo* sdk = SDKSupervisorDemo::_ins;
    if (text == nullptr || sdk == nullptr) return;
    // With a notch of 80 and a banner of 120 the title drops by 200: an anchored y of -100 becomes
    // -300. The move is relative, so a second run would lower the title again.
    const float drop = static_cast<float>(sdk->GetNotchHeight() + sdk->GetBannerHeight());
    // The panel is being created: its layout is not applied to the Transform yet, so a
    // laid-out title moves by its anchored position (the same offset in the same units).
    if (auto* rect = text->GetComponent<engine::ui::RectTransform>()) {
        rect->SetAnchoredPosition(rect->anchoredPosition() - engine::Vector2(0.0f, drop));
        return;
    }
    engine::Transform& placement = text->transform();
    placement.SetLocalPosition(placement.localPosition() - engine::Vector3::up() * drop);
}

void UICutting::ChangeTitleText(std::string titleText) {
    if (engine::ui::Text* text = title.get()) text->SetText(std::move(titleText));
}

void UICutting::ChangeSliderValue(float value) {
    if (engine::ui::Slider* slider = cuttingRate.get()) slider->SetValue(value);
}

void UICutting::SetSliderShown(bool shown) {
    if (engine::ui::Slider* slider = cuttingRate.get()) slider->gameObject().SetActive(shown);
}

void UICutting::OnExit() { BaseView::OnExit(); }

void UICutting::OnReInit() { BaseView::OnReInit(); }

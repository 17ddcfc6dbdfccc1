#include "panels/NewPlayerGuide.h"

#include <array>
#include <string>
#include <utility>

#include "data/GameDataUtils.h"
#include "data/GuideStep.h"
#include "engine/Animation.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "sdk/SDKSupervisorDemo.h"

namespace {

// The analytics event each step reports when it is finished.
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kFinishEvents = {{
    {GuideStep::Slider1, "Guide_start"},
    {GuideStep::OnShelvesBtn, "Guide_upload"},
    {GuideStep::UpgradeBtn, "Guide_upgrade"},
    {GuideStep::CuttingBtn1, "Guide_cutbutton"},
    {GuideStep::Selling, "Guide_sellpannel"},
    {GuideStep::Selled, "Guide_sellbutton"},
}};

}  // namespace

void NewPlayerGuide::Awake() {
    if (engine::Transform* parent = transform().Find(kFingerParentName))
        fingerParent = parent->WeakAs<engine::Transform>();
    if (engine::Transform* finger = transform().Find(kFingerPath)) {
        if (auto* animation = finger->gameObject().GetComponent<engine::Animation>())
            fingerAnimation = animation->WeakAs<engine::Animation>();
    }
    // LATER(first-play): the 3D finger's cutting stroke follows the shipped finger path
    // "FingerPathJson/CutStroke/CutStroke0" (PathPlacer::LoadFingerPath, sampled evenly) instead of its clip.
    if (engine::GameObject* finger3D = engine::GameObject::Find(k3DFingerObjectName)) {
        if (auto* animation = finger3D->GetComponent<engine::Animation>())
            _3DFinger = animation->WeakAs<engine::Animation>();
        if (auto* renderer = finger3D->GetComponent<engine::SpriteRenderer>())
            _3dFingerRenderer = renderer->WeakAs<engine::SpriteRenderer>();
    }
}

bool NewPlayerGuide::GuideFinishCondition(std::string_view GuideStr) {
    if (GuideStr.empty()) return false;
    const std::string step(GuideStr);
    const bool* finished = GameDataUtils::newPlayerGuideDic.Find(step);
    if (finished != nullptr && *finished) return false;
    // LATER(first-play): Hanging the 2D finger back under its parent arrives with the new-player guide's screens.
    Set3DFingerActive(false);
    gameObject().SetActive(false);
    GameDataUtils::newPlayerGuideDic.Set(step, true);
    GameDataUtils::newPlayerIndex += 1;
    GABuried(GuideStr);
    return true;
}

void NewPlayerGuide::Set3DFingerActive(bool fingerActive) {
    if (engine::SpriteRenderer* renderer = _3dFingerRenderer.get()) renderer->SetEnabled(fingerActive);
}

void NewPlayerGuide::GABuried(std::string_view str) {
    for (const auto& [step, event] : kFinishEvents) {
        if (step == str) Zentrik::SDKManager::SDKSupervisorDemo::GADesignEvent_NoKey(event);
    }
}

void NewPlayerGuide::RegisterComponent(engine::ComponentRegistry& registry) {
    registry.Register<NewPlayerGuide>("NewPlayerGuide");
}

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/AwardGiftJsonData.h"
#include "data/GameDataUtils.h"
#include "engine/Component.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "framework/ui/BaseView.h"
#include "framework/ui/UIBaseRegistration.h"
#include "game/ICuttingHud.h"
#include "game/IGiftReveal.h"
#include "game/IMainHud.h"
#include "game/INewPlayerGuide.h"

// The game's tests run without the panels: these stand-ins take the panels'
// registry names, implement the interfaces the game talks to and record what
// the game told them.
namespace gametest {

class StandInMainHud final : public engine::ComponentT<StandInMainHud, Zentrik::UIBase::BaseView>, public IMainHud {
public:
    StandInMainHud() = default;
    StandInMainHud(const StandInMainHud& other) : ComponentT(other), IMainHud(other) {}

    void SetGoldText() override { ++goldTextWrites; }
    void SetGoldSpeed(const std::string& speedText) override { goldSpeed = speedText; }
    void ShowNotice(const std::string& text) override { notices.push_back(text); }
    void SetCuttingButton(bool state) override { cuttingButtonStates.push_back(state); }
    void SetButtonStateByNewPlayer(std::string_view guideStr) override { guideButtonStates.emplace_back(guideStr); }

    int goldTextWrites = 0;
    std::string goldSpeed;                       // the last income text
    std::vector<std::string> notices;            // every notice shown, in order
    std::vector<bool> cuttingButtonStates;       // every state the cut button was given, in order
    std::vector<std::string> guideButtonStates;  // the guide steps the buttons were set for, in order
};

class StandInCuttingHud final : public engine::ComponentT<StandInCuttingHud, Zentrik::UIBase::BaseView>,
                                public ICuttingHud {
public:
    StandInCuttingHud() = default;
    StandInCuttingHud(const StandInCuttingHud& other) : ComponentT(other), ICuttingHud(other) {}

    void ChangeTitleText(std::string titleText) override { title = std::move(titleText); }
    void ChangeSliderValue(float value) override { sliderValue = value; }

    std::string title;
    float sliderValue = 0.0f;
};

class StandInGiftReveal final : public engine::ComponentT<StandInGiftReveal, Zentrik::UIBase::BaseView>,
                                public IGiftReveal {
public:
    StandInGiftReveal() = default;
    StandInGiftReveal(const StandInGiftReveal& other) : ComponentT(other), IGiftReveal(other) {}

    void GetGiftInfo(const AwardGiftJsonData& giftData, engine::GameObject& giftObject) override {
        shown.push_back(giftData);
        gift = giftObject.Weak();
    }
    void BoomPlay() override { ++bursts; }

    std::vector<AwardGiftJsonData> shown;  // every gift handed over, in order
    engine::WeakRef<engine::GameObject> gift;
    int bursts = 0;
};

class StandInGuide final : public engine::ComponentT<StandInGuide>, public INewPlayerGuide {
public:
    StandInGuide() = default;
    StandInGuide(const StandInGuide& other) : ComponentT(other), INewPlayerGuide(other) {}

    // Shows the step (the guide's object becomes active) and notes it.
    void OnShow(std::string_view guideName, engine::Transform* target) override {
        if (gameObject().activeSelf()) return;
        gameObject().SetActive(true);
        shownSteps.emplace_back(guideName);
        lastTarget = target;
    }
    // Records the step finished in the saved guide map, as the guide does.
    bool GuideFinishCondition(std::string_view GuideStr) override {
        const std::string step(GuideStr);
        const bool* finished = GameDataUtils::newPlayerGuideDic.Find(step);
        if (finished != nullptr && *finished) return false;
        GameDataUtils::newPlayerGuideDic.Set(step, true);
        finishedSteps.push_back(step);
        return true;
    }
    void Set3DFingerActive(bool fingerActive) override { fingerShown = fingerActive; }
    [[nodiscard]] engine::GameObject& GuideObject() override { return gameObject(); }

    std::vector<std::string> finishedSteps;
    std::vector<std::string> shownSteps;
    engine::Transform* lastTarget = nullptr;
    bool fingerShown = true;
};

// Registers the panel framework and the stand-ins under the panels' names.
inline void RegisterStandInPanels(engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance()) {
    Zentrik::UIBase::RegisterUIBaseComponents(registry);
    Zentrik::UIBase::RegisterView<StandInMainHud>(registry, "UIMain");
    Zentrik::UIBase::RegisterView<StandInCuttingHud>(registry, "UICutting");
    Zentrik::UIBase::RegisterView<StandInGiftReveal>(registry, "UIShowGift");
    registry.Register<StandInGuide>("NewPlayerGuide");
}

}  // namespace gametest

#pragma once

#include <cstdint>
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
#include "game/IGiftDetail.h"
#include "game/IGiftReveal.h"
#include "game/IMainHud.h"
#include "game/INewPlayerGuide.h"
#include "game/IOfflineEarnings.h"
#include "game/ISaleConfirmation.h"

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
    void SetSliderShown(bool shown) override { sliderShown = shown; }

    std::string title;
    float sliderValue = 0.0f;
    bool sliderShown = true;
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

class StandInGiftDetail final : public engine::ComponentT<StandInGiftDetail, Zentrik::UIBase::BaseView>,
                                public IGiftDetail {
public:
    StandInGiftDetail() = default;
    StandInGiftDetail(const StandInGiftDetail& other) : ComponentT(other), IGiftDetail(other) {}

    void AniPlay() override { ++animationsPlayed; }
    void InitText(const AwardGiftJsonData& giftData, const std::string& boothName, engine::GameObject& gift) override {
        shownBooths.push_back(boothName);
        shown = giftData;
        this->gift = gift.Weak();
    }

    int animationsPlayed = 0;
    std::vector<std::string> shownBooths;  // the booth of every gift shown, in order
    AwardGiftJsonData shown;
    engine::WeakRef<engine::GameObject> gift;
};

class StandInSaleConfirmation final : public engine::ComponentT<StandInSaleConfirmation, Zentrik::UIBase::BaseView>,
                                      public ISaleConfirmation {
public:
    StandInSaleConfirmation() = default;
    StandInSaleConfirmation(const StandInSaleConfirmation& other) : ComponentT(other), ISaleConfirmation(other) {}

    void AniPlay() override { ++animationsPlayed; }
    void InitText(const AwardGiftJsonData& giftData, const std::string& boothName) override {
        asked.push_back(boothName);
        shown = giftData;
    }

    int animationsPlayed = 0;
    std::vector<std::string> asked;
    AwardGiftJsonData shown;
};

class StandInOfflineEarnings final : public engine::ComponentT<StandInOfflineEarnings, Zentrik::UIBase::BaseView>,
                                     public IOfflineEarnings {
public:
    StandInOfflineEarnings() = default;
    StandInOfflineEarnings(const StandInOfflineEarnings& other) : ComponentT(other), IOfflineEarnings(other) {}

    void OnShow(std::int64_t offlineTime) override { offered.push_back(offlineTime); }

    std::vector<std::int64_t> offered;  // the seconds of every showing, in order
};

class StandInSettings final : public engine::ComponentT<StandInSettings, Zentrik::UIBase::BaseView> {
public:
    StandInSettings() = default;
    StandInSettings(const StandInSettings& other) : ComponentT(other) {}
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
    Zentrik::UIBase::RegisterView<StandInGiftDetail>(registry, "UIMainShowGift");
    Zentrik::UIBase::RegisterView<StandInSaleConfirmation>(registry, "UISureSell");
    Zentrik::UIBase::RegisterView<StandInOfflineEarnings>(registry, "UIOutLine");
    Zentrik::UIBase::RegisterView<StandInSettings>(registry, "UISetting");
    registry.Register<StandInGuide>("NewPlayerGuide");
}

}  // namespace gametest

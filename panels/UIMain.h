#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/BigInteger.h"
#include "engine/LifeToken.h"
#include "framework/services/CEventObj.h"
#include "framework/ui/BaseView.h"
#include "framework/ui/GamePanels.h"
#include "game/IMainHud.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui
namespace Zentrik {
class LogicScheduler;
}
namespace Zentrik::UIBase {
class HCTweenScale;
}

class UIMoneyTrail;

// The main HUD, the panel "UIMainPanel": the money and the income per second,
// and the three buttons of the game's loop (start cutting, raise the gift
// value, add a booth). It credits the running income four times a second,
// greys the upgrade buttons while they cannot be paid, shows a video
// advertisement on every sixth upgrade (at most one a minute) and flies the
// money trail to the money icon when money is gained. Opened first, with
// Open_NotDisable, and never closed. Main thread only.
class UIMain final : public engine::ComponentT<UIMain, Zentrik::UIBase::BaseView>, public IMainHud {
public:
    static constexpr std::string_view kPanelName = GamePanels::MainHud.name;
    static constexpr std::string_view kPanelPath = GamePanels::MainHud.path;
    static constexpr std::string_view kGainMoneyEvent = "PlayGainMoneyEffect";
    // Scheduler keys of the repeating work.
    static constexpr std::string_view kGoldTickKey = "UpdateGoldText";
    static constexpr std::string_view kButtonCheckKey = "LoopCheckButtonCanUse";
    static constexpr std::string_view kMaterialLoopKey = "LoopLoadSpliteMaterials";
    static constexpr std::string_view kAdCountDownKey = "ADSCountDown";
    static constexpr float kGoldTickSeconds = 0.25f;
    static constexpr float kButtonCheckSeconds = 0.1f;
    static constexpr float kMaterialLoopSeconds = 10.0f;
    static constexpr float kAdCountDownStepSeconds = 1.0f;
    // Seconds an upgrade advertisement blocks the next one (the first goes at once: 59 s in all).
    static constexpr std::int32_t kAdCountDown = 60;
    static constexpr int kUpgradesPerAdvertisement = 6;
    static constexpr float kMoneyTrailSeconds = 0.8f;
    static constexpr std::string_view kHideNoticeKey = "HideNotice";
    static constexpr float kNoticeSeconds = 3.0f;

    UIMain() = default;
    // A copy looks its widgets up again when it is set up.
    UIMain(const UIMain& other) : ComponentT(other), IMainHud(other) {}

    // ---- widgets, looked up by path when the panel is set up ----
    engine::WeakRef<engine::GameObject> top;   // "Top"
    engine::WeakRef<engine::GameObject> down;  // "Down"
    engine::WeakRef<engine::ui::Text> goldText;
    engine::WeakRef<engine::ui::Text> goldSpeed;
    engine::WeakRef<engine::ui::Button> cutting;
    engine::WeakRef<engine::ui::Button> giftValue;
    engine::WeakRef<engine::ui::Text> giftValueCost;
    engine::WeakRef<engine::ui::Text> giftValueInfoText;
    engine::WeakRef<engine::ui::Button> giftCapacity;
    engine::WeakRef<engine::ui::Button> albumButton;  // "Top/album": opens the gift album
    engine::WeakRef<engine::ui::Text> giftCapacityCost;
    engine::WeakRef<engine::ui::Text> giftCapacityInfoText;
    engine::WeakRef<engine::ui::Image> cuttingImage;
    engine::WeakRef<engine::ui::Text> cuttingText;
    engine::WeakRef<engine::ui::Image> giftValueCostImage;
    engine::WeakRef<engine::ui::Image> giftValueImage;
    engine::WeakRef<engine::ui::Image> giftCapacityImage;
    engine::WeakRef<engine::ui::Image> giftCapacityCostImage;
    engine::WeakRef<engine::ui::Button> cheatButton;    // this panel gives it no action
    engine::WeakRef<engine::ui::Button> settingButton;  // "Top/setting": opens the settings
    // The buttons' presses: a scale tween on each button; the action waits until it has played.
    engine::WeakRef<Zentrik::UIBase::HCTweenScale> cuttingAni;
    engine::WeakRef<Zentrik::UIBase::HCTweenScale> giftValueAni;
    engine::WeakRef<Zentrik::UIBase::HCTweenScale> giftcapacityAni;
    engine::WeakRef<engine::ParticleSystem> moneyGainEffct;  // nothing sets or uses it
    engine::WeakRef<UIMoneyTrail> moneyGainTrail;
    engine::WeakRef<engine::ui::Image> moneyIcon;
    engine::WeakRef<engine::ui::Text> notice;  // "Notice": hidden until a notice shows, and fades in
    // Seconds before the next upgrade advertisement may show; in memory only.
    std::int32_t countDown = 0;

    // ---- called by other parts of the game ----
    // Rewrites the money from CurrentMoney.
    void SetGoldText() override;
    // The income text: `speedText` followed by "/秒" (callers pass UpdateMoneyEarnBySecond()).
    void SetGoldSpeed(const std::string& speedText) override;
    // A line across the middle of the screen for kNoticeSeconds; a new notice replaces the one shown.
    void ShowNotice(const std::string& text) override;
    void HideNotice();
    void SetGiftValueText(const BigInteger& nextLevelCost, int percentage);
    // "增加展位 + " (level − 1): the booths added so far.
    void SetGiftCapacityText(const BigInteger& nextLevelCost, int level);
    // All three buttons usable again (a revealed gift has been put away).
    void SetButtonInteractable();
    // The cut button usable with its normal look, or unusable and grey.
    void SetCuttingButton(bool state) override;
    // "UpgradeBtn" and "Selling" block the cut button, "CuttingBtn1" frees it; other steps change nothing.
    void SetButtonStateByNewPlayer(std::string_view guideStr) override;
    // Opens the guide step "UpgradeBtn" on the gift-value button.
    void NewPlayer_UpgradeBtn();
    // Listener of "PlayGainMoneyEffect": flies the trail from `obj.startPoint` to the
    // money icon in 0.8 s; ignored while the trail is flying.
    void PlayGainMoneyEffect(const std::string& str, const Zentrik::CEventObj& obj);
    // Shows a video advertisement on every sixth upgrade unless one was requested
    // in the last 59 s or one is playing.
    void CheckVideoADS(int upgradeCount);
    // One second of the advertisement countdown; removes its entry at 0.
    void ADSCountDown();

    // ---- repeating work (each schedules itself again under its key) ----
    // Credits a quarter of the income per second and rewrites the money.
    void UpdateGoldText();
    // Greys and blocks the upgrade buttons whose cost is above the money, frees the others.
    void LoopCheckButtonCanUse();
    // Asks for the missing cuttable models' materials in the background.
    void LoopLoadSpliteMaterials();
    // Opens the guide step that belongs to the HUD at the saved guide index.
    void CheckNewPlayerGuide();

    void OnExit() override;
    void OnReInit() override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    using Step = void (UIMain::*)();

    void FindWidgets();
    void AttachButtonActions();
    void WriteInitialTexts();
    void MoveTopBarBelowNotch();

    void OnCuttingClick();
    void OnAlbumClick();
    void OnSettingClick();
    void StartCutting();
    void OnGiftValueClick();
    void UpgradeGiftValue();
    void OnGiftCapacityClick();
    void UpgradeBooth();
    void SetAllButtonsInteractable(bool interactable);

    // The game controller's scheduler; none (logged once) without a controller.
    [[nodiscard]] Zentrik::LogicScheduler* Scheduler();
    // Runs `step` on this HUD after `delay` seconds, unless the HUD is gone by then.
    void Schedule(Step step, float delay, std::string_view key);
    // Plays the press; the seconds it lasts (0 without one).
    static float PlayPressAnimation(Zentrik::UIBase::HCTweenScale* press);
    void StopTrail();

    bool reportedNoController_ = false;
};

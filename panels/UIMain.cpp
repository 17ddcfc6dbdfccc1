/*
 * Runs the main HUD: the money and income texts, the cut button, the two upgrade buttons, the
 * beginner steps tied to them and the money trail. Awake finds the widgets, hooks up the clicks
 * and starts the money tick; Start adds the material and affordability loops and opens a pending
 * guide step. A click on the cut or an upgrade button plays a press animation and schedules the
 * real action for its end. Delayed work goes through Schedule onto the game controller's
 * scheduler, so without a controller the loops stop. Money, costs and levels live in
 * GameDataUtils, shared with the rest of the game.
 */
#include "panels/UIMain.h"

#include <optional>
#include <vector>

#include "data/DBManager.h"
#include "data/Economy.h"
#include "data/EconomySettings.h"
#include "data/GameDataUtils.h"
#include "data/GuideStep.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/services/CEventMonitor.h"
#include "framework/services/ListenerDel.h"
#include "framework/services/LogicScheduler.h"
#include "framework/ui/FindWidget.h"
#include "framework/ui/HCTweenScale.h"
#include "framework/ui/HCTweenTextAlpha.h"
#include "game/GameController.h"
#include "game/PlaneManager.h"
#include "game/SpliteGameController.h"
#include "panels/ImageGrey.h"
#include "panels/NewPlayerGuide.h"
#include "panels/UIMoneyTrail.h"
#include "sdk/SDKSupervisorDemo.h"

namespace {

using Zentrik::CEventObj;
using Zentrik::SDKManager::SDKSupervisorDemo;
using EventMonitor = Zentrik::CEventMonitor<CEventObj>;

// Widget paths below the panel.
constexpr std::string_view kTopPath = "Top";
constexpr std::string_view kDownPath = "Down";
constexpr std::string_view kGoldTextPath = "Top/goldText";
constexpr std::string_view kGoldSpeedPath = "Top/goldSpeed";
constexpr std::string_view kMoneyIconPath = "Top/gold";
constexpr std::string_view kAlbumPath = "Top/album";
constexpr std::string_view kSettingPath = "Top/setting";
constexpr std::string_view kCuttingPath = "Down/cutting";
constexpr std::string_view kCuttingImagePath = "Down/cutting/Image";
constexpr std::string_view kCuttingTextPath = "Down/cutting/Text";
constexpr std::string_view kGiftValuePath = "Down/giftValue";
constexpr std::string_view kGiftValueImagePath = "Down/giftValue/Image";
constexpr std::string_view kGiftValueCostPath = "Down/giftValue/Text_Num";
constexpr std::string_view kGiftValueCostImagePath = "Down/giftValue/Text_Num/Coin";
constexpr std::string_view kGiftValueInfoPath = "Down/giftValue/Text";
constexpr std::string_view kGiftCapacityPath = "Down/giftCapacity";
constexpr std::string_view kGiftCapacityImagePath = "Down/giftCapacity/Image";
constexpr std::string_view kGiftCapacityCostPath = "Down/giftCapacity/Text_Num";
constexpr std::string_view kGiftCapacityCostImagePath = "Down/giftCapacity/Text_Num/Coin";
constexpr std::string_view kGiftCapacityInfoPath = "Down/giftCapacity/Text";
constexpr std::string_view kMoneyTrailPath = "MoneyTrial";
constexpr std::string_view kNoticePath = "Notice";

constexpr std::string_view kButtonSound = "Button";
constexpr std::string_view kIncomeSuffix = "/秒";
constexpr std::string_view kGiftValueLabel = "礼品价值 ";
constexpr std::string_view kBoothLabel = "增加展位 + ";
// Sent to the analytics from the reward callback of the video that CheckVideoADS shows.
constexpr std::string_view kUpgradeAdEvent = "Upgrade_ADS:2";

GameController* Controller() { return GameController::_instance; }

void FinishGuideStep(std::string_view step) {
    if (GameController* controller = Controller()) controller->FinishGuideStep(step);
}

// The gift standing on booth "0"; none while it is empty.
engine::Transform* FirstBoothGift(const GameController* controller) {
    // The caller must pass a controller, as it is dereferenced at once; CheckNewPlayerGuide has
    // already returned if there is none.
    const PlaneManager* booths = controller->_planeM;
    if (booths == nullptr) return nullptr;
    const auto gift = booths->giftDic.find("0");
    engine::GameObject* object = gift != booths->giftDic.end() ? gift->second.get() : nullptr;
    return object != nullptr ? &object->transform() : nullptr;
}

void PlayButtonSound() {
    if (GameController* controller = Controller()) controller->SoundPlay(kButtonSound);
}

// This helper and those below it, down to TransformOf, accept null, because a widget reference
// yields null when the widget was not found or is gone.
void Grey(engine::ui::Image* image) {
    if (image != nullptr) ImageGrey::OnImageGrey(*image);
}

void ClearGrey(engine::ui::Image* image) {
    // Without a material of its own the image returns to its normal look, which undoes Grey.
    if (image != nullptr) image->SetMaterial(nullptr);
}

void SetText(engine::ui::Text* text, std::string value) {
    if (text != nullptr) text->SetText(std::move(value));
}

void SetInteractable(engine::ui::Button* button, bool interactable) {
    if (button != nullptr) button->SetInteractable(interactable);
}

engine::Transform* TransformOf(engine::ui::Button* button) {
    return button != nullptr ? &button->transform() : nullptr;
}

// The settings the upgrades need; none (logged) when the table lacks one.
std::optional<EconomySettings> UpgradeSettings() {
    // An empty result makes the upgrade handlers return before any money is spent.
    std::vector<std::string> problems;
    auto settings = EconomySettings::FromConfig(&problems);
    if (!settings) {
        std::string lines;
        for (const std::string& problem : problems) lines += "; " + problem;
        engine::Log::Error("UIMain: the table Configs/Config cannot price an upgrade" + lines);
    }
    return settings;
}

// One upgrade button: grey and blocked while its cost is above the money (equal money pays),
// freed with its normal look once it can be paid.
void UpdateAvailability(const BigInteger& cost, engine::ui::Button* button, engine::ui::Image* first,
                        engine::ui::Image* second) {
    // With a cost of 100, money of 99 blocks the button and money of 100 frees it. The second
    // branch acts on a blocked button alone, so an affordable one already in use is not touched at
    // each check. It also frees a button that a click handler blocked, which is how a purchase
    // that did not go through gives its button back once the money is there.
    if (cost > GameDataUtils::CurrentMoney) {
        Grey(first);
        Grey(second);
        SetInteractable(button, false);
    } else if (button != nullptr && !button->interactable()) {
        ClearGrey(first);
        ClearGrey(second);
        button->SetInteractable(true);
    }
}

}  // namespace

// ---------------------------------------------------------------- set-up

void UIMain::Awake() {
    FindWidgets();
    AttachButtonActions();
    WriteInitialTexts();
    // Also starts the repeating tick, so the first share of income is credited during Awake.
    UpdateGoldText();
    // Registered by event name; OnDestroy must name the same event, object and method to take this
    // entry out again.
    EventMonitor::AddKeyEventListener(std::string(kGainMoneyEvent),
                                      Zentrik::ListenerDel<CEventObj>::Bind(this, &UIMain::PlayGainMoneyEffect));
}

void UIMain::Start() {
    MoveTopBarBelowNotch();
    LoopLoadSpliteMaterials();
    LoopCheckButtonCanUse();
    CheckNewPlayerGuide();
}

void UIMain::OnDestroy() {
    // The event table outlives every scene; a listener left behind would call a dead HUD.
    EventMonitor::RemoveEventListener(std::string(kGainMoneyEvent),
                                      Zentrik::ListenerDel<CEventObj>::Bind(this, &UIMain::PlayGainMoneyEffect));
}

void UIMain::FindWidgets() {
    const auto find = [this]<typename T>(std::string_view path, engine::WeakRef<T>& field) {
        field = Zentrik::UIBase::FindWidget<T>(transform(), path, "UIMain", "the HUD goes without it");
    };
    const auto findObject = [this](std::string_view path, engine::WeakRef<engine::GameObject>& field) {
        engine::Transform* node = transform().Find(path);
        if (node == nullptr) {
            engine::Log::Error("UIMain: \"" + gameObject().name() + "\" has no \"" + std::string(path) + "\"");
            // Clears any earlier reference, so code that tests the field sees the object as
            // missing.
            field = {};
            return;
        }
        field = node->gameObject().Weak();
    };

    findObject(kTopPath, top);
    findObject(kDownPath, down);
    find(kGoldTextPath, goldText);
    find(kGoldSpeedPath, goldSpeed);
    find(kMoneyIconPath, moneyIcon);
    find(kMoneyIconPath, cheatButton);
    find(kCuttingPath, cutting);
    // The same node is looked up a second time for its HCTweenScale, which PlayPressAnimation
    // plays; the lookup above took its Button. The two upgrade buttons are handled in the same
    // way.
    find(kCuttingPath, cuttingAni);
    find(kCuttingImagePath, cuttingImage);
    find(kCuttingTextPath, cuttingText);
    find(kGiftValuePath, giftValue);
    find(kGiftValuePath, giftValueAni);
    find(kGiftValueImagePath, giftValueImage);
    find(kGiftValueCostPath, giftValueCost);
    find(kGiftValueCostImagePath, giftValueCostImage);
    find(kGiftValueInfoPath, giftValueInfoText);
    find(kGiftCapacityPath, giftCapacity);
    find(kGiftCapacityPath, giftcapacityAni);
    find(kGiftCapacityImagePath, giftCapacityImage);
    find(kGiftCapacityCostPath, giftCapacityCost);
    find(kGiftCapacityCostImagePath, giftCapacityCostImage);
    find(kGiftCapacityInfoPath, giftCapacityInfoText);
    find(kMoneyTrailPath, moneyGainTrail);
    find(kAlbumPath, albumButton);
    find(kSettingPath, settingButton);
    find(kNoticePath, notice);
}

void UIMain::AttachButtonActions() {
    const auto attach = [this](engine::ui::Button* button, Step action) {
        if (button == nullptr) return;
        // The weak reference makes a click after the HUD's end do nothing. The action is a member
        // function pointer, so one lambda serves all five buttons.
        button->onClick().AddListener([self = WeakAs<UIMain>(), action] {
            if (UIMain* hud = self.get()) (hud->*action)();
        });
    };
    attach(cutting.get(), &UIMain::OnCuttingClick);
    attach(giftValue.get(), &UIMain::OnGiftValueClick);
    attach(giftCapacity.get(), &UIMain::OnGiftCapacityClick);
    attach(albumButton.get(), &UIMain::OnAlbumClick);
    attach(settingButton.get(), &UIMain::OnSettingClick);
}

void UIMain::WriteInitialTexts() {
    SetGoldText();
    SetGoldSpeed(GameDataUtils::getUnitOnePointString(GameDataUtils::earnMoneyBySecond));
    SetGiftValueText(GameDataUtils::currentGiftUpCost, GameDataUtils::giftBuffPercentage);
    SetGiftCapacityText(GameDataUtils::currentBoothUpCost, GameDataUtils::boothLevel);
}

void UIMain::MoveTopBarBelowNotch() {
    engine::GameObject* bar = top.get();
    const SDKSupervisorDemo* sdk = SDKSupervisorDemo::_ins;
    if (bar == nullptr || sdk == nullptr) return;
    // The drop is measured from the current position, so running this twice would lower the bar
    // twice: a notch of 80 and a banner of 120 move it down by 200 each time.
    const float drop = static_cast<float>(sdk->GetNotchHeight() + sdk->GetBannerHeight());
    engine::Transform& placement = bar->transform();
    placement.SetLocalPosition(placement.localPosition() - engine::Vector3::up() * drop);
}

void UIMain::OnExit() { BaseView::OnExit(); }

void UIMain::OnReInit() { BaseView::OnReInit(); }

// ---------------------------------------------------------------- texts

void UIMain::SetGoldText() {
    SetText(goldText.get(), GameDataUtils::getUnitOnePointString(GameDataUtils::CurrentMoney));
}

void UIMain::SetGoldSpeed(const std::string& speedText) {
    SetText(goldSpeed.get(), speedText + std::string(kIncomeSuffix));
}

void UIMain::ShowNotice(const std::string& text) {
    engine::ui::Text* label = notice.get();
    if (label == nullptr) return;  // reported when the HUD was set up
    label->SetText(text);
    // Made active before the fade starts, as HideNotice leaves the label's object inactive.
    label->gameObject().SetActive(true);
    if (auto* fade = label->GetComponent<Zentrik::UIBase::HCTweenTextAlpha>()) fade->PlayForward();
    // Hiding depends on a timer and not on the end of the fade, so a label without a fade
    // component goes away too.
    Schedule(&UIMain::HideNotice, kNoticeSeconds, kHideNoticeKey);
}

void UIMain::HideNotice() {
    if (engine::ui::Text* label = notice.get()) label->gameObject().SetActive(false);
}

void UIMain::SetGiftValueText(const BigInteger& nextLevelCost, int percentage) {
    SetText(giftValueCost.get(), GameDataUtils::getUnitOnePointString(nextLevelCost));
    SetText(giftValueInfoText.get(), std::string(kGiftValueLabel) + std::to_string(percentage) + "%");
}

void UIMain::SetGiftCapacityText(const BigInteger& nextLevelCost, int level) {
    SetText(giftCapacityCost.get(), GameDataUtils::getUnitOnePointString(nextLevelCost));
    // The text counts the levels above the first: level 1 gives "增加展位 + 0" and level 3 gives "增加展位
    // + 2".
    SetText(giftCapacityInfoText.get(), std::string(kBoothLabel) + std::to_string(level - 1));
}

// ---------------------------------------------------------------- button states

void UIMain::SetButtonInteractable() { SetAllButtonsInteractable(true); }

// Changes whether the buttons react and leaves their grey materials alone. The look is handled by
// SetCuttingButton for the cut button and by UpdateAvailability for the upgrades.
void UIMain::SetAllButtonsInteractable(bool interactable) {
    SetInteractable(cutting.get(), interactable);
    SetInteractable(giftValue.get(), interactable);
    SetInteractable(giftCapacity.get(), interactable);
}

void UIMain::SetCuttingButton(bool state) {
    SetInteractable(cutting.get(), state);
    if (state) {
        ClearGrey(cuttingImage.get());
    } else {
        Grey(cuttingImage.get());
    }
}

void UIMain::SetButtonStateByNewPlayer(std::string_view guideStr) {
    // The cut button is blocked while the guide wants something else pressed and freed when its
    // own step comes; other step names leave it as it is.
    if (guideStr == GuideStep::UpgradeBtn || guideStr == GuideStep::Selling) {
        SetCuttingButton(false);
    } else if (guideStr == GuideStep::CuttingBtn1) {
        SetCuttingButton(true);
    }
}

void UIMain::NewPlayer_UpgradeBtn() {
    if (GameController* controller = Controller()) {
        // A missing button gives a null target, and the request is still made.
        controller->OpenUINewPlayerGuide(GuideStep::UpgradeBtn, TransformOf(giftValue.get()));
    }
}

// ---------------------------------------------------------------- repeating work

void UIMain::UpdateGoldText() {
    // Every run credits a share of the income, so calling this outside the timer would pay extra.
    // The text is written after the credit so that it shows the new amount, and the method then
    // schedules itself again.
    Economy::CreditQuarterSecond();
    SetGoldText();
    Schedule(&UIMain::UpdateGoldText, kGoldTickSeconds, kGoldTickKey);
}

void UIMain::LoopCheckButtonCanUse() {
    // Polls the money instead of waiting for an event, so a button follows a change of money or
    // cost at the next check, at most about kButtonCheckSeconds later.
    UpdateAvailability(GameDataUtils::currentGiftUpCost, giftValue.get(), giftValueCostImage.get(),
                       giftValueImage.get());
    UpdateAvailability(GameDataUtils::currentBoothUpCost, giftCapacity.get(), giftCapacityImage.get(),
                       giftCapacityCostImage.get());
    Schedule(&UIMain::LoopCheckButtonCanUse, kButtonCheckSeconds, kButtonCheckKey);
}

void UIMain::LoopLoadSpliteMaterials() {
    // Compares the number of loaded material entries with the number of models: at 3 of 5 another
    // load is requested, at 5 of 5 none is. The loop goes on even when nothing is left to load, so
    // models added to the table later are picked up as well.
    if (GameDataUtils::_spliteModelMaterials.size() < GameDataUtils::_spliteModelJson.size()) {
        if (SDKSupervisorDemo* sdk = SDKSupervisorDemo::_ins) sdk->_dBManager.LoadSpliteModelMaterialsAsync(*this);
    }
    Schedule(&UIMain::LoopLoadSpliteMaterials, kMaterialLoopSeconds, kMaterialLoopKey);
}

void UIMain::CheckNewPlayerGuide() {
    // Find gives null for a step without a record, so the pointer is tested before its value.
    // Until the shelves step is recorded as done no step is opened from here, whatever the index
    // says.
    const bool* shelvesDone = GameDataUtils::newPlayerGuideDic.Find(std::string(GuideStep::OnShelvesBtn));
    GameController* controller = Controller();
    if (shelvesDone == nullptr || !*shelvesDone || controller == nullptr) return;
    switch (GameDataUtils::newPlayerIndex) {
        case 2:
            controller->OpenUINewPlayerGuide(GuideStep::UpgradeBtn, TransformOf(giftValue.get()));
            break;
        case 3:
            controller->OpenUINewPlayerGuide(GuideStep::CuttingBtn1, TransformOf(cutting.get()));
            break;
        case 4:
            // The selling step needs as many placed gifts as the booth value: with a value of 3,
            // two entries skip the step and three open it on the gift of booth "0". This method
            // runs from Start and none of the HUD's loops calls it, so a skipped step is not tried
            // again by them.
            if (static_cast<int>(GameDataUtils::planeAndAwardDic.Count()) == GameDataUtils::currentBoothValue) {
                controller->OpenUINewPlayerGuide(GuideStep::Selling, FirstBoothGift(controller));
            }
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------- the cut button

void UIMain::OnAlbumClick() {
    PlayButtonSound();
    if (engine::ui::Button* button = albumButton.get()) GameController::ButtonFeedback(button->transform(), true);
    if (GameController* controller = Controller()) controller->OpenUIGiftAlbumPanel();
}

void UIMain::OnCuttingClick() {
    PlayButtonSound();
    const float pressSeconds = PlayPressAnimation(cuttingAni.get());
    // Blocks the upgrades along with the cut button as the press begins; the cutting game is asked
    // for once the animation has ended.
    SetAllButtonsInteractable(false);
    Schedule(&UIMain::StartCutting, pressSeconds, {});
}

void UIMain::OnSettingClick() {
    PlayButtonSound();
    if (engine::ui::Button* button = settingButton.get()) GameController::ButtonFeedback(button->transform(), true);
    if (GameController* controller = Controller()) controller->OpenUISettingPanel();
}

void UIMain::StartCutting() {
    GameController* controller = Controller();
    // The guide step is finished only after the game has really started; a refusal leaves it open
    // for a later cut.
    if (controller == nullptr || !controller->StartCuttingGame()) return;
    FinishGuideStep(GuideStep::CuttingBtn1);
}

// ---------------------------------------------------------------- the gift-value button

void UIMain::OnGiftValueClick() {
    // Blocked before the purchase is scheduled. UpgradeGiftValue compares money and cost again
    // after the animation, because either can change between the click and the purchase.
    SetInteractable(giftValue.get(), false);
    PlayButtonSound();
    Schedule(&UIMain::UpgradeGiftValue, PlayPressAnimation(giftValueAni.get()), {});
}

void UIMain::UpgradeGiftValue() {
    // Unaffordable by now: the availability loop frees the button once it can be paid.
    if (GameDataUtils::CurrentMoney < GameDataUtils::currentGiftUpCost) return;
    const std::optional<EconomySettings> settings = UpgradeSettings();
    // Economy makes the purchase and updates the shared cost and percentage, so the texts below
    // must be written after it. If it refuses, the texts and the guide stay as they are.
    if (!settings || !Economy::UpgradeGiftValue(*settings)) return;
    SetGiftValueText(GameDataUtils::currentGiftUpCost, GameDataUtils::giftBuffPercentage);
    SetGoldSpeed(GameDataUtils::UpdateMoneyEarnBySecond());
    // Finished before the next step is requested, because the guide does not show a step while
    // another one is on screen. On later upgrades both calls are made again, but a step already
    // finished is not shown a second time.
    FinishGuideStep(GuideStep::UpgradeBtn);
    if (GameController* controller = Controller()) {
        controller->OpenUINewPlayerGuide(GuideStep::CuttingBtn1, TransformOf(cutting.get()));
    }
    // Freed even when the next level costs more than the money left; the next availability check
    // then blocks it again.
    SetInteractable(giftValue.get(), true);
    // Economy::UpgradeGiftValue has counted the upgrade.
    CheckVideoADS(GameDataUtils::upgradeCount);
}

// ---------------------------------------------------------------- the booth button

void UIMain::OnGiftCapacityClick() {
    PlayButtonSound();
    const float pressSeconds = PlayPressAnimation(giftcapacityAni.get());
    SetInteractable(giftCapacity.get(), false);
    Schedule(&UIMain::UpgradeBooth, pressSeconds, {});
}

void UIMain::UpgradeBooth() {
    // Returns with the button still blocked; LoopCheckButtonCanUse frees it once the cost can be
    // paid.
    if (GameDataUtils::CurrentMoney < GameDataUtils::currentBoothUpCost) return;
    const std::optional<EconomySettings> settings = UpgradeSettings();
    if (!settings || !Economy::UpgradeBooth(*settings)) return;
    if (GameController* controller = Controller(); controller != nullptr && controller->_planeM != nullptr) {
        // One booth is added for each upgrade, and only after Economy has accepted it, so a
        // refused purchase builds nothing.
        controller->_planeM->CreatePlane(1);
    }
    SetGiftCapacityText(GameDataUtils::currentBoothUpCost, GameDataUtils::boothLevel);
    SetInteractable(giftCapacity.get(), true);
    // Economy::UpgradeBooth has counted the upgrade.
    CheckVideoADS(GameDataUtils::upgradeCount);
}

// ---------------------------------------------------------------- the upgrade advertisement

void UIMain::CheckVideoADS(int upgradeCount) {
    SDKSupervisorDemo* sdk = SDKSupervisorDemo::_ins;
    // Both kinds of upgrade feed the same count. If kUpgradesPerAdvertisement were 3, counts 3, 6
    // and 9 would qualify. A turn that falls into the countdown or into a running advertisement is
    // dropped and not made up for: when 6 is missed, the next chance comes at 9.
    if (upgradeCount % kUpgradesPerAdvertisement != 0 || countDown > 0 || sdk == nullptr || sdk->ADSPlaying()) {
        return;
    }
    engine::Log::Info("ads is work");
    // The video pays nothing; its reward only reaches the analytics.
    sdk->ShowADS(SDKSupervisorDemo::kRewardedVideo, 0, [] { SDKSupervisorDemo::GADesignEvent_NoKey(kUpgradeAdEvent); });
    // Set before ADSCountDown is called, since that method treats 0 as finished and would end at
    // once.
    countDown = kAdCountDown;
    ADSCountDown();
}

void UIMain::ADSCountDown() {
    // Starting from 3, the direct call from CheckVideoADS leaves 2 at once, two timed calls bring
    // it to 0, and a third finds 0, logs the end and removes the timer entry. CheckVideoADS tests
    // for a value above 0, so a new advertisement is possible one step before that last call.
    if (countDown <= 0) {
        engine::Log::Info("countDown is finish");
        if (Zentrik::LogicScheduler* scheduler = Scheduler()) scheduler->UnSchedule(kAdCountDownKey);
        return;
    }
    --countDown;
    Schedule(&UIMain::ADSCountDown, kAdCountDownStepSeconds, kAdCountDownKey);
}

// ---------------------------------------------------------------- the money trail

void UIMain::PlayGainMoneyEffect(const std::string& /*str*/, const CEventObj& obj) {
    UIMoneyTrail* trail = moneyGainTrail.get();
    engine::ui::Image* icon = moneyIcon.get();
    GameController* controller = Controller();
    // One flight at a time: an event that arrives while the trail is playing is ignored, so the
    // running flight is not thrown back to a new start point.
    if (trail == nullptr || icon == nullptr || controller == nullptr || trail->isPlaying()) return;
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        engine::Log::Error("UIMain: no main camera to aim the money trail with; the trail stays hidden");
        return;
    }
    engine::Transform& node = trail->transform();
    // The start point is used as a local position, so the sender of the event must give it in the
    // units of the trail's parent.
    node.SetLocalPosition(obj.startPoint);
    trail->Play();

    // DoMove aims the node at where a world point shows on the screen, measured from the screen
    // centre, and takes that as the node's local position. On this screen-space canvas the icon's
    // world position already is a screen point, and the HUD's own units are pixels only at the
    // reference size: so hand DoMove the world point the camera shows at the icon's place in the
    // HUD's units.
    const engine::Transform* hud = node.parent();
    // Without a parent the node's local units are world units, so the icon's position is used
    // unchanged.
    const engine::Vector3 iconInHud =
        hud != nullptr ? hud->InverseTransformPoint(icon->transform().position()) : icon->transform().position();
    const engine::Vector2 frameCentre = engine::Screen::frame().center();
    // Adding the frame's centre cancels out the centre that DoMove measures from. With a centre of
    // (540, 960) and the icon at (-300, 800) in the HUD, the aim is (240, 1760), and DoMove gets
    // back to (-300, 800) as the local end position. The depth lies one unit beyond the near
    // plane, so the point is in front of the camera.
    const engine::Vector3 aim{frameCentre.x + iconInHud.x, frameCentre.y + iconInHud.y, camera->nearClipPlane() + 1.0f};
    controller->DoMove(node, camera->ScreenToWorldPoint(aim), kMoneyTrailSeconds, [self = WeakAs<UIMain>()] {
        if (UIMain* hudView = self.get()) hudView->StopTrail();
    });
}

void UIMain::StopTrail() {
    if (UIMoneyTrail* trail = moneyGainTrail.get()) trail->Stop();
    // The money lands: its count gives a little pulse.
    if (engine::ui::Text* count = goldText.get()) {
        if (auto* pulse = count->GetComponent<Zentrik::UIBase::HCTweenScale>()) pulse->PlayForward();
    }
}

// ---------------------------------------------------------------- helpers

Zentrik::LogicScheduler* UIMain::Scheduler() {
    if (GameController* controller = Controller()) return &controller->mLogicScheduler;
    // The loops and clicks would otherwise repeat the same error, so the flag limits it to one
    // report per HUD.
    if (!reportedNoController_) {
        reportedNoController_ = true;
        engine::Log::Error("UIMain: no game controller; the HUD's money tick and button checks do not run");
    }
    return nullptr;
}

void UIMain::Schedule(Step step, float delay, std::string_view key) {
    Zentrik::LogicScheduler* scheduler = Scheduler();
    // The step is dropped, not kept for later. A repeating step that gets here ends its own chain,
    // and a controller that appears afterwards does not start it again.
    if (scheduler == nullptr) return;
    // Entries outlive their owners: a HUD that is gone is skipped.
    scheduler->Schedule(
        [self = WeakAs<UIMain>(), step] {
            if (UIMain* hud = self.get()) (hud->*step)();
        },
        delay, key);
}

float UIMain::PlayPressAnimation(Zentrik::UIBase::HCTweenScale* press) {
    // A button without a press animation gives a wait of 0, so its action is still scheduled, just
    // without a delay.
    if (press == nullptr) return 0.0f;
    press->PlayForward();
    return press->PlaySeconds();
}

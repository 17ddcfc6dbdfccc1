/*
 * Runs one offer of offline earnings from opening to credit. OnShow stores the time away and
 * schedules ComputeAmount for the end of the open animation; collecting or doubling before that
 * computes the amount at once. Collecting credits the amount directly, while doubling leaves the
 * credit to the video's callback. Both paths advance showing_, which voids a computation still
 * scheduled, and both finish by closing the panel and bringing the gift detail's lifted gift back.
 */
#include "panels/UIOutLine.h"

#include <string>

#include "data/Economy.h"
#include "data/GameDataUtils.h"
#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/services/CEventMonitor.h"
#include "framework/ui/FindWidget.h"
#include "framework/ui/PanelManager.h"
#include "game/GameController.h"
#include "game/IMainHud.h"
#include "game/State.h"
#include "panels/DialogSupport.h"
#include "panels/UIMain.h"
#include "panels/UIMainShowGift.h"
#include "sdk/SDKSupervisorDemo.h"

namespace {

using Zentrik::SDKManager::SDKSupervisorDemo;

constexpr std::string_view kAmountPath = "BG/outLineGold";
constexpr std::string_view kDoublePath = "BG/ADSButton";
constexpr std::string_view kCollectPath = "BG/closeButton";
constexpr std::int32_t kVideoPlace = 0;

// Asks for the camera's return only in the cutting state; in another state, or without a
// controller, the camera is left alone.
void GiftCameraBackUnderCutting() {
    GameController* controller = DialogSupport::Controller();
    if (controller != nullptr && controller->state == State::cutting) controller->SetGiftCameraReturn();
}

}  // namespace

// ---------------------------------------------------------------- set-up

void UIOutLine::Awake() {
    // The widgets come first, because the two OnClick calls read the references that this call
    // fills.
    FindWidgets();
    DialogSupport::OnClick(commonButton.get(), WeakAs<UIOutLine>(), &UIOutLine::OnCollectClick);
    DialogSupport::OnClick(adsButton.get(), WeakAs<UIOutLine>(), &UIOutLine::OnDoubleClick);
    gameObject().SetActive(false);
}

void UIOutLine::FindWidgets() {
    const auto find = [this]<typename T>(std::string_view path, engine::WeakRef<T>& field) {
        field = Zentrik::UIBase::FindWidget<T>(transform(), path, "UIOutLine", "the offline panel goes without it");
    };
    find(kAmountPath, outLineGold);
    find(kDoublePath, adsButton);
    find(kCollectPath, commonButton);
    if (auto* animation = gameObject().GetComponentInChildren<engine::Animation>(true)) {
        ani = animation->WeakAs<engine::Animation>();
    }
}

void UIOutLine::Update() {
    if (engine::ui::Button* button = adsButton.get()) {
        const bool ready = VideoReady();
        // Writes only when the value changes, so a steady state does not touch the button every
        // frame.
        if (button->interactable() != ready) button->SetInteractable(ready);
    }
}

bool UIOutLine::VideoReady() {
    const SDKSupervisorDemo* supervisor = SDKSupervisorDemo::_ins;
    return supervisor != nullptr && supervisor->HasVideoADS() && !supervisor->ADSPlaying();
}

// ---------------------------------------------------------------- showing

void UIOutLine::OnShow(std::int64_t offlineTime) {
    SDKSupervisorDemo::GADesignEvent_NoKey(kAppearEvent);
    transform().SetAsLastSibling();
    if (engine::Animation* animation = ani.get()) animation->Play();
    SetGiftActive(false);
    // Brings the double button up to date at once, so the panel does not open with the state left
    // from its last showing.
    Update();
    const engine::AnimationClip* clip = ani.get() != nullptr ? ani->clip() : nullptr;
    // Numbers this showing. If it is 5 and the player collects early, showing_ becomes 6, and the
    // callback that still carries 5 does nothing.
    const std::uint32_t showing = ++showing_;
    offlineSeconds_ = offlineTime;
    amountComputed_ = false;
    GameController* controller = DialogSupport::Controller();
    if (controller == nullptr) {
        // Without a controller there is no scheduler to wait on, so the amount is computed right
        // away.
        ComputeAmount(offlineTime, showing);
        return;
    }
    controller->mLogicScheduler.Schedule(
        [self = WeakAs<UIOutLine>(), offlineTime, showing] {
            if (UIOutLine* panel = self.get()) panel->ComputeAmount(offlineTime, showing);
        },
        clip != nullptr ? clip->length() : 0.0f);
}

// OnShow clears amountComputed_, so the scheduled callback and an early tap compute the amount
// once per showing: whichever comes second returns at the guard.
void UIOutLine::ComputeAmount(std::int64_t offlineTime, std::uint32_t showing) {
    // A tap before the open animation ended has collected already: that showing's amount is void.
    if (showing != showing_ || amountComputed_) return;
    amountComputed_ = true;
    DialogSupport::SetCarouselMovable(false);
    money = Economy::OfflineAmount(offlineTime);
    DialogSupport::SetText(outLineGold.get(), GameDataUtils::getUnitOnePointString(money));
}

// Looks the detail panel up again whenever the weak reference is empty, so one created later is
// still found. With no manager or no detail panel the call has no effect.
void UIOutLine::SetGiftActive(bool active) {
    if (mainShowGift.get() == nullptr) {
        Zentrik::UIBase::PanelManager* manager = Zentrik::UIBase::PanelManager::instance();
        if (UIMainShowGift* detail = manager != nullptr ? manager->_UIMainShowGift<UIMainShowGift>() : nullptr) {
            mainShowGift = detail->WeakAs<UIMainShowGift>();
        }
    }
    if (UIMainShowGift* detail = mainShowGift.get()) detail->SetGiftActive(active);
}

// ---------------------------------------------------------------- collect and double

void UIOutLine::OnCollectClick() {
    DialogSupport::PlayButtonSound();
    Collect();
}

bool UIOutLine::OnBack() {
    Collect();
    return true;
}

void UIOutLine::Collect() {
    // A hidden panel has no offer to collect, so it sends no event and credits nothing.
    if (!gameObject().activeSelf()) return;
    SDKSupervisorDemo::GADesignEvent_NoKey(kCollectEvent);
    // Collected during the open animation: the amount is computed now.
    ComputeAmount(offlineSeconds_, showing_);
    // Retires this showing, so a callback still waiting for the open animation finds a different
    // number and returns.
    ++showing_;
    GiftCameraBackUnderCutting();
    CreditWithTrail(money);
    // amountComputed_ stays true until the next OnShow, so a repeated collect would credit 0 and
    // not the same amount again.
    money = 0;
    CloseAndGiveBackTheGame();
}

void UIOutLine::OnDoubleClick() {
    DialogSupport::PlayButtonSound();
    // Must run before the callback below copies money, or a tap during the open animation would
    // offer an amount not yet computed.
    ComputeAmount(offlineSeconds_, showing_);
    SDKSupervisorDemo* supervisor = SDKSupervisorDemo::_ins;
    if (supervisor != nullptr && !supervisor->ADSPlaying()) {
        SDKSupervisorDemo::GADesignEvent_NoKey(kDoubleClickEvent);
        // The callback keeps its own copy of the amount, since money is zeroed below and a later
        // showing may refill it before the video pays out.
        supervisor->ShowADS(SDKSupervisorDemo::kRewardedVideo, kVideoPlace,
                            [self = WeakAs<UIOutLine>(), offered = money] {
                                if (UIOutLine* panel = self.get()) panel->OnVideoRewarded(offered);
                            });
    }
    ++showing_;
    money = 0;
    GiftCameraBackUnderCutting();
    // The reward, if the video pays out, comes with its callback; the game does not wait for it.
    CloseAndGiveBackTheGame();
}

// Nothing was credited at the tap, so the full double is earned here: an offer of 1500 pays 3000.
void UIOutLine::OnVideoRewarded(const BigInteger& offered) {
    SDKSupervisorDemo::GADesignEvent_NoKey(kDoubledEvent);
    CreditWithTrail(offered * 2);
}

void UIOutLine::CreditWithTrail(const BigInteger& amount) {
    // Earned before the HUD is told to refresh its gold text, so the refresh comes after the
    // balance has changed.
    Economy::Earn(amount);
    obj.startPoint = {0.0f, 0.0f, 0.0f};
    Zentrik::CEventMonitor<Zentrik::CEventObj>::DisPatchEvent(std::string(UIMain::kGainMoneyEvent), obj);
    GameController* controller = DialogSupport::Controller();
    if (IMainHud* hud = controller != nullptr ? controller->MainHud() : nullptr) hud->SetGoldText();
}

void UIOutLine::CloseAndGiveBackTheGame() {
    // Closed first, so the check below looks at what is left open without this panel.
    DialogSupport::CloseCurrentPanel();
    // A gift detail underneath keeps the shelf still until it closes itself.
    if (DialogSupport::OnlyTheHudShows()) DialogSupport::SetCarouselMovable(true);
    SetGiftActive(true);
}

void UIOutLine::OnExit() { BaseView::OnExit(); }

void UIOutLine::OnReInit() { BaseView::OnReInit(); }

/*
 * Moves a booth's gift to the front of the camera and then either sells it or hangs it back.
 * InitText records the gift's parent and local pose before anything moves and schedules LiftGift
 * for the end of the opening animation; SetGiftBackPos restores from that record. SellGift and
 * KeepGift are the two ways out, and both undo what InitText changed around the booths, the hidden
 * price tickets and the held carousel. When a confirmation opens, the panel closes but the gift
 * stays lifted and that state stays in force until SellGift or OnBack is called.
 */
#include "panels/UIMainShowGift.h"

#include <string>

#include "data/GameDataUtils.h"
#include "data/GuideStep.h"
#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RichText.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/services/LogicScheduler.h"
#include "framework/ui/FindWidget.h"
#include "game/GameController.h"
#include "game/ISaleConfirmation.h"
#include "game/PlaneManager.h"
#include "panels/DialogSupport.h"

namespace {

constexpr std::string_view kGiftNamePath = "BG/giftName";
constexpr std::string_view kRarityPath = "BG/rarity";
constexpr std::string_view kSellPath = "BG/putAway";
constexpr std::string_view kSellTextPath = "BG/putAway/putAwayText";
constexpr std::string_view kKeepPath = "BG/retain";

// A missing animation or clip counts as 0 seconds, so the lift is then scheduled without a delay
// instead of being dropped.
[[nodiscard]] float ClipLength(const engine::Animation* animation) {
    const engine::AnimationClip* clip = animation != nullptr ? animation->clip() : nullptr;
    return clip != nullptr ? clip->length() : 0.0f;
}

}  // namespace

// ---------------------------------------------------------------- set-up

void UIMainShowGift::Awake() {
    // Must come before the two OnClick calls, which read putAway and retain; those references are
    // empty until the lookup has run.
    FindWidgets();
    DialogSupport::OnClick(putAway.get(), WeakAs<UIMainShowGift>(), &UIMainShowGift::OnSellClick);
    DialogSupport::OnClick(retain.get(), WeakAs<UIMainShowGift>(), &UIMainShowGift::OnKeepClick);
    gameObject().SetActive(false);
}

void UIMainShowGift::FindWidgets() {
    // T is deduced from the field, so the widget type looked up always matches the declared
    // member.
    const auto find = [this]<typename T>(std::string_view path, engine::WeakRef<T>& field) {
        field = Zentrik::UIBase::FindWidget<T>(transform(), path, "UIMainShowGift", "the gift detail goes without it");
    };
    find(kGiftNamePath, giftName);
    find(kRarityPath, rarity);
    find(kSellPath, putAway);
    find(kSellTextPath, putAwayText);
    find(kKeepPath, retain);
    if (auto* animation = gameObject().GetComponentInChildren<engine::Animation>(true)) {
        ani = animation->WeakAs<engine::Animation>();
    }
}

void UIMainShowGift::AniPlay() {
    if (engine::Animation* animation = ani.get()) animation->Play();
}

// ---------------------------------------------------------------- showing a booth's gift

void UIMainShowGift::InitText(const AwardGiftJsonData& giftData, const std::string& boothName,
                              engine::GameObject& gift) {
    PlaneManager* booths = DialogSupport::Booths();
    if (booths != nullptr) booths->SetTicketPricesShown(false);
    DialogSupport::SetCarouselMovable(false);

    data = giftData;
    planeName = boothName;
    // The gift must still hang on its booth here: the pose is read relative to its parent, and
    // SetGiftBackPos later applies these values under that same parent.
    giftTrans = gift.transform().WeakAs<engine::Transform>();
    giftOrigionPos = gift.transform().localPosition();
    giftOrigionScale_ = gift.transform().localScale();
    giftOrigionRotation_ = gift.transform().localRotation();
    engine::Transform* parent = gift.transform().parent();
    giftParent = parent != nullptr ? parent->WeakAs<engine::Transform>() : engine::WeakRef<engine::Transform>();

    std::string shownName;
    // A gift missing from the table costs only its name; the rest of the showing goes on.
    if (const auto info = GameDataUtils::_GiftData.find(data.name); info != GameDataUtils::_GiftData.end()) {
        shownName = info->second.chinsesName;
    } else {
        engine::Log::Error("UIMainShowGift: gift \"" + data.name + "\" is not in the gift table; its name stays empty");
    }
    DialogSupport::SetText(giftName.get(), std::move(shownName));
    DialogSupport::SetText(rarity.get(), engine::RichText::Colored(data.color, data.Quality));
    DialogSupport::SetText(putAwayText.get(),
                           std::string(kSellLabel) + GameDataUtils::getUnitOnePointString(data.price));

    // The callback keeps this number by value. For example, showing 1 schedules a lift, putting
    // the gift back makes the counter 2 and the next InitText makes it 3; the old callback then
    // arrives with 1 and does nothing.
    const std::uint32_t showing = ++showing_;
    GameController* controller = DialogSupport::Controller();
    if (controller != nullptr) {
        controller->mLogicScheduler.Schedule(
            [self = WeakAs<UIMainShowGift>(), showing] {
                if (UIMainShowGift* panel = self.get()) panel->LiftGift(showing);
            },
            ClipLength(ani.get()));
        engine::ui::Button* sell = putAway.get();
        controller->OpenUINewPlayerGuide(GuideStep::Selled, sell != nullptr ? &sell->transform() : nullptr);
    }
    // During the guide the player must sell.
    if (engine::ui::Button* keep = retain.get())
        keep->SetInteractable(GameController::GuideIsFinish(GuideStep::Selled));
}

void UIMainShowGift::LiftGift(std::uint32_t showing) {
    engine::Transform* gift = giftTrans.get();
    // The counter alone is not enough: OnSellClick closes the panel before showing_ changes, so a
    // press during the opening animation is caught by the activeSelf check.
    if (showing != showing_ || gift == nullptr || !gameObject().activeSelf()) return;
    giftShowPos = ShowPositionInFrontOfCamera();
    gift->SetParent(nullptr, true);
    gift->SetPosition(giftShowPos);
    // Scales from the recorded value, not the current one; a recorded 0.5 on an axis becomes 1.3.
    gift->SetLocalScale(giftOrigionScale_ * kGiftShowScale);
}

// On a 1080 by 1920 screen the point is x 540, y 1190.4, at depth 2. Without a main camera the
// last stored position is used again.
engine::Vector3 UIMainShowGift::ShowPositionInFrontOfCamera() const {
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) return giftShowPos;
    const engine::Vector3 screenPoint{static_cast<float>(engine::Screen::width()) * kGiftShowScreenShare.x,
                                      static_cast<float>(engine::Screen::height()) * kGiftShowScreenShare.y,
                                      kGiftShowDepth};
    return camera->ScreenToWorldPoint(screenPoint);
}

void UIMainShowGift::SetGiftBackPos() {
    ++showing_;  // a lift still waiting is void
    engine::Transform* gift = giftTrans.get();
    if (gift == nullptr) return;
    // The parent comes first, because the position, rotation and scale that follow are local to
    // it.
    gift->SetParent(giftParent.get(), false);
    gift->SetLocalPosition(giftOrigionPos);
    gift->SetLocalRotation(giftOrigionRotation_);
    gift->SetLocalScale(giftOrigionScale_);
    // SetGiftActive may have hidden the gift while it was lifted; without this it would return to
    // its booth invisible.
    gift->gameObject().SetActive(true);
}

void UIMainShowGift::SetGiftActive(bool active) {
    if (!gameObject().activeInHierarchy()) return;
    if (engine::Transform* gift = giftTrans.get()) gift->gameObject().SetActive(active);
}

// ---------------------------------------------------------------- sell and keep

void UIMainShowGift::OnSellClick() {
    DialogSupport::PlayButtonSound();
    GameController* controller = DialogSupport::Controller();
    // Without a controller this is false and no confirmation can open, so the press ends in
    // KeepGift.
    const bool guidedSale = controller != nullptr && controller->FinishGuideStep(GuideStep::Selled);
    DialogSupport::CloseCurrentPanel();
    if (guidedSale) {
        SellGift();
        return;
    }
    // The gift stays lifted while the player is asked, so that they see what they sell.
    ISaleConfirmation* confirmation = controller != nullptr ? controller->OpenUISureSellPanel() : nullptr;
    if (confirmation == nullptr) {
        engine::Log::Error("UIMainShowGift: no sale confirmation; the gift goes back to its booth");
        KeepGift();
        return;
    }
    confirmation->InitText(data, planeName);
}

void UIMainShowGift::SellGift() {
    // A guided sale can be pressed before the opening animation ends, so the pending lift is
    // cancelled here too.
    ++showing_;
    PlaneManager* booths = DialogSupport::Booths();
    if (booths != nullptr) {
        booths->SetTicketPricesShown(true);
        if (!booths->SellGift(planeName)) {
            engine::Log::Error("UIMainShowGift: booth \"" + planeName + "\" holds no gift any more; nothing is sold");
        }
    }
    // Dropped even when nothing was sold, so later calls to SetGiftBackPos or SetGiftActive leave
    // the gift alone.
    giftTrans = {};
    DialogSupport::SetCarouselMovable(true);
}

void UIMainShowGift::OnKeepClick() {
    DialogSupport::PlayButtonSound();
    // Goes through OnBack so that the button and the back action obey the same guide check.
    OnBack();
}

bool UIMainShowGift::OnBack() {
    if (!GameController::GuideIsFinish(GuideStep::Selled)) return false;
    KeepGift();
    return true;
}

void UIMainShowGift::KeepGift() {
    if (PlaneManager* booths = DialogSupport::Booths()) booths->SetTicketPricesShown(true);
    // After OnSellClick the panel is already closed; the check avoids a second CloseCurrentPanel,
    // which names no panel and could hit another one.
    if (gameObject().activeSelf()) DialogSupport::CloseCurrentPanel();
    SetGiftBackPos();
    DialogSupport::SetCarouselMovable(true);
}

void UIMainShowGift::OnExit() { BaseView::OnExit(); }

void UIMainShowGift::OnReInit() { BaseView::OnReInit(); }

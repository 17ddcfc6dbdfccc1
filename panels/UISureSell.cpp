/*
 * Drives the prompt shown before a gift is sold. Awake looks up the widgets and attaches both
 * buttons, and InitText then supplies the gift, its booth and the price shown on the confirm
 * button. Confirming hands the sale to the gift detail panel, or to the booths when that panel is
 * missing, and this is why the booth name is kept. The cancel button and the back action share one
 * path that returns the gift.
 */
#include "panels/UISureSell.h"

#include <string>

#include "data/GameDataUtils.h"
#include "engine/Animation.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/FindWidget.h"
#include "framework/ui/PanelManager.h"
#include "game/PlaneManager.h"
#include "panels/DialogSupport.h"
#include "panels/UIMainShowGift.h"

namespace {

constexpr std::string_view kConfirmPath = "BG/putAway";
constexpr std::string_view kConfirmTextPath = "BG/putAway/putAwayText";
constexpr std::string_view kCancelPath = "BG/retain";

[[nodiscard]] UIMainShowGift* GiftDetail() {
    Zentrik::UIBase::PanelManager* manager = Zentrik::UIBase::PanelManager::instance();
    return manager != nullptr ? manager->_UIMainShowGift<UIMainShowGift>() : nullptr;
}

}  // namespace

void UISureSell::Awake() {
    FindWidgets();
    DialogSupport::OnClick(putAway.get(), WeakAs<UISureSell>(), &UISureSell::OnConfirmClick);
    DialogSupport::OnClick(retain.get(), WeakAs<UISureSell>(), &UISureSell::OnCancelClick);
    gameObject().SetActive(false);
}

void UISureSell::FindWidgets() {
    // One generic lambda serves both buttons and the text, because the type of the field passed in
    // picks the widget type to look for.
    const auto find = [this]<typename T>(std::string_view path, engine::WeakRef<T>& field) {
        field = Zentrik::UIBase::FindWidget<T>(transform(), path, "UISureSell", "the confirmation goes without it");
    };
    find(kConfirmPath, putAway);
    find(kConfirmTextPath, putAwayText);
    find(kCancelPath, retain);
    if (auto* animation = gameObject().GetComponentInChildren<engine::Animation>(true)) {
        ani = animation->WeakAs<engine::Animation>();
    }
}

void UISureSell::AniPlay() {
    if (engine::Animation* animation = ani.get()) animation->Play();
}

void UISureSell::InitText(const AwardGiftJsonData& giftData, const std::string& boothName) {
    data = giftData;
    planeName = boothName;
    DialogSupport::SetText(putAwayText.get(),
                           std::string(UIMainShowGift::kSellLabel) + GameDataUtils::getUnitOnePointString(data.price));
}

void UISureSell::OnConfirmClick() {
    DialogSupport::PlayButtonSound();
    // The close call names no panel, so it comes before the sale is handed on, while this
    // confirmation is still the one in front.
    DialogSupport::CloseCurrentPanel();
    if (UIMainShowGift* detail = GiftDetail()) {
        detail->SellGift();
        return;
    }
    // Without the detail panel the sale goes through the booths alone.
    engine::Log::Error("UISureSell: no gift detail panel; the gift of booth \"" + planeName + "\" is sold directly");
    if (PlaneManager* booths = DialogSupport::Booths()) {
        booths->SetTicketPricesShown(true);
        booths->SellGift(planeName);
    }
    // Stands outside the booth check, so the carousel is released even when there is no booth
    // manager and nothing could be sold.
    DialogSupport::SetCarouselMovable(true);
}

void UISureSell::OnCancelClick() {
    DialogSupport::PlayButtonSound();
    Cancel();
}

bool UISureSell::OnBack() {
    Cancel();
    // Returned whatever Cancel found, so the result does not depend on the booths or the detail
    // panel being there.
    return true;
}

void UISureSell::Cancel() {
    if (PlaneManager* booths = DialogSupport::Booths()) booths->SetTicketPricesShown(true);
    DialogSupport::SetCarouselMovable(true);
    if (UIMainShowGift* detail = GiftDetail()) detail->SetGiftBackPos();
    DialogSupport::CloseCurrentPanel();
}

void UISureSell::OnExit() { BaseView::OnExit(); }

void UISureSell::OnReInit() { BaseView::OnReInit(); }

#pragma once

#include <string>
#include <string_view>

#include "data/AwardGiftJsonData.h"
#include "engine/LifeToken.h"
#include "framework/ui/BaseView.h"
#include "framework/ui/GamePanels.h"
#include "game/IDialogBack.h"
#include "game/ISaleConfirmation.h"

namespace engine {
class Animation;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

// The sale confirmation "UISureSellPanel", opened from the gift detail: confirm
// sells the gift for the price on the button, cancel puts it back on its booth.
// Either way the carousel moves again and the tickets show. Main thread only.
class UISureSell final : public engine::ComponentT<UISureSell, Zentrik::UIBase::BaseView>,
                         public ISaleConfirmation,
                         public IDialogBack {
public:
    static constexpr std::string_view kPanelName = GamePanels::SaleConfirmation.name;
    static constexpr std::string_view kPanelPath = GamePanels::SaleConfirmation.path;

    UISureSell() = default;
    // A copy looks its widgets up again when it is set up.
    UISureSell(const UISureSell& other) : ComponentT(other), ISaleConfirmation(other), IDialogBack(other) {}

    engine::WeakRef<engine::ui::Button> putAway;    // "BG/putAway": confirm
    engine::WeakRef<engine::ui::Text> putAwayText;  // "putAwayText" under it
    engine::WeakRef<engine::ui::Button> retain;     // "BG/retain": cancel
    AwardGiftJsonData data;
    std::string planeName;
    engine::WeakRef<engine::Animation> ani;

    // Finds the widgets, attaches the buttons and hides the panel.
    void Awake() override;

    void AniPlay() override;
    void InitText(const AwardGiftJsonData& giftData, const std::string& boothName) override;
    // Cancels.
    bool OnBack() override;

    void OnExit() override;
    void OnReInit() override;

private:
    void FindWidgets();
    void OnConfirmClick();
    void OnCancelClick();
    void Cancel();
};

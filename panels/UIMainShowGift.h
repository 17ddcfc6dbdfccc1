#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/AwardGiftJsonData.h"
#include "engine/LifeToken.h"
#include "engine/Quaternion.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "framework/ui/BaseView.h"
#include "framework/ui/GamePanels.h"
#include "game/IDialogBack.h"
#include "game/IGiftDetail.h"

namespace engine {
class Animation;
class Transform;
}  // namespace engine
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

// The gift detail panel "UIMainShowGiftPanel": the gift of a tapped booth is
// lifted off its booth to the front of the camera, with its name, its rarity
// and two buttons, sell (labelled with the price) and keep. A sale asks for
// confirmation, except the first sale the new-player guide asks for; until that
// sale the keep button cannot be used. While the panel is open the carousel
// stands still and the booths' price tickets are hidden. Main thread only.
class UIMainShowGift final : public engine::ComponentT<UIMainShowGift, Zentrik::UIBase::BaseView>,
                             public IGiftDetail,
                             public IDialogBack {
public:
    static constexpr std::string_view kPanelName = GamePanels::GiftDetail.name;
    static constexpr std::string_view kPanelPath = GamePanels::GiftDetail.path;
    static constexpr std::string_view kSellLabel = "出售/";
    // The lifted gift stands at this share of the screen's width and height, this
    // far in front of the main camera, this many times its size on the booth.
    static constexpr engine::Vector2 kGiftShowScreenShare{0.5f, 0.62f};
    static constexpr float kGiftShowDepth = 2.0f;
    static constexpr float kGiftShowScale = 2.6f;

    UIMainShowGift() = default;
    // A copy looks its widgets up again when it is set up.
    UIMainShowGift(const UIMainShowGift& other) : ComponentT(other), IGiftDetail(other), IDialogBack(other) {}

    engine::WeakRef<engine::ui::Text> giftName;     // "BG/giftName"
    engine::WeakRef<engine::ui::Text> rarity;       // "BG/rarity"
    engine::WeakRef<engine::ui::Button> putAway;    // "BG/putAway": sell
    engine::WeakRef<engine::ui::Text> putAwayText;  // "putAwayText" under it
    engine::WeakRef<engine::ui::Button> retain;     // "BG/retain": keep
    AwardGiftJsonData data;
    std::string planeName;           // the booth's name
    engine::Vector3 giftOrigionPos;  // the gift's local position on its booth
    engine::Vector3 giftShowPos;     // where it is shown, in world coordinates
    engine::WeakRef<engine::Transform> giftTrans;
    engine::WeakRef<engine::Transform> giftParent;  // the node it hung under on its booth
    engine::WeakRef<engine::Animation> ani;

    // Finds the widgets, attaches the buttons and hides the panel.
    void Awake() override;

    void AniPlay() override;
    // Shows the gift standing on booth `boothName`; it is lifted once the open animation has played.
    void InitText(const AwardGiftJsonData& giftData, const std::string& boothName, engine::GameObject& gift) override;
    [[nodiscard]] engine::Transform* GetGiftTrans() const { return giftTrans.get(); }
    // Hangs the gift back under its booth as it stood.
    void SetGiftBackPos();
    // Sells the gift without asking.
    void SellGift();
    // Shows or hides the lifted gift while the panel is open (the offline panel covers it); else nothing.
    void SetGiftActive(bool active);
    // Keeps the gift; false while the guide asks for the sale.
    bool OnBack() override;

    void OnExit() override;
    void OnReInit() override;

private:
    void FindWidgets();
    void LiftGift(std::uint32_t showing);
    void OnSellClick();
    void OnKeepClick();
    // Tickets shown, the panel closed, the gift back on its booth, the carousel free.
    void KeepGift();
    [[nodiscard]] engine::Vector3 ShowPositionInFrontOfCamera() const;

    engine::Vector3 giftOrigionScale_{1.0f, 1.0f, 1.0f};
    engine::Quaternion giftOrigionRotation_;
    // Counts the showings, so that a lift scheduled for one showing never moves the next one's gift.
    std::uint32_t showing_ = 0;
};

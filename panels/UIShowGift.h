#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/AwardGiftJsonData.h"
#include "engine/LifeToken.h"
#include "framework/ui/BaseView.h"
#include "framework/ui/GamePanels.h"
#include "game/IGiftReveal.h"

namespace engine {
class Animation;
class GameObject;
class ParticleSystem;
}  // namespace engine
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

class PlaneManager;

// The gift reveal panel "UIShowGiftPanel": names the gift a cutting game has
// revealed, shows its rarity in its colour and its value, bursts, and offers
// one button, put away. Putting away flies the gift onto the first free booth,
// or, with every booth full, onto the booth of the cheapest gift, which is then
// sold, and hands the game back to the main HUD. Main thread only.
class UIShowGift final : public engine::ComponentT<UIShowGift, Zentrik::UIBase::BaseView>, public IGiftReveal {
public:
    static constexpr std::string_view kPanelName = GamePanels::GiftReveal.name;
    static constexpr std::string_view kPanelPath = GamePanels::GiftReveal.path;
    static constexpr std::string_view kBoomPath = GamePanels::RevealBurst;
    static constexpr std::string_view kValueLabel = "礼品价值：\n";
    // The burst is switched off again this long after it starts.
    static constexpr float kBoomSeconds = 2.0f;

    UIShowGift() = default;
    // A copy looks its widgets up again when it is set up.
    UIShowGift(const UIShowGift& other) : ComponentT(other), IGiftReveal(other) {}

    engine::WeakRef<engine::ui::Button> putAway;  // "BG/putAway"
    engine::WeakRef<engine::ui::Text> giftName;   // "BG/giftName"
    engine::WeakRef<engine::ui::Text> rarity;     // "BG/rarity"
    engine::WeakRef<engine::ui::Text> giftValue;  // "BG/giftValue"
    PlaneManager* planeM = nullptr;
    std::int32_t boothID = 0;  // the booth the gift goes to; its name is the decimal text
    engine::WeakRef<engine::Animation> ani;
    AwardGiftJsonData data;
    engine::WeakRef<engine::GameObject> gift;
    engine::WeakRef<engine::ParticleSystem> boom;
    std::string tempQualityColor;  // nothing uses it

    // Finds the widgets, creates the burst under the canvas, attaches put away and hides the panel.
    void Awake() override;

    // Fills the panel for a revealed gift (the game controller calls it right after opening).
    void GetGiftInfo(const AwardGiftJsonData& giftData, engine::GameObject& giftObject) override;
    // Plays the burst and switches it off 2 s later.
    void BoomPlay() override;

    // ---- put away ----
    // The booth manager places the gift (the first free booth, or the cheapest gift's,
    // which it sells) and the gift flies there.
    void GetBoothTrans();
    // Moves the camera back to the display and flies the gift onto booth boothID.
    void GiftTween();

    void OnExit() override;
    void OnReInit() override;

private:
    void FindWidgets();
    void CreateBoom();
    void OnPutAwayClick();
    void OnGiftArrived(engine::GameObject& arrived);
    void BackToTheDisplayWithoutABooth();
};

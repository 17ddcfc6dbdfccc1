#pragma once

#include <cstdint>
#include <string_view>

#include "data/BigInteger.h"
#include "engine/LifeToken.h"
#include "framework/services/CEventObj.h"
#include "framework/ui/BaseView.h"
#include "framework/ui/GamePanels.h"
#include "game/IDialogBack.h"
#include "game/IOfflineEarnings.h"

namespace engine {
class Animation;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

class UIMainShowGift;

// The offline earnings panel "UIOutLinePanel": offers the time away times the
// income per second (the game controller caps the time at 30 minutes); the
// player collects it, or watches a video advertisement for twice as much. The
// double button can be used only while the SDK supervisor reports a video ready.
// A gift detail panel open underneath has its lifted gift hidden meanwhile.
// Main thread only.
class UIOutLine final : public engine::ComponentT<UIOutLine, Zentrik::UIBase::BaseView>,
                        public IOfflineEarnings,
                        public IDialogBack {
public:
    static constexpr std::string_view kPanelName = GamePanels::OfflineEarnings.name;
    static constexpr std::string_view kPanelPath = GamePanels::OfflineEarnings.path;
    // Analytics design events.
    static constexpr std::string_view kAppearEvent = "Offline_appear";
    static constexpr std::string_view kCollectEvent = "Offline_X1";
    static constexpr std::string_view kDoubleClickEvent = "Offline_X2_click";
    static constexpr std::string_view kDoubledEvent = "Offline_X2_ADS:2";

    UIOutLine() = default;
    // A copy looks its widgets up again when it is set up.
    UIOutLine(const UIOutLine& other) : ComponentT(other), IOfflineEarnings(other), IDialogBack(other) {}

    engine::WeakRef<engine::ui::Text> outLineGold;     // "BG/outLineGold": the amount offered
    engine::WeakRef<engine::ui::Button> adsButton;     // "BG/ADSButton": double with a video
    engine::WeakRef<engine::ui::Button> commonButton;  // "BG/closeButton": collect
    BigInteger money = 0;                              // the amount offered
    engine::WeakRef<engine::Animation> ani;
    Zentrik::CEventObj obj;  // the money trail's payload, from the screen's centre
    engine::WeakRef<UIMainShowGift> mainShowGift;

    // Finds the widgets, attaches the buttons and hides the panel.
    void Awake() override;
    // The double button follows the video's availability while the panel shows.
    void Update() override;

    // Offers `offlineTime` seconds of the income, computed once the open animation has played.
    void OnShow(std::int64_t offlineTime) override;
    // Shows or hides the lifted gift of a gift detail panel that is open; else nothing.
    void SetGiftActive(bool active);
    // The video's reward: twice the amount offered (the SDK supervisor runs it when the video pays out).
    void OnVideoRewarded(const BigInteger& offered);
    // Collects.
    bool OnBack() override;

    void OnExit() override;
    void OnReInit() override;

private:
    void FindWidgets();
    void ComputeAmount(std::int64_t offlineTime, std::uint32_t showing);
    void OnCollectClick();
    void OnDoubleClick();
    void Collect();
    // The panel closes and the game behind it comes back: the carousel moves, the gift shows.
    void CloseAndGiveBackTheGame();
    void CreditWithTrail(const BigInteger& amount);
    [[nodiscard]] static bool VideoReady();

    std::uint32_t showing_ = 0;
    std::int64_t offlineSeconds_ = 0;
    bool amountComputed_ = false;
};

/*
 * Presents a revealed gift and carries it to a booth. GetGiftInfo stores the gift's record and a
 * weak reference to its object, and the later steps work from these two. The put-away button
 * closes the panel and asks the booth manager for a booth; GiftTween then starts the flight, and
 * OnGiftArrived finishes the hand-over to the HUD. When no booth can be had, the gift is sold
 * instead and the display is restored without a flight.
 */
#include "panels/UIShowGift.h"

#include <string>

#include "data/Economy.h"
#include "data/GameDataUtils.h"
#include "data/GuideStep.h"
#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Resources.h"
#include "engine/RichText.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/services/LogicScheduler.h"
#include "framework/ui/FindWidget.h"
#include "framework/ui/PanelManager.h"
#include "game/GameController.h"
#include "game/PlaneManager.h"
#include "game/SpliteGameController.h"
#include "game/State.h"
#include "panels/NewPlayerGuide.h"
#include "panels/UIMain.h"

namespace {

using Zentrik::UIBase::PanelManager;

constexpr std::string_view kPutAwayPath = "BG/putAway";
constexpr std::string_view kGiftNamePath = "BG/giftName";
constexpr std::string_view kRarityPath = "BG/rarity";
constexpr std::string_view kGiftValuePath = "BG/giftValue";

constexpr std::string_view kButtonSound = "Button";

[[nodiscard]] GameController* Controller() { return GameController::_instance; }

// Null without a controller and also when the main HUD is not a UIMain, so callers check the
// result before using it.
[[nodiscard]] UIMain* Hud() {
    GameController* controller = Controller();
    return controller != nullptr ? dynamic_cast<UIMain*>(controller->MainHud()) : nullptr;
}

// Uses find, so asking about an empty booth adds no entry to giftDic. The result is null for an
// unknown name and for a gift that no longer exists.
[[nodiscard]] engine::GameObject* GiftOn(PlaneManager& manager, const std::string& boothName) {
    const auto found = manager.giftDic.find(boothName);
    return found != manager.giftDic.end() ? found->second.get() : nullptr;
}

void SetText(engine::ui::Text* text, std::string value) {
    if (text != nullptr) text->SetText(std::move(value));
}

}  // namespace

// ---------------------------------------------------------------- set-up

void UIShowGift::Awake() {
    FindWidgets();
    // Taken once, at set-up. If it is null here, a later put-away goes through
    // BackToTheDisplayWithoutABooth, which sells the gift.
    if (GameController* controller = Controller()) planeM = controller->_planeM;
    if (planeM == nullptr) engine::Log::Error("UIShowGift: no booth manager; a revealed gift cannot be put away");
    CreateBoom();
    if (engine::ui::Button* button = putAway.get()) {
        button->onClick().AddListener([self = WeakAs<UIShowGift>()] {
            if (UIShowGift* panel = self.get()) panel->OnPutAwayClick();
        });
    }
    gameObject().SetActive(false);
}

void UIShowGift::FindWidgets() {
    const auto find = [this]<typename T>(std::string_view path, engine::WeakRef<T>& field) {
        field = Zentrik::UIBase::FindWidget<T>(transform(), path, "UIShowGift", "the panel goes without it");
    };
    find(kPutAwayPath, putAway);
    find(kGiftNamePath, giftName);
    find(kRarityPath, rarity);
    find(kGiftValuePath, giftValue);
    if (auto* animation = gameObject().GetComponentInChildren<engine::Animation>(true)) {
        ani = animation->WeakAs<engine::Animation>();
    }
}

void UIShowGift::CreateBoom() {
    const auto effectTemplate = engine::Resources::Load<engine::Template>(kBoomPath);
    if (effectTemplate == nullptr) {
        engine::Log::Error("UIShowGift: the burst \"" + std::string(kBoomPath) +
                           "\" is missing; the reveal goes without it");
        return;
    }
    engine::GameObject& copy = effectTemplate->Instantiate(gameObject().world());
    auto* effect = copy.GetComponentInChildren<engine::ParticleSystem>(true);
    if (effect == nullptr) {
        engine::Log::Error("UIShowGift: \"" + std::string(kBoomPath) + "\" holds no particle effect");
        // The copy is of no use without a particle effect, and no reference to it is kept, so it
        // is removed from the world here.
        engine::GameObject::Destroy(copy);
        return;
    }
    PanelManager* manager = PanelManager::instance();
    engine::Transform* canvasRoot =
        manager != nullptr && manager->transform().childCount() > 0 ? manager->transform().GetChild(0) : nullptr;
    // The effect's direct parent is what moves under the canvas, taking the effect along. If the
    // effect sits on the copy's own parentless root, that root moves instead.
    engine::Transform* holder =
        effect->transform().parent() != nullptr ? effect->transform().parent() : &copy.transform();
    if (canvasRoot != nullptr) holder->SetParent(canvasRoot, false);
    // Kept inactive until BoomPlay switches it on; boom stays empty if any step above failed, and
    // BoomPlay then does nothing.
    effect->gameObject().SetActive(false);
    boom = effect->WeakAs<engine::ParticleSystem>();
}

// ---------------------------------------------------------------- showing a gift

void UIShowGift::GetGiftInfo(const AwardGiftJsonData& giftData, engine::GameObject& giftObject) {
    if (GameController* controller = Controller()) {
        engine::ui::Button* button = putAway.get();
        // The guide step is given the put-away button to point at, or null when the panel has no
        // such button.
        controller->OpenUINewPlayerGuide(GuideStep::OnShelvesBtn, button != nullptr ? &button->transform() : nullptr);
    }
    if (engine::Animation* animation = ani.get()) animation->Play();
    // The record is copied, but the object is only weakly held: it can disappear while the panel
    // is open, so the put-away checks it again.
    data = giftData;
    gift = giftObject.Weak();

    std::string shownName;
    // data.name is the table's key, and the text shown is the entry's chinsesName. For an unknown
    // key the empty string is still written, which clears the name of the gift shown before.
    if (const auto info = GameDataUtils::_GiftData.find(data.name); info != GameDataUtils::_GiftData.end()) {
        shownName = info->second.chinsesName;
    } else {
        engine::Log::Error("UIShowGift: gift \"" + data.name + "\" is not in the gift table; its name stays empty");
    }
    SetText(giftName.get(), std::move(shownName));
    SetText(rarity.get(), engine::RichText::Colored(data.color, data.Quality));
    SetText(giftValue.get(), std::string(kValueLabel) + GameDataUtils::getUnitOnePointString(data.price));
}

void UIShowGift::BoomPlay() {
    engine::ParticleSystem* effect = boom.get();
    if (effect == nullptr) return;
    // The object is inactive between bursts, so it has to be switched on before the effect is
    // played.
    effect->gameObject().SetActive(true);
    effect->Play();
    if (GameController* controller = Controller()) {
        // The callback holds the effect's own weak reference and not the panel, so the burst is
        // switched off even if the panel is gone by then.
        controller->mLogicScheduler.Schedule(
            [effectRef = boom] {
                if (engine::ParticleSystem* playing = effectRef.get()) playing->gameObject().SetActive(false);
            },
            kBoomSeconds);
    }
}

// ---------------------------------------------------------------- put away

void UIShowGift::OnPutAwayClick() {
    if (GameController* controller = Controller()) {
        controller->SoundPlay(kButtonSound);
        controller->FinishGuideStep(GuideStep::OnShelvesBtn);
    }
    // The put-away below does not need the panel open: it works from data and gift, which
    // GetGiftInfo stored.
    if (PanelManager* manager = PanelManager::instance()) manager->CloseCurrentPanel();
    GetBoothTrans();
}

void UIShowGift::GetBoothTrans() {
    engine::GameObject* giftObject = gift.get();
    if (planeM == nullptr || giftObject == nullptr) {
        engine::Log::Error("UIShowGift: the gift or the booth manager is gone; nothing is put away");
        BackToTheDisplayWithoutABooth();
        return;
    }
    const int booth = planeM->PlaceGift(data, *giftObject);
    // A negative result means that no booth took the gift, so there is nowhere to fly it.
    if (booth < 0) {
        BackToTheDisplayWithoutABooth();
        return;
    }
    // Set before GiftTween, because both the flight and the arrival build the booth's name from
    // it: booth 3 is looked up as "3".
    boothID = booth;
    GiftTween();
}

void UIShowGift::BackToTheDisplayWithoutABooth() {
    // No booth to stand on (a save without booths): the gift is sold at its price, so the cut is not
    // wasted, and the game goes back to the display as after any put-away.
    if (engine::GameObject* giftObject = gift.get()) {
        // Reached also when the booth manager is missing. If the gift object itself is gone, this
        // block is skipped: nothing is earned, but the display is still restored below.
        engine::Log::Error("UIShowGift: no booth for \"" + data.name + "\"; it is sold for its price");
        Economy::Earn(data.price);
        engine::GameObject::Destroy(*giftObject);
    }
    // Dropped after the sale, so a second call finds no gift and cannot earn its price again.
    gift = {};
    GameController* controller = Controller();
    if (controller != nullptr) {
        controller->CameraMoveAni(false);
        // Comes after Earn above, so the HUD's money is refreshed with the sale already counted.
        controller->RefreshHudMoney();
        controller->state = State::show;
    }
    if (planeM != nullptr) planeM->SetShadowActive(true);
    if (SpliteGameController* cutting = SpliteGameController::_instance) cutting->SetCuttingObjectsActive(false);
    if (UIMain* hud = Hud()) hud->SetButtonInteractable();
}

void UIShowGift::GiftTween() {
    GameController* controller = Controller();
    if (controller != nullptr) controller->CameraMoveAni(false);
    // planeM needs no check here: GetBoothTrans, which calls this method, has already turned back
    // on null.
    planeM->SetShadowActive(true);

    const std::string boothName = std::to_string(boothID);
    engine::Transform* plate = planeM->GetPlaneTrans(boothName);
    SpliteGameController* cutting = SpliteGameController::_instance;
    if (plate == nullptr || plate->parent() == nullptr || cutting == nullptr) {
        engine::Log::Error("UIShowGift: booth \"" + boothName + "\" or the cutting game is missing; the gift stays");
        return;
    }
    // The plate's position is local to its parent, so the parent is passed along with it. The
    // callback checks a weak reference, because the panel may be gone when the flight ends.
    cutting->MoveAwardModel(*plate->parent(), plate->localPosition(), boothName,
                            [self = WeakAs<UIShowGift>()](engine::GameObject& arrived) {
                                if (UIShowGift* panel = self.get()) panel->OnGiftArrived(arrived);
                            });
}

void UIShowGift::OnGiftArrived(engine::GameObject& arrived) {
    // The gift registered for the booth gets the booth layer; the object that arrived is used only
    // when giftDic has none under that name.
    engine::GameObject* onBooth = GiftOn(*planeM, std::to_string(boothID));
    PlaneManager::SetGiftLayer((onBooth != nullptr ? *onBooth : arrived).transform(), PlaneManager::kBoothGiftLayer);
    UIMain* hud = Hud();
    if (hud != nullptr) hud->SetButtonInteractable();
    GameController* controller = Controller();
    // With currentBoothValue at 4, the fourth entry in planeAndAwardDic opens the selling guide,
    // pointed at the gift on booth "0" or at nothing if that booth is empty. At any other count
    // the HUD's upgrade step is called instead.
    if (static_cast<int>(GameDataUtils::planeAndAwardDic.Count()) == GameDataUtils::currentBoothValue) {
        if (controller != nullptr) {
            engine::GameObject* first = GiftOn(*planeM, "0");
            controller->OpenUINewPlayerGuide(GuideStep::Selling, first != nullptr ? &first->transform() : nullptr);
        }
    } else if (hud != nullptr) {
        hud->NewPlayer_UpgradeBtn();
    }
    if (controller != nullptr) {
        // The flight leaves the state as it was; it becomes show only on arrival, and before
        // StartScreenADS is called.
        controller->state = State::show;
        controller->StartScreenADS();
    }
}

void UIShowGift::OnExit() { BaseView::OnExit(); }

void UIShowGift::OnReInit() { BaseView::OnReInit(); }

/*
 * Runs a state machine with one phase handler per Step. A gift goes from the main screen through
 * the cut, the reveal and the landing, filling current_ on the way, and is copied to reports_ once
 * it has landed. A handler either moves on with Enter or waits; waiting too long, or a failed
 * cutting bot, sets failure_, after which finished() is true and Step does nothing more.
 */
#include "bots/RoadDemo.h"

#include "bots/CuttingBot.h"
#include "bots/PointerTaps.h"
#include "data/GameDataUtils.h"
#include "engine/InputInjector.h"
#include "engine/ui/Button.h"
#include "game/Config.h"
#include "game/GameController.h"
#include "game/SpliteGameController.h"
#include "panels/NewPlayerGuide.h"
#include "panels/UIMain.h"
#include "panels/UIShowGift.h"

namespace {

using PointerTaps::IsCurrentPanel;
using PointerTaps::IsTappable;
using PointerTaps::RevealPanel;
using PointerTaps::TapCentreOf;

// The reveal panel opens with an animation; its button is tapped once it has settled.
constexpr int kRevealSettleFrames = 45;
// A guide step is looked at this long before its target is tapped.
constexpr int kGuideSettleFrames = 45;

}  // namespace

RoadDemo::RoadDemo(int gifts) : giftsLeft_(gifts) {}

RoadDemo::~RoadDemo() = default;

void RoadDemo::Step() {
    if (finished()) return;
    // Counted before the handler runs, so a phase's first call sees 1. A phase chosen by Enter
    // gets its first call in the next Step, since the switch has already picked its case.
    ++framesInPhase_;
    switch (phase_) {
        case Phase::WaitForHud:
            WaitForHud();
            break;
        case Phase::TapCut:
            TapCut();
            break;
        case Phase::Cutting:
            Cut();
            break;
        case Phase::WaitForReveal:
            WaitForReveal();
            break;
        case Phase::TapPutAway:
            TapPutAway();
            break;
        case Phase::WaitForLanding:
            WaitForLanding();
            break;
        case Phase::Done:
            break;
    }
}

void RoadDemo::Enter(Phase phase) {
    phase_ = phase;
    // Starting from 0 gives each phase its own time limit and its own settling time.
    framesInPhase_ = 0;
}

void RoadDemo::GiveUpIfStuck(const char* waitingFor) {
    // The limit is 3600 frames, so the demo fails on the 3601st call in one phase. In WaitForHud
    // the time spent following the guide counts too.
    if (framesInPhase_ > kStepFrameLimit) failure_ = std::string("the demo waited a minute for ") + waitingFor;
}

bool RoadDemo::FollowGuide() {
    const NewPlayerGuide* guide = PointerTaps::PointingGuide();
    engine::Vector2 target;
    if (guide == nullptr || !PointerTaps::GuideTargetOnScreen(*guide, target)) {
        framesGuideShown_ = 0;
        return false;
    }
    // The tap comes on the 46th call in a row that finds a target. The count then starts again, so
    // a guide that stays gets the same wait before the next tap.
    if (++framesGuideShown_ > kGuideSettleFrames) {
        engine::InputInjector::TapAt(target);
        framesGuideShown_ = 0;
    }
    return true;
}

void RoadDemo::WaitForHud() {
    const SpliteGameController* running = SpliteGameController::_instance;
    // A new game's first cut is the guide's: it has begun already.
    if (running != nullptr && running->GameStarting) return Enter(Phase::TapCut);
    // While the guide points somewhere the cut button is left alone, even if it could be pressed.
    if (FollowGuide()) return GiveUpIfStuck("the guide's step to be done");
    GameController* controller = GameController::_instance;
    UIMain* hud = PointerTaps::MainHud();
    // MainHud gives null without a controller, so testing hud first also guards controller->state.
    const bool ready = hud != nullptr && controller->state == State::show && IsCurrentPanel(UIMain::kPanelName) &&
                       IsTappable(hud->cutting.get()) && SpliteGameController::_instance != nullptr;
    if (!ready) return GiveUpIfStuck("the main screen's cut button");
    TapCentreOf(*hud->cutting);
    Enter(Phase::TapCut);
}

// Makes no tap itself: WaitForHud has tapped the button, or a cut was already running. It waits
// for GameStarting and only then reads the model and creates the bot.
void RoadDemo::TapCut() {
    SpliteGameController* cutting = SpliteGameController::_instance;
    if (cutting == nullptr || !cutting->GameStarting) return GiveUpIfStuck("the cutting game to start");
    // A fresh record keeps the last gift's values out of this one.
    current_ = GiftReport{};
    current_.model = Config::spliteModelID;
    cutter_ = std::make_unique<CuttingBot>();
    Enter(Phase::Cutting);
}

void RoadDemo::Cut() {
    cutter_->Step();
    if (cutter_->failure()) {
        failure_ = "the cutting bot gave up: " + *cutter_->failure();
        return;
    }
    const SpliteGameController* cutting = SpliteGameController::_instance;
    if (cutting != nullptr && cutting->GameStarting) return GiveUpIfStuck("the model to be cut");
    // The layer count lives in the bot, so it must be read before the reset below.
    current_.layersCut = cutter_->layersCut();
    current_.cubesCut = cutting != nullptr ? cutting->alreadySplitedBrick : 0;
    cutter_.reset();
    Enter(Phase::WaitForReveal);
}

void RoadDemo::WaitForReveal() {
    UIShowGift* reveal = RevealPanel();
    const bool shown = reveal != nullptr && IsCurrentPanel(UIShowGift::kPanelName) && IsTappable(reveal->putAway.get());
    if (!shown) return GiveUpIfStuck("the reveal panel");
    Enter(Phase::TapPutAway);
}

void RoadDemo::TapPutAway() {
    // The count began when the button was first found tappable, so the tap waits for the 45th call
    // in this phase.
    if (framesInPhase_ < kRevealSettleFrames) return;
    UIShowGift* reveal = RevealPanel();
    if (reveal == nullptr || !IsTappable(reveal->putAway.get())) return GiveUpIfStuck("the put-away button");
    // The gift's data is noted before the tap puts the panel away. A name without an entry in
    // _GiftData leaves the first part empty, as in " (TeddyBear)".
    const auto info = GameDataUtils::_GiftData.find(reveal->data.name);
    const std::string chineseName = info != GameDataUtils::_GiftData.end() ? info->second.chinsesName : "";
    current_.giftName = chineseName + " (" + reveal->data.name + ")";
    current_.quality = reveal->data.Quality;
    current_.price = reveal->data.price;
    TapCentreOf(*reveal->putAway);
    Enter(Phase::WaitForLanding);
}

void RoadDemo::WaitForLanding() {
    GameController* controller = GameController::_instance;
    if (controller == nullptr || controller->state != State::show)
        return GiveUpIfStuck("the gift to land on its booth");
    const UIShowGift* reveal = RevealPanel();
    // Booth 0 is also what the report shows when there is no reveal panel to ask.
    current_.booth = reveal != nullptr ? reveal->boothID : 0;
    current_.income = GameDataUtils::earnMoneyBySecond;
    current_.money = GameDataUtils::CurrentMoney;
    reports_.push_back(current_);
    // The count is lowered before the test: asked for 2 gifts, the first landing leaves 1 and goes
    // back to WaitForHud, the second leaves 0 and ends the demo.
    Enter(--giftsLeft_ > 0 ? Phase::WaitForHud : Phase::Done);
}

std::vector<std::string> RoadDemo::Lines() const {
    std::vector<std::string> lines;
    for (const GiftReport& report : reports_) lines.push_back(Line(report));
    return lines;
}

std::string RoadDemo::Progress() const { return "after " + std::to_string(reports_.size()) + " gift(s)"; }

std::string RoadDemo::Line(const GiftReport& report) {
    return "model " + std::to_string(report.model) + ", layers cut " + std::to_string(report.layersCut) +
           ", cubes cut " + std::to_string(report.cubesCut) + ", gift " + report.giftName + ", quality " +
           report.quality + ", price " + GameDataUtils::getUnitOnePointString(report.price) + ", booth " +
           std::to_string(report.booth) + ", income " + GameDataUtils::getUnitOnePointString(report.income) +
           "/秒, money " + GameDataUtils::getUnitOnePointString(report.money);
}

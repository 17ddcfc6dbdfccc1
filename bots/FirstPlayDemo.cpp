/*
 * Plays by polling: each Step notes the guide steps the game now reports finished, then either
 * ends or lets one action claim the frame. The actions on the guide and the panels share one
 * settle counter, so they tap only after the same screen has been seen for a while. The demo ends
 * when every listed step is noted, when the next one takes too long, or when the cutting bot
 * fails.
 */
#include "bots/FirstPlayDemo.h"

#include "bots/CuttingBot.h"
#include "bots/PointerTaps.h"
#include "data/GameDataUtils.h"
#include "data/GuideStep.h"
#include "engine/InputInjector.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "game/GameController.h"
#include "game/SpliteGameController.h"
#include "panels/NewPlayerGuide.h"
#include "panels/UIMain.h"
#include "panels/UIShowGift.h"

const std::vector<std::string_view>& FirstPlayDemo::FinishableSteps() {
    static const std::vector<std::string_view> steps = {GuideStep::Slider1,    GuideStep::OnShelvesBtn,
                                                        GuideStep::UpgradeBtn, GuideStep::CuttingBtn1,
                                                        GuideStep::Selling,    GuideStep::Selled};
    return steps;
}

FirstPlayDemo::FirstPlayDemo() = default;

FirstPlayDemo::~FirstPlayDemo() = default;

void FirstPlayDemo::Step() {
    if (finished()) return;
    NoteFinishedSteps();
    if (reports_.size() == FinishableSteps().size()) {
        done_ = true;
        return;
    }
    // framesWaiting_ goes back to 0 whenever a step is noted, so the limit of 10800 frames holds
    // for one step, not for the whole play.
    if (++framesWaiting_ > kStepFrameLimit) {
        const std::string after = reports_.empty() ? "the start" : "\"" + reports_.back().step + "\"";
        failure_ = "the guide step \"" + std::string(NextStep()) +
                   "\" never came (waited three minutes of play after " + after + ")";
        return;
    }
    Act();
}

void FirstPlayDemo::NoteFinishedSteps() {
    for (const std::string_view step : FinishableSteps()) {
        if (!GameController::GuideIsFinish(step)) continue;
        // A finished step is met again on every later frame. This check keeps it to one report,
        // which Step relies on when it compares the two sizes.
        bool noted = false;
        for (const StepReport& report : reports_) noted = noted || report.step == step;
        if (noted) continue;
        reports_.push_back({std::string(step), std::string(NewPlayerGuide::FinishEvent(step)),
                            static_cast<int>(engine::Time::frameCount())});
        framesWaiting_ = 0;
    }
}

std::string_view FirstPlayDemo::NextStep() const {
    for (const std::string_view step : FinishableSteps()) {
        if (!GameController::GuideIsFinish(step)) return step;
    }
    return {};
}

void FirstPlayDemo::Act() {
    // The first action that returns true ends the chain, so the order is a priority: while a cut
    // runs, neither the guide nor a panel is looked at.
    if (Cut() || FollowGuide() || PutAway() || CutNextGift()) return;
    settlingScreen_ = nullptr;  // nothing to do this frame: waiting for a flight or a panel
}

bool FirstPlayDemo::Settled(const void* screen) {
    if (screen != settlingScreen_) {
        settlingScreen_ = screen;
        settledFrames_ = 0;
    }
    // The first call for a screen counts 1, so the answer turns true on the 46th call in a row and
    // stays true until another screen is passed or settlingScreen_ is cleared.
    return ++settledFrames_ > kSettleFrames;
}

bool FirstPlayDemo::Cut() {
    const SpliteGameController* cutting = SpliteGameController::_instance;
    if (cutting == nullptr || !cutting->GameStarting) {
        // Dropping the bot when no cut runs gives the next cut a fresh one.
        cutter_.reset();
        return false;
    }
    if (cutter_ == nullptr) cutter_ = std::make_unique<CuttingBot>();
    cutter_->Step();
    if (cutter_->failure()) failure_ = "the cutting bot gave up: " + *cutter_->failure();
    return true;
}

bool FirstPlayDemo::FollowGuide() {
    const NewPlayerGuide* guide = PointerTaps::PointingGuide();
    engine::Vector2 target;
    if (guide == nullptr || !PointerTaps::GuideTargetOnScreen(*guide, target)) return false;
    // As a new player does: look at the finger a moment, then tap where it points.
    if (!Settled(guide->_target.get())) return true;
    engine::InputInjector::TapAt(target);
    // Forgetting the target starts the count again, so the same target gets another full wait
    // before a second tap.
    settlingScreen_ = nullptr;
    return true;
}

bool FirstPlayDemo::PutAway() {
    UIShowGift* reveal = PointerTaps::RevealPanel();
    if (reveal == nullptr || !PointerTaps::IsCurrentPanel(UIShowGift::kPanelName) ||
        !PointerTaps::IsTappable(reveal->putAway.get())) {
        return false;
    }
    // The frame is claimed while the panel still settles too, so CutNextGift is not tried
    // meanwhile.
    if (Settled(reveal)) PointerTaps::TapCentreOf(*reveal->putAway);
    return true;
}

bool FirstPlayDemo::CutNextGift() {
    const GameController* controller = GameController::_instance;
    UIMain* hud = PointerTaps::MainHud();
    // The booths fill on the way; once they are full the guide's selling lesson comes.
    const bool boothFree = static_cast<int>(GameDataUtils::planeAndAwardDic.Count()) < GameDataUtils::currentBoothValue;
    if (controller == nullptr || hud == nullptr || controller->state != State::show || !boothFree ||
        !PointerTaps::IsCurrentPanel(UIMain::kPanelName) || !PointerTaps::IsTappable(hud->cutting.get())) {
        return false;
    }
    if (Settled(hud)) PointerTaps::TapCentreOf(*hud->cutting);
    return true;
}

std::string FirstPlayDemo::Line(const StepReport& report) {
    return "guide step " + report.step + ", event " + report.event + ", frame " + std::to_string(report.frame);
}

std::vector<std::string> FirstPlayDemo::Lines() const {
    std::vector<std::string> lines;
    for (const StepReport& report : reports_) lines.push_back(Line(report));
    return lines;
}

std::string FirstPlayDemo::Progress() const {
    return "after " + std::to_string(reports_.size()) + " of " + std::to_string(FinishableSteps().size()) +
           " guide steps";
}

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bots/Demo.h"

class CuttingBot;

// A scripted new player for the program's demo mode and the end-to-end tests:
// from an empty data folder it plays the first minutes as the new-player guide
// leads them, through the pointer only. It cuts the first model the guide
// starts, taps wherever the guide's finger points, puts the gifts away and cuts
// again until every booth is full, then opens a booth's gift and sells it. It
// notes each guide step as the game records it finished. Call Step() once
// before every frame.
class FirstPlayDemo final : public Demo {
public:
    // One guide step the game recorded finished.
    struct StepReport {
        std::string step;
        std::string event;  // the analytics event the step reports
        int frame = 0;      // the engine frame it finished on
    };

    // The steps a first play can finish, in the order it meets them ("CuttingBtn2" and the
    // idle hint "Slider2" are never recorded finished).
    static const std::vector<std::string_view>& FinishableSteps();
    // Frames of play the next step may take before the demo gives up (three minutes).
    static constexpr int kStepFrameLimit = 3 * 60 * 60;
    // Frames a new screen is left to settle before the demo taps on it.
    static constexpr int kSettleFrames = 45;

    FirstPlayDemo();
    ~FirstPlayDemo() override;
    FirstPlayDemo(const FirstPlayDemo&) = delete;
    FirstPlayDemo& operator=(const FirstPlayDemo&) = delete;

    void Step() override;
    [[nodiscard]] bool finished() const override { return done_ || failure_.has_value(); }
    [[nodiscard]] const std::optional<std::string>& failure() const override { return failure_; }
    [[nodiscard]] std::vector<std::string> Lines() const override;
    [[nodiscard]] std::string Progress() const override;
    [[nodiscard]] const std::vector<StepReport>& reports() const { return reports_; }

    // "guide step Slider1, event Guide_start, frame 212"
    [[nodiscard]] static std::string Line(const StepReport& report);

private:
    void NoteFinishedSteps();
    void Act();
    bool Cut();
    bool FollowGuide();
    bool PutAway();
    bool CutNextGift();
    // True once a screen has stood still for kSettleFrames frames (counted from `since`).
    [[nodiscard]] bool Settled(const void* screen);
    [[nodiscard]] std::string_view NextStep() const;

    std::unique_ptr<CuttingBot> cutter_;
    std::vector<StepReport> reports_;
    std::optional<std::string> failure_;
    bool done_ = false;
    int framesWaiting_ = 0;  // since the last step finished
    const void* settlingScreen_ = nullptr;
    int settledFrames_ = 0;
};

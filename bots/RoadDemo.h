#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bots/Demo.h"
#include "data/BigInteger.h"

class CuttingBot;

// A scripted player of the game's whole loop, for the program's demo mode and
// the end-to-end tests: it taps the cut button of the main HUD, lets the
// CuttingBot cut the model, taps put away on the reveal panel and waits until
// the gift stands on its booth, as many times as it is asked to. Where the
// new-player guide points it taps there first, as a player would (a new game
// starts with the guide's own cut). It only acts through the pointer. Call
// Step() once before every frame.
class RoadDemo final : public Demo {
public:
    // What one gift's road ended with.
    struct GiftReport {
        int model = 0;  // the model type that was cut
        int layersCut = 0;
        int cubesCut = 0;
        std::string giftName;  // the gift's Chinese name
        std::string quality;
        BigInteger price;
        int booth = 0;
        BigInteger income;  // per second, after the gift landed
        BigInteger money;
    };

    // Frames one step of the road may take before the demo gives up (a minute of play).
    static constexpr int kStepFrameLimit = 60 * 60;

    explicit RoadDemo(int gifts);
    ~RoadDemo() override;
    RoadDemo(const RoadDemo&) = delete;
    RoadDemo& operator=(const RoadDemo&) = delete;

    // Looks at the game and acts for the coming frame.
    void Step() override;
    // Every gift placed, or the demo gave up (see failure()).
    [[nodiscard]] bool finished() const override { return phase_ == Phase::Done || failure_.has_value(); }
    // Why the demo gave up: the step it was waiting for.
    [[nodiscard]] const std::optional<std::string>& failure() const override { return failure_; }
    [[nodiscard]] std::vector<std::string> Lines() const override;
    [[nodiscard]] std::string Progress() const override;
    [[nodiscard]] const std::vector<GiftReport>& reports() const { return reports_; }

    // "model 0, layers cut 6, cubes cut 401, gift 泰迪熊 (TeddyBear), quality 普通, price 150, booth 0, …"
    [[nodiscard]] static std::string Line(const GiftReport& report);

private:
    enum class Phase { WaitForHud, TapCut, Cutting, WaitForReveal, TapPutAway, WaitForLanding, Done };

    void WaitForHud();
    void TapCut();
    void Cut();
    void WaitForReveal();
    void TapPutAway();
    void WaitForLanding();
    void Enter(Phase phase);
    void GiveUpIfStuck(const char* waitingFor);
    // Taps where the guide points, once it has shown a moment; false when it points nowhere.
    bool FollowGuide();

    int giftsLeft_;
    Phase phase_ = Phase::WaitForHud;
    int framesInPhase_ = 0;
    int framesGuideShown_ = 0;
    GiftReport current_;
    std::unique_ptr<CuttingBot> cutter_;
    std::vector<GiftReport> reports_;
    std::optional<std::string> failure_;
};

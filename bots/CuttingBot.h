#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Vector2.h"
#include "engine/Vector3.h"

class SpliteGameController;
class knife;

// A scripted player of one cutting game, for the tests, the benchmarks and the
// program's demo mode (the game never uses it). It acts only through the
// pointer, as a player would: it presses on the knife, drags it down the screen
// through the current layer, sweeping sideways over the cubes still standing,
// releases, and strokes again until the layer is done; then the next layer,
// until the last one is done and the game finishes by itself.
//
// Call Step() once before every frame; it queues the pointer input of that
// frame. Main thread only.
class CuttingBot {
public:
    struct Settings {
        // The farthest the knife is asked to move in one frame, in world units.
        float knifeStepPerFrame = 0.2f;
        // How far beyond the standing cubes a stroke reaches, in world units.
        float margin = 0.3f;
        // Strokes one layer may take before the bot gives up.
        int strokesPerLayer = 12;
    };

    CuttingBot();
    explicit CuttingBot(Settings settings);

    // Looks at the cutting game and queues the pointer input for the coming frame.
    // True while the bot still has cutting to do.
    bool Step();
    // The last cuttable layer is done, or the bot gave up (see failure()).
    [[nodiscard]] bool finished() const { return finished_ || failure_.has_value(); }
    [[nodiscard]] const std::optional<std::string>& failure() const { return failure_; }

    [[nodiscard]] int layersCut() const { return layersCut_; }
    // Cubes the cutting game counted as cut since the bot started.
    [[nodiscard]] int cubesCut() const;
    [[nodiscard]] int strokes() const { return strokes_; }

private:
    enum class Phase { Waiting, Descending, Sweeping, Released };

    // Where the knife should pass over the cubes still standing on the current layer.
    struct StrokePlan {
        std::vector<float> rows;  // knife z of each sideways pass, from the far side towards the camera
        float left = 0.0f;        // knife x at the ends of a pass
        float right = 0.0f;
    };

    void Wait(const SpliteGameController& game, const knife& blade);
    void Descend(const knife& blade);
    void Sweep(const knife& blade);
    void Release();
    void NoteLayer();
    [[nodiscard]] bool ReadyForStroke(const SpliteGameController& game, const knife& blade) const;
    [[nodiscard]] std::optional<StrokePlan> PlanStroke(const SpliteGameController& game, const knife& blade) const;
    // The finger position that puts the knife's target at world x `x` (its z left as it is).
    [[nodiscard]] engine::Vector2 FingerForKnifeX(const knife& blade, float x) const;
    // Screen pixels per world unit of the knife's target along x and z, at the finger.
    [[nodiscard]] engine::Vector2 PixelsPerUnit(const knife& blade) const;
    void MoveFinger(engine::Vector2 to);

    Settings settings_;
    Phase phase_ = Phase::Waiting;
    StrokePlan plan_;
    std::size_t row_ = 0;
    bool sweepingRight_ = true;
    bool firstMoveOfStroke_ = false;  // every stroke starts with a move down, which levels the blade
    engine::Vector2 finger_;
    int framesSinceRelease_ = 0;
    int layer_ = -1;
    int strokesOnLayer_ = 0;
    int strokes_ = 0;
    int layersCut_ = 0;
    int cutAtStart_ = -1;
    bool finished_ = false;
    std::optional<std::string> failure_;
};

/*
 * Plays the cutting game through queued pointer input alone. Each Step first notes the current
 * layer, then runs a state machine: Waiting plans rows over the standing cubes and presses on the
 * knife, Descending drags down to the next row, Sweeping drags across it, and Released lets a few
 * frames pass before the next stroke. Plans are in world units and are turned into finger
 * positions by asking where the knife's target would be for a finger one pixel away. Step queues
 * nothing while earlier input is still waiting.
 */
#include "bots/CuttingBot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Animation.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/InputInjector.h"
#include "engine/MeshRenderer.h"
#include "engine/Transform.h"
#include "game/Config.h"
#include "game/Cube.h"
#include "game/GameController.h"
#include "game/SpliteGameController.h"
#include "game/knife.h"

namespace {

constexpr int kPointer = 0;
// The knife checks its layer in the frames the finger is up; the bot gives it these before the next stroke.
constexpr int kFramesBetweenStrokes = 2;
// The blade's depth when the knife has no trigger box to read it from.
constexpr float kFallbackBladeDepth = 0.5f;
// Rows of a stroke overlap by this share of the blade's depth.
constexpr float kRowSpacingShare = 0.8f;
// The knife's x comes back through float camera maths and may miss the end of a pass by a hair, so
// arrival is tested with this tolerance.
constexpr float kArrived = 1e-3f;

SpliteGameController* Game() { return SpliteGameController::_instance; }

// The blade's extent along z in world units, read from the knife's trigger box.
float BladeDepth(const knife& blade) {
    const engine::GameObject* trigger = blade.triggerObject();
    const auto* box = trigger != nullptr ? trigger->GetComponent<engine::BoxCollider>() : nullptr;
    if (box == nullptr) return kFallbackBladeDepth;
    // A mirrored object has a negative scale, hence the absolute value: size 1 at scale -0.5 gives
    // a depth of 0.5.
    return std::abs(box->size().z * trigger->transform().lossyScale().z);
}

bool CameraMoving() {
    const GameController* controller = GameController::_instance;
    const engine::Animation* move = controller != nullptr ? controller->cameraAni.get() : nullptr;
    return move != nullptr && move->isPlaying();
}

// The knife's target for the finger at `finger`, as the knife computes it while held.
engine::Vector3 KnifeTargetAt(const knife& blade, engine::Vector2 finger) {
    // The camera is used unchecked: ReadyForStroke has tested it before any stroke gets this far.
    return blade._3DCamera->ScreenToWorldPoint(engine::Vector3(finger.x, finger.y, blade.beginPosition.z)) +
           blade.offset;
}

}  // namespace

CuttingBot::CuttingBot() : CuttingBot(Settings{}) {}

CuttingBot::CuttingBot(Settings settings) : settings_(settings) {}

int CuttingBot::cubesCut() const {
    const SpliteGameController* game = Game();
    // A negative cutAtStart_ means Step has not yet met a running game, so the answer is 0. With
    // 40 cubes counted at the start and 65 now, it is 25.
    return game != nullptr && cutAtStart_ >= 0 ? game->alreadySplitedBrick - cutAtStart_ : 0;
}

bool CuttingBot::Step() {
    if (finished()) return false;
    SpliteGameController* game = Game();
    const knife* blade = game != nullptr ? game->_knife : nullptr;
    // A game that has not started is not an end: the bot queues nothing and asks to be called
    // again.
    if (game == nullptr || blade == nullptr || !game->GameStarting) return true;
    if (cutAtStart_ < 0) cutAtStart_ = game->alreadySplitedBrick;

    NoteLayer();
    if (finished_) {
        // The last layer can end in the middle of a stroke. The finger is lifted here, since later
        // calls return at the top and could no longer do it.
        if (blade->isPress) Release();
        return false;
    }
    // One frame's input at a time: the queue is read at the start of each frame.
    if (engine::Input::queuedEventCount() > 0) return true;

    switch (phase_) {
        case Phase::Waiting:
            Wait(*game, *blade);
            break;
        case Phase::Descending:
            Descend(*blade);
            break;
        case Phase::Sweeping:
            Sweep(*blade);
            break;
        case Phase::Released:
            if (++framesSinceRelease_ >= kFramesBetweenStrokes) phase_ = Phase::Waiting;
            break;
    }
    return !finished();
}

void CuttingBot::NoteLayer() {
    const int current = Config::spliteCurrentLayer;
    if (layer_ < 0) layer_ = current;
    // Layers are counted downwards. A fall from 5 to 3 adds two cut layers, and the new layer gets
    // a fresh allowance of strokes.
    if (current < layer_) {
        layersCut_ += layer_ - current;
        layer_ = current;
        strokesOnLayer_ = 0;
    }
    // The base is never cut: once it is the current layer the game finishes by itself.
    if (current <= 0) finished_ = true;
}

bool CuttingBot::ReadyForStroke(const SpliteGameController& game, const knife& blade) const {
    return game.GameStarting && blade.GameStarting && blade._3DCamera != nullptr &&
           blade.gameObject().activeInHierarchy() && !blade.isPress && !engine::Input::GetMouseButton(kPointer) &&
           !CameraMoving();
}

void CuttingBot::Wait(const SpliteGameController& game, const knife& blade) {
    if (!ReadyForStroke(game, blade)) return;
    std::optional<StrokePlan> plan = PlanStroke(game, blade);
    if (!plan) return;  // nothing standing: the knife ends the layer in this frame
    // Counted only once a plan exists, so an empty layer uses up no stroke. With 12 allowed, the
    // 13th attempt sets the failure and does not press.
    if (++strokesOnLayer_ > settings_.strokesPerLayer) {
        failure_ = "layer " + std::to_string(layer_) + " is still not done after " +
                   std::to_string(settings_.strokesPerLayer) + " strokes";
        return;
    }
    plan_ = std::move(*plan);
    row_ = 0;
    const float knifeX = blade.transform().position().x;
    // The first pass heads for the farther end: with the knife at x 1 and ends at -1.3 and 1.3, it
    // goes left. Later passes alternate.
    sweepingRight_ = std::abs(plan_.right - knifeX) >= std::abs(plan_.left - knifeX);
    const engine::Vector3 onScreen = blade._3DCamera->WorldToScreenPoint(blade.transform().position());
    finger_ = engine::Vector2(onScreen.x, onScreen.y);
    engine::InputInjector::PressAt(finger_);
    engine::InputInjector::WaitFrames(1);
    firstMoveOfStroke_ = true;
    phase_ = Phase::Descending;
}

std::optional<CuttingBot::StrokePlan> CuttingBot::PlanStroke(const SpliteGameController& game,
                                                             const knife& blade) const {
    const int layer = Config::spliteCurrentLayer;
    if (layer < 0 || layer >= static_cast<int>(game._bricksLists.size())) return std::nullopt;
    float xMin = std::numeric_limits<float>::max();
    float xMax = std::numeric_limits<float>::lowest();
    float zMin = std::numeric_limits<float>::max();
    float zMax = std::numeric_limits<float>::lowest();
    bool any = false;
    for (const Cube* cube : game._bricksLists[layer]) {
        // Only cubes still standing shape the plan, so later strokes on a layer narrow to what the
        // earlier ones left.
        if (cube == nullptr || cube->isCutted || cube->isRecycled || cube->meshRenderer == nullptr) continue;
        const engine::Bounds bounds = cube->meshRenderer->bounds();
        xMin = std::min(xMin, bounds.min().x);
        xMax = std::max(xMax, bounds.max().x);
        zMin = std::min(zMin, bounds.min().z);
        zMax = std::max(zMax, bounds.max().z);
        any = true;
    }
    if (!any) return std::nullopt;

    StrokePlan plan;
    plan.left = xMin - settings_.margin;
    plan.right = xMax + settings_.margin;
    // The lower limit keeps the row loop below moving even when the blade's depth comes out as 0.
    const float spacing = std::max(kRowSpacingShare * BladeDepth(blade), 0.05f);
    const float last = zMin - settings_.margin;
    // With zMax 1, zMin -1, margin 0.3 and spacing 0.4, the rows are 1, 0.6, 0.2, -0.2, -0.6, -1
    // and finally -1.3. The last row is added outside the loop, so a plan has at least one row.
    for (float z = zMax; z > last; z -= spacing) plan.rows.push_back(z);
    plan.rows.push_back(last);
    return plan;
}

engine::Vector2 CuttingBot::PixelsPerUnit(const knife& blade) const {
    const engine::Vector3 here = KnifeTargetAt(blade, finger_);
    const engine::Vector3 right = KnifeTargetAt(blade, finger_ + engine::Vector2(1.0f, 0.0f));
    const engine::Vector3 up = KnifeTargetAt(blade, finger_ + engine::Vector2(0.0f, 1.0f));
    const float alongX = std::abs(right.x - here.x);
    const float alongZ = std::abs(up.z - here.z);
    // One pixel that moves the target by 0.01 units gives 100 pixels per unit. An axis that does
    // not move falls back to 1 instead of dividing by zero.
    return {alongX > 0.0f ? 1.0f / alongX : 1.0f, alongZ > 0.0f ? 1.0f / alongZ : 1.0f};
}

engine::Vector2 CuttingBot::FingerForKnifeX(const knife& blade, float x) const {
    const engine::Vector3 here = KnifeTargetAt(blade, finger_);
    const engine::Vector3 right = KnifeTargetAt(blade, finger_ + engine::Vector2(1.0f, 0.0f));
    const float perPixel = right.x - here.x;
    if (perPixel == 0.0f) return finger_;
    // The step per pixel keeps its sign, so a view where right on the screen is negative x works
    // too. From x 1 to 1.2 at 0.01 per pixel, the finger moves 20 pixels.
    return {finger_.x + (x - here.x) / perPixel, finger_.y};
}

void CuttingBot::MoveFinger(engine::Vector2 to) {
    finger_ = to;
    engine::InputInjector::MoveTo(finger_);
    engine::InputInjector::WaitFrames(1);
}

// Straight down the screen: the knife comes towards the camera with its blade level and cutting.
void CuttingBot::Descend(const knife& blade) {
    // The queued press may not have reached the knife yet; until it has, no move is made.
    if (!blade.isPress) return;
    const float knifeZ = blade.transform().position().z;
    const float row = plan_.rows[row_];
    // Even a knife already at or past the row makes one downward move first, because that move
    // levels the blade.
    if (knifeZ <= row && !firstMoveOfStroke_) {
        phase_ = Phase::Sweeping;
        return Sweep(blade);
    }
    firstMoveOfStroke_ = false;
    // A knife past the row gives a negative distance, which the clamp raises to 0.05, so the
    // finger still goes down. The one-pixel minimum below keeps it from standing still.
    const float distance = std::clamp(knifeZ - row, 0.05f, settings_.knifeStepPerFrame);
    MoveFinger(finger_ - engine::Vector2(0.0f, std::max(1.0f, distance * PixelsPerUnit(blade).y)));
}

// Sideways across the layer: a mainly sideways move keeps the blade as it is.
void CuttingBot::Sweep(const knife& blade) {
    const float knifeX = blade.transform().position().x;
    const float end = sweepingRight_ ? plan_.right : plan_.left;
    if (std::abs(end - knifeX) < kArrived) {
        sweepingRight_ = !sweepingRight_;
        // Descend and Sweep can call each other within one Step, but each arrival uses up a row,
        // so the chain ends at the latest with the last one.
        if (++row_ >= plan_.rows.size()) return Release();
        phase_ = Phase::Descending;
        return Descend(blade);
    }
    const float stepX = std::clamp(end - knifeX, -settings_.knifeStepPerFrame, settings_.knifeStepPerFrame);
    MoveFinger(FingerForKnifeX(blade, knifeX + stepX));
}

void CuttingBot::Release() {
    engine::InputInjector::Release();
    engine::InputInjector::WaitFrames(1);
    ++strokes_;
    framesSinceRelease_ = 0;
    phase_ = Phase::Released;
}

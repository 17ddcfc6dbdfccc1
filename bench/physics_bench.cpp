// Cost of one physics step in the cutting scene: a voxel block of 1,350 standing
// cubes (15 x 15 x 6 cubes of 0.1), a knife trigger moving through it, cut cubes
// tumbling onto the block and onto each other (as in the game, cut cubes collide
// with cut cubes) and a floor trigger that takes them out of play.
//
// Each scene runs beside its reference in the same run: the same block built of
// cubes that differ by a thousandth in size, so that none of them merge and
// every cube is a box of its own to what lands on it, as the physics had it
// before the merged boxes. The ratio of the two holds on a busy machine.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <random>
#include <vector>

#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Rigidbody.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace {

using namespace engine;

constexpr int kModel = 10;
constexpr int kBrick = 11;
constexpr int kKnifeTrigger = 12;
constexpr int kFloor = 14;

constexpr int kSide = 15;
constexpr int kLayers = 6;
constexpr float kCube = 0.1f;
constexpr float kBlockBottom = 0.5f;
constexpr float kStep = 1.0f / 60.0f;
constexpr std::size_t kMaxCutInPlay = 330;
constexpr int kStepsOfJump = 6;  // 0.1 s of flight before gravity
const Vector3 kParked{5000, 5000, 5000};

[[nodiscard]] float LayerCenterY(int layer) { return kBlockBottom + kCube * (static_cast<float>(layer) + 0.5f); }
[[nodiscard]] float BlockTop() { return kBlockBottom + kCube * kLayers; }

class BenchCube;

// What the cubes tell the scene; the scene runs the timers the game runs with its scheduler.
struct CubeEvents {
    virtual ~CubeEvents() = default;
    virtual void Cut(BenchCube& cube) = 0;
    virtual void Landed(BenchCube& cube) = 0;
};

class BenchCube final : public ComponentT<BenchCube> {
public:
    CubeEvents* events = nullptr;
    int levelLayer = 0;
    int* currentLayer = nullptr;
    bool cut = false;
    Vector3 jump;

    void Awake() override { body = GetComponent<Rigidbody>(); }
    void OnTriggerEnter(Collider& other) override {
        const int otherLayer = other.gameObject().layer();
        if (otherLayer == kFloor) {
            events->Landed(*this);
        } else if (!cut && otherLayer == kKnifeTrigger && gameObject().layer() == kModel && currentLayer != nullptr &&
                   levelLayer == *currentLayer) {
            cut = true;
            body->AddForce(jump, ForceMode::VelocityChange);
            body->SetConstraints(RigidbodyConstraints::None);
            events->Cut(*this);
        }
    }

    void Stand(Vector3 localPosition) {
        body->SetMass(10000);
        body->SetUseGravity(false);
        body->SetConstraints(RigidbodyConstraints::FreezeAll);
        GetComponent<BoxCollider>()->SetEnabled(true);
        gameObject().SetLayer(kModel);
        transform().SetLocalEulerAngles(Vector3::zero());
        transform().SetLocalPosition(localPosition);
        cut = false;
    }
    void Fall() {
        body->SetMass(10);
        body->SetUseGravity(true);
        gameObject().SetLayer(kBrick);
    }
    void Park() {
        body->SetUseGravity(false);
        GetComponent<BoxCollider>()->SetEnabled(false);
        body->SetConstraints(RigidbodyConstraints::FreezeAll);
        transform().SetLocalEulerAngles(Vector3::zero());
        transform().SetPosition(kParked);
    }

    Rigidbody* body = nullptr;
};

// The reference block is one of cubes that never merge (see the top of the file).
enum class Block { Merged, SingleBoxes };

// The block, the floor and the knife; Frame() moves the knife and steps the physics once.
class CuttingScene : public CubeEvents {
public:
    // `spareCubes` more cubes wait parked beside the block's.
    CuttingScene(bool cutting, int spareCubes, Block block = Block::Merged) : cutting_(cutting), block_(block) {
        Time::Reset();
        BuildFloor();
        BuildBlock();
        BuildSpares(spareCubes);
        BuildKnife();
        world_.physics().Step(kStep);
    }

    // One frame of the game's physics: the knife moves, the jump timers run, one step.
    void Frame() {
        MoveKnife();
        RunJumpTimers();
        LimitCutCubes();
        world_.physics().Step(kStep);
        ++frame_;
    }
    // Every layer above the base is cut.
    [[nodiscard]] bool modelDone() const { return cutting_ && sweep_ >= kLayers - 1; }

    void Cut(BenchCube& cube) override {
        jumping_.push_back({&cube, kStepsOfJump});
        inPlay_.push_back(&cube);
        ++cuts_;
    }
    void Landed(BenchCube& cube) override {
        cube.Park();
        inPlay_.erase(std::remove(inPlay_.begin(), inPlay_.end(), &cube), inPlay_.end());
    }

    [[nodiscard]] std::size_t inPlay() const { return inPlay_.size(); }
    [[nodiscard]] long cuts() const { return cuts_; }
    World& world() { return world_; }
    std::vector<BenchCube*>& cubes() { return cubes_; }
    std::vector<BenchCube*>& spares() { return spares_; }

    // A new model: every cube back to its place in the block.
    void Rebuild() {
        for (BenchCube* cube : inPlay_) cube->Park();
        inPlay_.clear();
        jumping_.clear();
        std::size_t i = 0;
        for (int layer = 0; layer < kLayers; ++layer) {
            for (int row = 0; row < kSide; ++row) {
                for (int column = 0; column < kSide; ++column) cubes_[i++]->Stand(StandingPlace(layer, row, column));
            }
        }
        sweep_ = 0;
        frame_ = 0;
    }

private:
    struct Jump {
        BenchCube* cube;
        int stepsLeft;
    };

    void BuildFloor() {
        GameObject& floor = world_.CreateGameObject("Floor");
        floor.SetLayer(kFloor);
        floor.transform().SetPosition({0, -0.5f, 0});
        auto& box = floor.AddComponent<BoxCollider>();
        box.SetSize({20, 1, 20});
        box.SetIsTrigger(true);
    }

    void BuildBlock() {
        std::uniform_real_distribution<float> sideways(0.0f, 0.1f), height(1.8f, 2.2f), depth(0.1f, 0.4f);
        model_ = &world_.CreateGameObject("Splite_0");
        for (int layer = 0; layer < kLayers; ++layer) {
            for (int row = 0; row < kSide; ++row) {
                for (int column = 0; column < kSide; ++column) {
                    BenchCube& cube = MakeCube(SizeOf(row, column));
                    cube.levelLayer = layer;
                    cube.currentLayer = cutting_ ? &currentLayer_ : nullptr;
                    cube.jump = {sideways(random_), height(random_), depth(random_)};
                    cube.Stand(StandingPlace(layer, row, column));
                    cubes_.push_back(&cube);
                }
            }
        }
    }
    void BuildSpares(int count) {
        for (int i = 0; i < count; ++i) {
            BenchCube& cube = MakeCube(kCube);
            cube.Park();
            spares_.push_back(&cube);
        }
    }
    // Neighbours in x and in z differ in size in the reference block.
    [[nodiscard]] float SizeOf(int row, int column) const {
        if (block_ == Block::Merged) return kCube;
        return kCube * (1.0f + 0.001f * static_cast<float>((column + 2 * row) % 5));
    }
    BenchCube& MakeCube(float size) {
        GameObject& object = world_.CreateGameObject("Cube", &model_->transform());
        object.transform().SetLocalScale({size, size, size});
        object.AddComponent<Rigidbody>();
        object.AddComponent<BoxCollider>();
        auto& cube = object.AddComponent<BenchCube>();
        cube.events = this;
        return cube;
    }
    [[nodiscard]] static Vector3 StandingPlace(int layer, int row, int column) {
        const float middle = (kSide - 1) * 0.5f;
        return {(static_cast<float>(column) - middle) * kCube, LayerCenterY(layer),
                (static_cast<float>(row) - middle) * kCube};
    }

    void BuildKnife() {
        knife_ = &world_.CreateGameObject("Knife");
        GameObject& trigger = world_.CreateGameObject("Trigger", &knife_->transform());
        trigger.SetLayer(kKnifeTrigger);
        auto& box = trigger.AddComponent<BoxCollider>();
        box.SetSize({0.3f, 0.02f, 0.05f});
        box.SetIsTrigger(true);
    }

    // The knife zigzags over the current layer: across in x, a cube's width on in z, so that it
    // cuts about three cubes a frame, like a quick finger.
    void MoveKnife() {
        constexpr int kFramesPerPass = 5;
        constexpr int kPasses = kSide * 1;
        const int pass = (frame_ / kFramesPerPass) % (kPasses + 1);
        const int into = frame_ % kFramesPerPass;
        if (cutting_ && pass == kPasses && into == 0) ++sweep_;
        currentLayer_ = kLayers - 1 - std::min(sweep_, kLayers - 1);
        const float width = kSide * kCube;
        const float x = -width * 0.5f + width * static_cast<float>(into) / (kFramesPerPass - 1);
        const float z = -width * 0.5f + kCube * (static_cast<float>(pass) + 0.5f);
        knife_->transform().SetPosition({pass % 2 == 0 ? x : -x, LayerCenterY(currentLayer_) - 0.3f * kCube, z});
    }

    void RunJumpTimers() {
        for (std::size_t i = 0; i < jumping_.size();) {
            if (--jumping_[i].stepsLeft > 0) {
                ++i;
                continue;
            }
            jumping_[i].cube->Fall();
            jumping_[i] = jumping_.back();
            jumping_.pop_back();
        }
    }

    // The game recycles the oldest cut cubes beyond 330 in play.
    void LimitCutCubes() {
        while (inPlay_.size() > kMaxCutInPlay) {
            BenchCube* oldest = inPlay_.front();
            inPlay_.pop_front();
            oldest->Park();
        }
    }

    bool cutting_;
    Block block_;
    World world_;
    std::mt19937 random_{11};
    GameObject* model_ = nullptr;
    GameObject* knife_ = nullptr;
    std::vector<BenchCube*> cubes_;
    std::vector<BenchCube*> spares_;
    std::deque<BenchCube*> inPlay_;
    std::vector<Jump> jumping_;
    int frame_ = 0;
    int sweep_ = 0;
    int currentLayer_ = kLayers - 1;
    long cuts_ = 0;
};

// Reports the worst frame besides the mean that the library measures.
class WorstFrame {
public:
    template <typename Work>
    void Time(Work&& work) {
        const auto start = std::chrono::steady_clock::now();
        work();
        worst_ = std::max(worst_, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start));
    }
    void Report(benchmark::State& state) const { state.counters["worst_ms"] = worst_.count(); }

private:
    std::chrono::duration<double, std::milli> worst_{0};
};

// The block alone with the knife moving through its top layer, nothing cut.
void BM_StepStandingBlock(benchmark::State& state) {
    CuttingScene scene(false, 0);
    WorstFrame worst;
    for (auto _ : state) worst.Time([&] { scene.Frame(); });
    worst.Report(state);
}
BENCHMARK(BM_StepStandingBlock);

// The block with N cut cubes always in the air or tumbling on it: every one of them is
// dropped again from above the block once it falls asleep or reaches the floor. 330 is
// the cap at a release of the finger, 420 the most seen in play during one long press.
void StepBlockWithFallingCubes(benchmark::State& state, Block block) {
    CuttingScene scene(false, static_cast<int>(state.range(0)), block);
    std::mt19937 random(3);
    std::uniform_real_distribution<float> across(-0.7f, 0.7f), above(0.05f, 0.6f), spin(-3.0f, 3.0f);
    const auto drop = [&](BenchCube& cube) {
        cube.Stand({across(random), BlockTop() + above(random), across(random)});
        cube.body->SetConstraints(RigidbodyConstraints::None);
        cube.Fall();
        cube.body->SetVelocity({spin(random) * 0.1f, 0, spin(random) * 0.1f});
        cube.body->SetAngularVelocity({spin(random), spin(random), spin(random)});
    };
    const std::vector<BenchCube*>& falling = scene.spares();
    for (BenchCube* cube : falling) drop(*cube);
    WorstFrame worst;
    for (auto _ : state) {
        worst.Time([&] { scene.Frame(); });
        state.PauseTiming();
        for (BenchCube* cube : falling) {
            if (cube->body->IsSleeping() || !cube->GetComponent<BoxCollider>()->enabled()) drop(*cube);
        }
        state.ResumeTiming();
    }
    worst.Report(state);
}
void BM_StepBlockWithFallingCubes(benchmark::State& state) { StepBlockWithFallingCubes(state, Block::Merged); }
void BM_StepBlockWithFallingCubesSingleBoxesReference(benchmark::State& state) {
    StepBlockWithFallingCubes(state, Block::SingleBoxes);
}
BENCHMARK(BM_StepBlockWithFallingCubes)->Arg(330)->Arg(420);
BENCHMARK(BM_StepBlockWithFallingCubesSingleBoxesReference)->Arg(330)->Arg(420);

// The game's cutting: the knife cuts about three cubes a frame, layer by layer from the top;
// cut cubes jump, tumble on the block and are recycled on the floor or beyond 330 in play;
// after the last layer above the base the block is built again.
void StepCuttingGame(benchmark::State& state, Block block) {
    CuttingScene scene(true, 0, block);
    WorstFrame worst;
    double inPlay = 0;
    for (auto _ : state) {
        worst.Time([&] { scene.Frame(); });
        inPlay += static_cast<double>(scene.inPlay());
        if (scene.modelDone()) {
            state.PauseTiming();
            scene.Rebuild();
            state.ResumeTiming();
        }
    }
    worst.Report(state);
    state.counters["cut_per_frame"] =
        benchmark::Counter(static_cast<double>(scene.cuts()) / static_cast<double>(state.iterations()));
    state.counters["in_play"] = benchmark::Counter(inPlay / static_cast<double>(state.iterations()));
}
void BM_StepCuttingGame(benchmark::State& state) { StepCuttingGame(state, Block::Merged); }
void BM_StepCuttingGameSingleBoxesReference(benchmark::State& state) { StepCuttingGame(state, Block::SingleBoxes); }
BENCHMARK(BM_StepCuttingGame);
BENCHMARK(BM_StepCuttingGameSingleBoxesReference);

}  // namespace

// A headless cutting scene: a knife trigger sweeps a voxel block layer by
// layer, the cubes it touches jump off and fall, and a floor trigger takes
// every fallen cube out of play.

#include <algorithm>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Rigidbody.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace engine {
namespace {

constexpr int kModel = 10;
constexpr int kBrick = 11;
constexpr int kKnifeTrigger = 12;
constexpr int kFloor = 14;

constexpr int kColumns = 10;
constexpr int kRows = 10;
constexpr int kLayers = 6;
constexpr float kCube = 0.1f;
constexpr float kBlockBottom = 0.5f;
constexpr int kFramesPerSweep = 60;
constexpr int kFramesBetweenSweeps = 6;
constexpr int kFrames = 600;
const Vector3 kParked{5000, 5000, 5000};

[[nodiscard]] float LayerCenterY(int layer) { return kBlockBottom + kCube * (static_cast<float>(layer) + 0.5f); }

// What the layer being cut is; the probes only react to the knife on that layer.
int gCurrentLayer = kLayers - 1;

// The cube behaviour of the cutting game, reduced to its physics.
class CubeProbe final : public ComponentT<CubeProbe> {
public:
    int levelLayer = 0;
    Vector3 jump;
    bool knocked = false;
    int floorEntries = 0;

    void Awake() override { body_ = GetComponent<Rigidbody>(); }

    void OnTriggerEnter(Collider& other) override {
        const int otherLayer = other.gameObject().layer();
        if (otherLayer == kFloor) {
            ++floorEntries;
            Park();
        } else if (!knocked && gameObject().layer() == kModel && otherLayer == kKnifeTrigger &&
                   levelLayer == gCurrentLayer) {
            Knock();
        }
    }

    void FixedUpdate() override {
        // For a moment the cube flies with its jump alone; then it drops as a brick.
        if (stepsToFall_ > 0 && --stepsToFall_ == 0) {
            body_->SetMass(10);
            body_->SetUseGravity(true);
            gameObject().SetLayer(kBrick);
        }
    }

private:
    void Knock() {
        knocked = true;
        body_->AddForce(jump, ForceMode::VelocityChange);
        body_->SetConstraints(RigidbodyConstraints::None);
        stepsToFall_ = 6;
    }
    void Park() {
        body_->SetUseGravity(false);
        GetComponent<BoxCollider>()->SetEnabled(false);
        body_->SetConstraints(RigidbodyConstraints::FreezeAll);
        transform().SetLocalEulerAngles(Vector3::zero());
        transform().SetPosition(kParked);
        stepsToFall_ = 0;
    }

    Rigidbody* body_ = nullptr;
    int stepsToFall_ = 0;
};

class VoxelBlockSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        gCurrentLayer = kLayers - 1;
        world.physics().IgnoreLayerCollision(kBrick, kBrick);
        BuildFloor();
        BuildBlock();
        BuildKnife();
    }

    void BuildFloor() {
        GameObject& floor = world.CreateGameObject("Floor");
        floor.SetLayer(kFloor);
        floor.transform().SetPosition({0, -0.5f, 0});
        auto& box = floor.AddComponent<BoxCollider>();
        box.SetSize({20, 1, 20});
        box.SetIsTrigger(true);
    }

    void BuildBlock() {
        std::mt19937 random(7);
        std::uniform_real_distribution<float> sideways(0.0f, 0.1f), height(1.8f, 2.2f), depth(0.1f, 0.4f);
        GameObject& model = world.CreateGameObject("Splite_0");
        for (int layer = 0; layer < kLayers; ++layer) {
            for (int row = 0; row < kRows; ++row) {
                for (int column = 0; column < kColumns; ++column) {
                    GameObject& cube = world.CreateGameObject("Cube", &model.transform());
                    cube.SetLayer(kModel);
                    cube.transform().SetLocalPosition({(static_cast<float>(column) - 4.5f) * kCube, LayerCenterY(layer),
                                                       (static_cast<float>(row) - 4.5f) * kCube});
                    cube.transform().SetLocalScale({kCube, kCube, kCube});
                    auto& body = cube.AddComponent<Rigidbody>();
                    body.SetMass(10000);
                    body.SetUseGravity(false);
                    body.SetConstraints(RigidbodyConstraints::FreezeAll);
                    cube.AddComponent<BoxCollider>();
                    auto& probe = cube.AddComponent<CubeProbe>();
                    probe.levelLayer = layer;
                    probe.jump = {sideways(random), height(random), depth(random)};
                    cubes.push_back(&probe);
                    standingAt.push_back(cube.transform().position());
                }
            }
        }
    }

    void BuildKnife() {
        knife = &world.CreateGameObject("Knife");
        GameObject& trigger = world.CreateGameObject("Trigger", &knife->transform());
        trigger.SetLayer(kKnifeTrigger);
        auto& box = trigger.AddComponent<BoxCollider>();
        box.SetSize({1.4f, 0.02f, 0.05f});
        box.SetIsTrigger(true);
        PlaceKnife(0);
    }

    // Layer by layer from the top, a sweep across the block a little below the layer's middle,
    // back and forth; between sweeps the knife waits off the block and drops a layer.
    void PlaceKnife(int frame) {
        const int sweep = frame / (kFramesPerSweep + kFramesBetweenSweeps);
        if (sweep >= kLayers) return;
        gCurrentLayer = kLayers - 1 - sweep;
        const int into = std::min(frame % (kFramesPerSweep + kFramesBetweenSweeps), kFramesPerSweep);
        const float along = -0.7f + 1.4f * static_cast<float>(into) / kFramesPerSweep;
        const float z = sweep % 2 == 0 ? along : -along;
        knife->transform().SetPosition({0, LayerCenterY(gCurrentLayer) - 0.3f * kCube, z});
    }

    World world;
    GameObject* knife = nullptr;
    std::vector<CubeProbe*> cubes;
    std::vector<Vector3> standingAt;
};

TEST_F(VoxelBlockSceneTest, EveryKnockedCubeReachesTheFloorExactlyOnce) {
    for (int frame = 0; frame < kFrames; ++frame) {
        PlaceKnife(frame);
        world.RunFrame();
        if (frame == kFramesPerSweep + kFramesBetweenSweeps - 1) {
            // The top layer is off; the cubes below have not moved by a hair.
            for (std::size_t i = 0; i < cubes.size(); ++i) {
                if (cubes[i]->levelLayer == kLayers - 1) continue;
                ASSERT_FALSE(cubes[i]->knocked) << "cube " << i;
                ASSERT_EQ(cubes[i]->transform().position(), standingAt[i]) << "cube " << i;
            }
        }
    }
    int knocked = 0;
    for (std::size_t i = 0; i < cubes.size(); ++i) {
        knocked += cubes[i]->knocked ? 1 : 0;
        EXPECT_TRUE(cubes[i]->knocked) << "cube " << i << " of layer " << cubes[i]->levelLayer;
        EXPECT_EQ(cubes[i]->floorEntries, 1)
            << "cube " << i << " of layer " << cubes[i]->levelLayer << " at " << cubes[i]->transform().position().y;
    }
    EXPECT_EQ(knocked, kColumns * kRows * kLayers);
}

}  // namespace
}  // namespace engine

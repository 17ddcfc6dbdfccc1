#pragma once

#include <vector>

#include "engine/Color.h"

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class World;

// What the built-in demo scene is made of.
struct DemoSceneSettings {
    // A block of cubes standing on the floor, `columns` along x, `rows` along z, `layers` high.
    int columns = 3;
    int rows = 3;
    int layers = 1;
    float cubeSize = 1.0f;
    float gap = 0.5f;  // between neighbouring cubes
    Color cubeColor{0.85f, 0.25f, 0.2f, 1.0f};
    Color floorColor{0.55f, 0.6f, 0.65f, 1.0f};
    Color backgroundColor{0.15f, 0.2f, 0.3f, 1.0f};
    bool floor = true;
};

// A scene built in code for screenshots, tests and benchmarks until the game's
// scenes exist: lit cubes on a floor, a light, and a camera looking down at them.
struct DemoScene {
    Camera* camera = nullptr;
    Light* light = nullptr;
    MeshRenderer* floor = nullptr;  // none without a floor
    std::vector<MeshRenderer*> cubes;

    // Builds it in `world`; every cube shares one material, the floor has its own.
    [[nodiscard]] static DemoScene Build(World& world, const DemoSceneSettings& settings = {});
};

}  // namespace engine

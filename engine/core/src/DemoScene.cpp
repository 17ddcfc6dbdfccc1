/*
 * Fills a world with a grid of cubes, an optional floor, a light and a camera that frames the
 * grid. Build works out the block's size first, since the cube positions, the floor and the camera
 * distance all follow from it. The returned scene holds plain pointers to the components it added.
 */
#include "engine/DemoScene.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Material.h"
#include "engine/Mathf.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/RenderSettings.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace engine {
namespace {

constexpr float kCameraElevationDegrees = 35.0f;
// Added on each side of the block, so the floor grows by twice this.
constexpr float kFloorMargin = 2.0f;
constexpr float kFloorThickness = 0.2f;

std::shared_ptr<Material> StandardMaterial(const char* name, Color color) {
    auto material = std::make_shared<Material>("Standard");
    material->SetName(name);
    material->SetColor(color);
    return material;
}

// Backs the camera off along its view until a sphere of `radius` around the block fits the narrower field of view.
float FramingDistance(const Camera& camera, float radius) {
    // A sphere touches the edge of a cone of half angle a when its centre is radius / sin(a) away.
    // With a field of view of 60 and aspect 1 that is radius / 0.5, and the extra 5 percent makes
    // it 2.1 times the radius. The horizontal angle goes through the tangent because aspect scales
    // widths, not angles.
    const float halfVertical = camera.fieldOfView() * Mathf::Deg2Rad * 0.5f;
    const float halfHorizontal = std::atan(std::tan(halfVertical) * camera.aspect());
    return radius / std::sin(std::min(halfVertical, halfHorizontal)) * 1.05f;
}

}  // namespace

DemoScene DemoScene::Build(World& world, const DemoSceneSettings& settings) {
    DemoScene scene;
    // A row of n cubes has only n - 1 gaps, so one gap is taken off below: 3 columns of size 1
    // with gap 0.5 span 3 * 1.5 - 0.5 = 4.
    const float pitch = settings.cubeSize + settings.gap;
    const Vector3 blockSize(settings.columns * pitch - settings.gap, settings.layers * pitch - settings.gap,
                            settings.rows * pitch - settings.gap);

    GameObject& block = world.CreateGameObject("Block");
    // Shared by all cubes, so changing this material later changes every one of them.
    const auto cubeMaterial = StandardMaterial("DemoCube", settings.cubeColor);
    for (int layer = 0; layer < settings.layers; ++layer) {
        for (int row = 0; row < settings.rows; ++row) {
            for (int column = 0; column < settings.columns; ++column) {
                GameObject& cube = world.CreateGameObject("Cube", &block.transform());
                // x and z are centred on the origin while y starts at 0. In the example of 3
                // columns the centres lie at -1.5, 0 and 1.5, and the lowest layer rests on the
                // floor.
                cube.transform().SetLocalPosition({column * pitch - blockSize.x * 0.5f + settings.cubeSize * 0.5f,
                                                   layer * pitch + settings.cubeSize * 0.5f,
                                                   row * pitch - blockSize.z * 0.5f + settings.cubeSize * 0.5f});
                cube.transform().SetLocalScale(Vector3::one() * settings.cubeSize);
                scene.cubes.push_back(&cube.AddComponent<MeshRenderer>(Mesh::Cube(), cubeMaterial));
            }
        }
    }

    if (settings.floor) {
        GameObject& floor = world.CreateGameObject("Floor");
        // Sunk by half its thickness so that its top lies at y = 0, under the cubes.
        floor.transform().SetLocalPosition({0.0f, -kFloorThickness * 0.5f, 0.0f});
        floor.transform().SetLocalScale(
            {blockSize.x + 2.0f * kFloorMargin, kFloorThickness, blockSize.z + 2.0f * kFloorMargin});
        scene.floor =
            &floor.AddComponent<MeshRenderer>(Mesh::Cube(), StandardMaterial("DemoFloor", settings.floorColor));
    }

    GameObject& light = world.CreateGameObject("Directional Light");
    light.transform().SetRotation(RenderSettings::defaultLightRotation());
    scene.light = &light.AddComponent<Light>();

    GameObject& cameraObject = world.CreateGameObject("Main Camera");
    // Camera::main finds the camera by this tag.
    cameraObject.SetTag("MainCamera");
    scene.camera = &cameraObject.AddComponent<Camera>();
    scene.camera->SetBackgroundColor(settings.backgroundColor);
    const Vector3 centre(0.0f, blockSize.y * 0.5f, 0.0f);
    // Half the diagonal is the radius of the sphere around the block, so every corner fits.
    const float distance = FramingDistance(*scene.camera, blockSize.magnitude() * 0.5f);
    // Keeps a large block inside the view: a distance of 300 moves the far plane to 1200.
    scene.camera->SetFarClipPlane(std::max(1000.0f, distance * 4.0f));
    const float elevation = kCameraElevationDegrees * Mathf::Deg2Rad;
    // The sine and cosine form a unit vector up and back along -z, so the camera ends up exactly
    // this distance from the centre.
    cameraObject.transform().SetPosition(centre + Vector3(0.0f, std::sin(elevation), -std::cos(elevation)) * distance);
    // Comes after SetPosition, as the direction to the centre depends on where the camera stands.
    cameraObject.transform().LookAt(centre);
    return scene;
}

}  // namespace engine

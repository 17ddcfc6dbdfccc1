#include "game/Cube.h"

#include <algorithm>
#include <cassert>

#include "data/GameDataUtils.h"
#include "data/GameRandom.h"
#include "data/GuideStep.h"
#include "engine/BoxCollider.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MeshRenderer.h"
#include "engine/Rigidbody.h"
#include "framework/services/VibrationSetting.h"
#include "game/Config.h"
#include "game/GameController.h"
#include "game/SpliteGameController.h"
#include "sdk/SDKSupervisorDemo.h"

namespace {

// A standing cube is heavy and weightless so that nothing but the knife moves it.
constexpr float kStandingMass = 10000.0f;
constexpr float kJumpHeightMin = 1.8f;
constexpr float kJumpHeightMax = 2.2f;
constexpr float kJumpSidewaysMax = 0.1f;
constexpr float kJumpForwardMin = 0.1f;
constexpr float kJumpForwardMax = 0.4f;
constexpr int kCutSoundCount = 5;
// A cut cube flies with its jump speed and no gravity this long before it falls.
constexpr float kJumpSeconds = 0.1f;
constexpr float kFallingMass = 10.0f;
constexpr int kSharedLayout = 0;
// The guide step a new player finishes with the first cube cut.

float RandomRange(float low, float high) { return GameRandom::Range(GameRandom::Stream::Cubes, low, high); }

int RandomInt(int low, int high) { return GameRandom::Inclusive(GameRandom::Stream::Cubes, low, high); }

// Row k - 1 of the vibration table belongs to layer k; a layer without a row does not vibrate,
// and nothing vibrates once the player has switched vibration off.
void VibrateForLayer(int layer) {
    if (!Zentrik::VibrationSetting::IsOn()) return;
    const auto& table = GameDataUtils::_vibratorList;
    if (layer < 1 || layer > static_cast<int>(table.size())) {
        engine::Log::Error("cube of layer " + std::to_string(layer) + ": Configs/VibratorConfig has no row for it (" +
                           std::to_string(table.size()) + " rows); no vibration");
        return;
    }
    Zentrik::SDKManager::SDKSupervisorDemo::Vibrator(table[static_cast<std::size_t>(layer - 1)].Vib_Time);
}

std::shared_ptr<const engine::Mesh> LayoutMesh(int meshID) {
    const auto layout = GameDataUtils::_cubeMeshDic.find(kSharedLayout);
    if (layout == GameDataUtils::_cubeMeshDic.end()) {
        engine::Log::Error("cube mesh " + std::to_string(meshID) + ": the meshes of layout 0 are not loaded");
        return nullptr;
    }
    const auto mesh = layout->second.find(meshID);
    if (mesh == layout->second.end()) {
        engine::Log::Error("cube mesh " + std::to_string(meshID) + " is not a meshID of layout 0");
        return nullptr;
    }
    return mesh->second;  // none when its resource was missing (logged when loaded)
}

std::shared_ptr<const engine::Material> ModelMaterial(int model) {
    const auto material = GameDataUtils::_spliteModelMaterials.find(model);
    if (material == GameDataUtils::_spliteModelMaterials.end()) {
        engine::Log::Error("the material of model " + std::to_string(model) + " is not loaded");
        return nullptr;
    }
    return material->second;
}

}  // namespace

void Cube::Awake() {
    _rigidbody = GetComponent<engine::Rigidbody>();
    meshRenderer = GetComponent<engine::MeshRenderer>();
    if (_rigidbody == nullptr) engine::Log::Error("cube \"" + name() + "\" has no Rigidbody");
    if (meshRenderer == nullptr) engine::Log::Error("cube \"" + name() + "\" has no MeshRenderer");
}

void Cube::InitMesh(int meshID, Cube& node) {
    if (isFirst) {
        _cube = &node;
        _mineMesh = LayoutMesh(meshID);
        if (meshRenderer != nullptr) meshRenderer->SetMesh(_mineMesh);
        // Added after the mesh so that it fits itself to the mesh.
        _collider = &gameObject().AddComponent<engine::BoxCollider>();
        isFirst = false;
    }
    if (meshRenderer != nullptr) {
        meshRenderer->SetSharedMaterial(ModelMaterial(Config::spliteModelID));
        meshRenderer->SetEnabled(true);  // back from the park
    }
}

void Cube::UpdateCube() {
    assert(_collider != nullptr && "UpdateCube needs the collider of the cube's first InitMesh");
    if (_rigidbody != nullptr) {
        _rigidbody->SetMass(kStandingMass);
        _rigidbody->SetUseGravity(false);
    }
    if (_collider != nullptr) {
        _collider->SetEnabled(true);
        _collider->SetIsTrigger(false);
    }
    forceHeight = RandomRange(kJumpHeightMin, kJumpHeightMax);
    forceX = RandomRange(0.0f, kJumpSidewaysMax);
}

void Cube::Init(int layer) {
    levelLayer = layer;
    isCutted = false;
    isRecycled = false;
    gameObject().SetLayer(Config::Model);
}

void Cube::AddForce() {
    if (levelLayer != Config::spliteCurrentLayer || isCutted) return;
    // In the second between the last layer and the end of the game the current
    // layer is the base, which stays standing: no cut, no sound, no vibration.
    if (levelLayer <= 0) return;
    if (GameController* controller = GameController::_instance) controller->FinishGuideStep(GuideStep::Slider1);
    assert(_cube != nullptr && "a cube in a model has had its InitMesh");
    SpliteGameController* game = SpliteGameController::_instance;
    if (game != nullptr && _cube != nullptr) game->cubePoolList.push_back(_cube);
    isCutted = true;
    index = RandomInt(1, kCutSoundCount);
    if (GameController* controller = GameController::_instance)
        controller->SoundPlay(soundName + std::to_string(index));
    VibrateForLayer(levelLayer);
    forceVec3 = engine::Vector3(forceX, forceHeight, RandomRange(kJumpForwardMin, kJumpForwardMax));
    if (_rigidbody != nullptr) _rigidbody->AddForce(forceVec3, engine::ForceMode::VelocityChange);
    ChangeProperty();
    if (_rigidbody != nullptr) _rigidbody->SetConstraints(engine::RigidbodyConstraints::None);
    if (game != nullptr) game->SetcurrentLayerBrickCount(game->currentLayerBrickCount() - 1);
}

void Cube::ChangeProperty() {
    GameController* controller = GameController::_instance;
    if (controller == nullptr) {
        engine::Log::Error("cube \"" + name() + "\": no game controller to schedule its fall; it keeps flying");
        return;
    }
    controller->mLogicScheduler.Schedule(
        [cube = WeakAs<Cube>()] {
            Cube* alive = cube.get();
            if (alive == nullptr) return;
            if (alive->_rigidbody != nullptr) {
                alive->_rigidbody->SetMass(kFallingMass);
                alive->_rigidbody->SetUseGravity(true);
            }
            alive->gameObject().SetLayer(Config::Brick);
        },
        kJumpSeconds);
}

void Cube::OnTriggerEnter(engine::Collider& other) {
    const int otherLayer = other.gameObject().layer();
    if (otherLayer == Config::Floor) DePool();
    if (!isCutted && gameObject().layer() == Config::Model && otherLayer == Config::KnifeTrigger) AddForce();
}

void Cube::DePool() {
    if (_rigidbody != nullptr) {
        _rigidbody->SetUseGravity(false);
        _rigidbody->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
    }
    if (_collider != nullptr) _collider->SetEnabled(false);
    transform().SetLocalEulerAngles(engine::Vector3());
    if (SpliteGameController* game = SpliteGameController::_instance) std::erase(game->cubePoolList, _cube);
    transform().SetPosition(kParkPosition);
    HideInPark();
    isRecycled = true;
}

void Cube::HideInPark() {
    // Out of every view there: the renderer is off so that drawing does not even gather it.
    if (meshRenderer != nullptr) meshRenderer->SetEnabled(false);
}

void Cube::RegisterComponent(engine::ComponentRegistry& registry) { registry.Register<Cube>("Cube"); }

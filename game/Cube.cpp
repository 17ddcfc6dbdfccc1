#include "game/Cube.h"

#include <cassert>
#include <random>

#include "data/GameDataUtils.h"
#include "engine/BoxCollider.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MeshRenderer.h"
#include "engine/Rigidbody.h"
#include "game/Config.h"

namespace {

// A standing cube is heavy and weightless so that nothing but the knife moves it.
constexpr float kStandingMass = 10000.0f;
constexpr float kJumpHeightMin = 1.8f;
constexpr float kJumpHeightMax = 2.2f;
constexpr float kJumpSidewaysMax = 0.1f;
constexpr int kSharedLayout = 0;

float RandomRange(float low, float high) {
    static std::mt19937 generator{std::random_device{}()};
    return std::uniform_real_distribution<float>(low, high)(generator);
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
    if (meshRenderer != nullptr) meshRenderer->SetSharedMaterial(ModelMaterial(Config::spliteModelID));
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
    // Cutting arrives with the cutting game.
}

void Cube::ChangeProperty() {
    // Cutting arrives with the cutting game.
}

void Cube::OnTriggerEnter(engine::Collider& /*other*/) {
    // Cutting arrives with the cutting game.
}

void Cube::DePool() {
    if (_rigidbody != nullptr) {
        _rigidbody->SetUseGravity(false);
        _rigidbody->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
    }
    if (_collider != nullptr) _collider->SetEnabled(false);
    transform().SetLocalEulerAngles(engine::Vector3());
    // Leaving the cutting game's list of cut cubes arrives with the cutting game.
    transform().SetPosition(kParkPosition);
    isRecycled = true;
}

void Cube::RegisterComponent(engine::ComponentRegistry& registry) { registry.Register<Cube>("Cube"); }

#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Vector3.h"

namespace engine {
class BoxCollider;
class Collider;
class ComponentRegistry;
class Mesh;
class MeshRenderer;
class Rigidbody;
}  // namespace engine

// One voxel cube of a cuttable model. It stands frozen in the model until the
// knife cuts it; out of play it is parked far away instead of being destroyed.
class Cube final : public engine::ComponentT<Cube> {
public:
    // Where cubes and the model wait out of play, far outside every view.
    static constexpr engine::Vector3 kParkPosition{5000.0f, 5000.0f, 5000.0f};
    static inline const std::string soundName = "Cut_Sound_";

    Cube() = default;
    // A copy is a fresh cube: it finds its own parts and gets its shape on its first InitMesh.
    Cube(const Cube& other) : ComponentT(other) {}

    int cubeID = 0;  // index of the cube's entry in the voxel layout
    engine::Rigidbody* _rigidbody = nullptr;
    engine::BoxCollider* _collider = nullptr;  // added on the first InitMesh, fitted to the mesh
    // The engine's renderer also holds the mesh, so it is the cube's mesh filter as well.
    engine::MeshRenderer* meshRenderer = nullptr;
    bool isCutted = false;
    bool isRecycled = false;
    int levelLayer = 0;
    engine::Vector3 forceVec3;
    float forceHeight = 0.0f;  // upward part of the next push
    float forceX = 0.0f;       // sideways part of the next push
    int index = 0;             // number of the last cut sound, 1 to 5
    std::shared_ptr<const engine::Mesh> _mineMesh;
    Cube* _cube = nullptr;
    bool isFirst = true;  // until the first InitMesh

    // Finds the rigid body and the renderer of the cube's object.
    void Awake() override;

    // Gives the cube the mesh of layout 0's `meshID` (first time only) and the
    // current model's material; `node` is the cube itself.
    void InitMesh(int meshID, Cube& node);
    // Puts the cube's physics at rest and draws its next push.
    void UpdateCube();
    // Sets the cube's layer in the model and clears its cut and recycled flags.
    void Init(int layer);
    // Cuts the cube: it jumps off with a sound and a vibration, and the cutting
    // game counts it. Only a cube of the layer being cut is cut, and only once;
    // the base layer is never cut.
    void AddForce();
    // Schedules the change of a jumping cube into a falling one, 0.1 s after the cut.
    void ChangeProperty();
    // Recycles the cube: its physics stops, it leaves the cutting game's cut
    // cubes and it waits at the park position.
    void DePool();
    // A parked cube draws nothing until a model build takes it (InitMesh).
    void HideInPark();
    // The knife's trigger cuts the cube, the floor recycles it.
    void OnTriggerEnter(engine::Collider& other) override;

    // Makes "Cube" known to templates and scenes.
    static void RegisterComponent(engine::ComponentRegistry& registry);
};

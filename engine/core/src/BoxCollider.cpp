#include "engine/BoxCollider.h"

#include <utility>

#include "engine/GameObject.h"

namespace engine {
namespace {

// Set once by the renderer; empty while no part of the engine knows meshes.
BoxCollider::MeshBoundsSource& MeshBounds() {
    static BoxCollider::MeshBoundsSource source;
    return source;
}

}  // namespace

void BoxCollider::SetMeshBoundsSource(MeshBoundsSource source) { MeshBounds() = std::move(source); }

void BoxCollider::SetCenter(Vector3 center) {
    center_ = center;
    placed_ = true;
    MarkShapeChanged();
}

void BoxCollider::SetSize(Vector3 size) {
    size_ = size;
    placed_ = true;
    MarkShapeChanged();
}

void BoxCollider::Awake() {
    if (!placed_) FitToMesh();
}

void BoxCollider::FitToMesh() {
    placed_ = true;
    if (!MeshBounds()) return;
    if (const std::optional<Bounds> mesh = MeshBounds()(gameObject())) {
        center_ = mesh->center;
        size_ = mesh->size();
        MarkShapeChanged();
    }
}

}  // namespace engine

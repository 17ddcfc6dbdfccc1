/*
 * Holds a box that is either placed through its setters or, failing that, fitted to mesh bounds in
 * Awake.
 */
#include "engine/BoxCollider.h"

#include <utility>

#include "engine/GameObject.h"

namespace engine {
void BoxCollider::SetMeshBoundsSource(MeshBoundsSource source) { meshBounds_ = std::move(source); }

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
    // Set even if no bounds turn up. A direct call refits the box whether or not it was placed
    // before.
    placed_ = true;
    if (!meshBounds_) return;
    if (const std::optional<Bounds> mesh = meshBounds_(gameObject())) {
        center_ = mesh->center;
        size_ = mesh->size();
        MarkShapeChanged();
    }
}

}  // namespace engine

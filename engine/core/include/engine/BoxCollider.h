#pragma once

#include <functional>
#include <optional>

#include "engine/Bounds.h"
#include "engine/Collider.h"
#include "engine/Vector3.h"

namespace engine {

class GameObject;

// A box collider: `center` and `size` in the object's own space, scaled by the
// object's world scale. When it first wakes on an object whose mesh is known
// it fits itself to the mesh's bounds; otherwise it is a unit box.
class BoxCollider final : public ComponentT<BoxCollider, Collider> {
public:
    // The local bounds of an object's mesh, none when it has none. Set once by the renderer.
    using MeshBoundsSource = std::function<std::optional<Bounds>(const GameObject&)>;

    BoxCollider() = default;
    BoxCollider(const BoxCollider&) = default;

    [[nodiscard]] Vector3 center() const { return center_; }
    void SetCenter(Vector3 center);
    [[nodiscard]] Vector3 size() const { return size_; }
    void SetSize(Vector3 size);

    [[nodiscard]] Bounds localBox() const override { return Bounds(center_, size_); }

    void Awake() override;

    static void SetMeshBoundsSource(MeshBoundsSource source);

private:
    void FitToMesh();

    // Set once by the renderer (SetMeshBoundsSource); empty while no part of the engine knows meshes.
    static inline MeshBoundsSource meshBounds_;

    Vector3 center_;
    Vector3 size_ = Vector3::one();
    // Set once the box was fitted or placed by hand; copies keep their box.
    bool placed_ = false;
};

}  // namespace engine

/*
 * Pairs a mesh with a material and works out the world box of what is drawn. The material is
 * shared until someone asks for a changeable one; from then on the renderer holds its own copy in
 * both pointers.
 */
#include "engine/MeshRenderer.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Transform.h"

namespace engine {

// ownMaterial_ stays empty, so the first material() call on the new renderer clones the material
// instead of changing the one the original uses.
MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : ComponentT<MeshRenderer>(other), mesh_(other.mesh_), sharedMaterial_(other.sharedMaterial_) {}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<const Material> material) {
    sharedMaterial_ = std::move(material);
    ownMaterial_.reset();
}

// Only the first call clones, so later ones return the same object and keep earlier edits. Without
// a shared material it starts from a default one.
Material& MeshRenderer::material() {
    if (!ownMaterial_ || ownMaterial_ != sharedMaterial_) {
        ownMaterial_ = sharedMaterial_ ? std::make_shared<Material>(*sharedMaterial_) : std::make_shared<Material>();
        sharedMaterial_ = ownMaterial_;
    }
    return *ownMaterial_;
}

// Taken as its own without cloning, so edits through material() reach the caller's object.
void MeshRenderer::SetMaterial(std::shared_ptr<Material> material) {
    ownMaterial_ = material;
    sharedMaterial_ = std::move(material);
}

Bounds MeshRenderer::bounds() const {
    const Matrix4x4& toWorld = transform().localToWorldMatrix();
    // Without a mesh the box is a point at the object's position.
    if (!mesh_) return Bounds(toWorld.MultiplyPoint3x4(Vector3::zero()), Vector3::zero());
    const Bounds& local = mesh_->bounds();
    // The world box of a transformed box: each world axis gathers the absolute
    // contributions of the three local half sizes.
    const Vector3 e = local.extents;
    // Half sizes (1, 2, 3) turned a quarter about z become (2, 1, 3). Without the absolute values,
    // negative matrix entries would shrink the box.
    Vector3 extents;
    extents.x = std::abs(toWorld(0, 0)) * e.x + std::abs(toWorld(0, 1)) * e.y + std::abs(toWorld(0, 2)) * e.z;
    extents.y = std::abs(toWorld(1, 0)) * e.x + std::abs(toWorld(1, 1)) * e.y + std::abs(toWorld(1, 2)) * e.z;
    extents.z = std::abs(toWorld(2, 0)) * e.x + std::abs(toWorld(2, 1)) * e.y + std::abs(toWorld(2, 2)) * e.z;
    return Bounds(toWorld.MultiplyPoint3x4(local.center), extents * 2.0f);
}

// A failed load leaves no mesh, not the previous one.
void MeshRenderer::SetMeshPath(std::string resourcePath) {
    mesh_ = Resources::Load<Mesh>(resourcePath);
    if (!mesh_) Log::Error("MeshRenderer: no mesh \"" + resourcePath + "\"");
}

void MeshRenderer::SetMaterialPath(std::string resourcePath) {
    SetSharedMaterial(Resources::Load<Material>(resourcePath));
    if (!sharedMaterial_) Log::Error("MeshRenderer: no material \"" + resourcePath + "\"");
}

}  // namespace engine

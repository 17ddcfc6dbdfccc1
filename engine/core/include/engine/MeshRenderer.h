#pragma once

#include <memory>
#include <string>

#include "engine/Bounds.h"
#include "engine/Component.h"
#include "engine/DrawsInTheWorld.h"
#include "engine/Material.h"
#include "engine/Mesh.h"

namespace engine {

// Draws a mesh with a material at its object's transform, for every camera
// whose culling mask holds the object's layer.
//
// The shared material may be used by many renderers (a material asset): change
// it and all of them change. material() gives this renderer a copy of its own
// on first use, so that a change to it touches this renderer only. A renderer
// without a material draws with the engine's default ("Standard", white).
class MeshRenderer final : public ComponentT<MeshRenderer>, public DrawsInTheWorld {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<const Material> material)
        : mesh_(std::move(mesh)), sharedMaterial_(std::move(material)) {}
    // A copy shares the mesh and the shared material; an own material stays with the original.
    MeshRenderer(const MeshRenderer& other);

    [[nodiscard]] const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }

    [[nodiscard]] const std::shared_ptr<const Material>& sharedMaterial() const { return sharedMaterial_; }
    // None: the default material. Drops the renderer's own copy.
    void SetSharedMaterial(std::shared_ptr<const Material> material);
    // This renderer's own material: a copy of the shared one, made on first use.
    [[nodiscard]] Material& material();
    // Uses `material` as this renderer's own (it is also the shared one from now on).
    void SetMaterial(std::shared_ptr<Material> material);

    // The box in world space around the mesh's bounds as the transform places them;
    // an empty box at the object's position when there is no mesh.
    [[nodiscard]] Bounds bounds() const;

    // Resource paths, for templates and scenes: the mesh ("Cube" is built in) and the material.
    // A missing resource is logged and leaves the renderer without it.
    void SetMeshPath(std::string resourcePath);
    void SetMaterialPath(std::string resourcePath);

private:
    std::shared_ptr<const Mesh> mesh_;
    std::shared_ptr<const Material> sharedMaterial_;
    std::shared_ptr<Material> ownMaterial_;  // set while sharedMaterial_ is this renderer's own copy
};

}  // namespace engine

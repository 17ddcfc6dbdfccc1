/*
 * Registers the mesh renderer and the light with the component registry. The renderer's mesh and
 * material are given as paths and have setters only, while the light's fields can also be read
 * back.
 */
#include "engine/RenderComponents.h"

#include "engine/ComponentRegistry.h"
#include "engine/Light.h"
#include "engine/MeshRenderer.h"

namespace engine {

void RegisterRenderComponents(ComponentRegistry& registry) {
    registry.Register<MeshRenderer>("MeshRenderer", Field<MeshRenderer>("mesh", &MeshRenderer::SetMeshPath),
                                    Field<MeshRenderer>("material", &MeshRenderer::SetMaterialPath));
    registry.Register<Light>("Light", Field<Light>("color", &Light::SetColor, &Light::color),
                             Field<Light>("intensity", &Light::SetIntensity, &Light::intensity));
}

}  // namespace engine

/*
 * Registers the rendering components with a registry by name, each field tied to the setter that
 * applies a value and, for Light and ProjectedShadow, to the getter that returns it.
 */
#include "engine/RenderComponents.h"

#include "engine/ComponentRegistry.h"
#include "engine/Light.h"
#include "engine/MeshRenderer.h"
#include "engine/ProjectedShadow.h"

namespace engine {

void RegisterRenderComponents(ComponentRegistry& registry) {
    // The prefetch in Resources.cpp looks for these same strings, MeshRenderer, mesh and material,
    // in template files; a name changed only here would leave those assets out of the prefetch.
    registry.Register<MeshRenderer>("MeshRenderer", Field<MeshRenderer>("mesh", &MeshRenderer::SetMeshPath),
                                    Field<MeshRenderer>("material", &MeshRenderer::SetMaterialPath));
    registry.Register<Light>("Light", Field<Light>("color", &Light::SetColor, &Light::color),
                             Field<Light>("intensity", &Light::SetIntensity, &Light::intensity));
    registry.Register<ProjectedShadow>(
        "ProjectedShadow", Field<ProjectedShadow>("size", &ProjectedShadow::SetSize, &ProjectedShadow::size),
        Field<ProjectedShadow>("resolution", &ProjectedShadow::SetResolution, &ProjectedShadow::resolution),
        Field<ProjectedShadow>("opacity", &ProjectedShadow::SetOpacity, &ProjectedShadow::opacity),
        Field<ProjectedShadow>("softness", &ProjectedShadow::SetSoftness, &ProjectedShadow::softness),
        Field<ProjectedShadow>("layerMask", &ProjectedShadow::SetLayerMask, &ProjectedShadow::layerMask),
        Field<ProjectedShadow>("captureOffset", &ProjectedShadow::SetCaptureOffset, &ProjectedShadow::captureOffset),
        Field<ProjectedShadow>("captureHeight", &ProjectedShadow::SetCaptureHeight, &ProjectedShadow::captureHeight));
}

}  // namespace engine

/*
 * Registers the render components under their template names, creates one of each by name and
 * fills its fields from JSON, as a template would.
 */
#include <gtest/gtest.h>

#include "engine/ComponentRegistry.h"
#include "engine/Light.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/RenderComponents.h"

namespace engine {
namespace {

TEST(RenderComponentsTest, TemplatesNameMeshRenderersAndLightsWithTheirFields) {
    ComponentRegistry registry;
    RegisterRenderComponents(registry);

    const ComponentRegistry::Entry* rendererEntry = registry.Find("MeshRenderer");
    ASSERT_NE(rendererEntry, nullptr);
    auto renderer = registry.Create("MeshRenderer");
    registry.SetFields(*renderer, *rendererEntry, Json{{"mesh", "Cube"}}, "test");
    // The cast relies on the name having created exactly this type. Comparing mesh pointers shows
    // that "Cube" resolved to the shared built-in mesh, not to a copy of it.
    EXPECT_EQ(static_cast<MeshRenderer&>(*renderer).mesh(), Mesh::Cube());

    const ComponentRegistry::Entry* lightEntry = registry.Find("Light");
    ASSERT_NE(lightEntry, nullptr);
    auto light = registry.Create("Light");
    registry.SetFields(*light, *lightEntry, Json{{"color", {1.0, 0.5, 0.0, 1.0}}, {"intensity", 2.0}}, "test");
    EXPECT_EQ(static_cast<Light&>(*light).color(), Color(1, 0.5f, 0, 1));
    EXPECT_FLOAT_EQ(static_cast<Light&>(*light).intensity(), 2.0f);
}

}  // namespace
}  // namespace engine

/*
 * Checks ProjectedShadow from both sides: fields set from JSON through the ComponentRegistry, as a
 * scene does, and direct calls on a component in a World. The first test covers values and their
 * limits, the second the target's lifetime and the replacement of the texture.
 */
#include <gtest/gtest.h>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/LogCapture.h"
#include "engine/ProjectedShadow.h"
#include "engine/RenderComponents.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace engine {
namespace {

TEST(ProjectedShadowTest, ScenesSetEveryFieldAndBadValuesAreKeptOutOrClamped) {
    ComponentRegistry registry;
    RegisterRenderComponents(registry);
    const ComponentRegistry::Entry* entry = registry.Find("ProjectedShadow");
    ASSERT_NE(entry, nullptr);
    auto component = registry.Create("ProjectedShadow");
    // The cast is unchecked and relies on the registry having created the type registered under
    // this name.
    auto& shadow = static_cast<ProjectedShadow&>(*component);
    registry.SetFields(shadow, *entry,
                       Json{{"size", {12.0, 3.0}},
                            {"resolution", 512},
                            {"opacity", 0.6},
                            {"softness", 2.0},
                            {"layerMask", 1536},
                            {"captureOffset", {0.0, 0.5, 1.5}},
                            {"captureHeight", 6.0}},
                       "test");
    EXPECT_EQ(shadow.size(), Vector2(12.0f, 3.0f));
    EXPECT_EQ(shadow.resolution(), 512);
    EXPECT_FLOAT_EQ(shadow.opacity(), 0.6f);
    EXPECT_FLOAT_EQ(shadow.softness(), 2.0f);
    EXPECT_EQ(shadow.layerMask(), 1536u);
    EXPECT_EQ(shadow.captureOffset(), Vector3(0.0f, 0.5f, 1.5f));
    EXPECT_FLOAT_EQ(shadow.captureHeight(), 6.0f);
    // The texture keeps the area's shape, the longer side at the resolution.
    EXPECT_EQ(shadow.textureWidth(), 512);
    // The longer side, 12, gets the full 512 texels, and the other gets 512 * 3 / 12 = 128.
    EXPECT_EQ(shadow.textureHeight(), 128);

    LogCapture log;
    // An area without width is rejected with an error and the old size stays, whereas opacity 3 is
    // clamped to 1 and resolution 0 is raised to at least 8.
    shadow.SetSize({0.0f, 3.0f});
    EXPECT_EQ(shadow.size(), Vector2(12.0f, 3.0f));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ProjectedShadow"));
    shadow.SetOpacity(3.0f);
    EXPECT_FLOAT_EQ(shadow.opacity(), 1.0f);
    shadow.SetResolution(0);
    EXPECT_GE(shadow.resolution(), 8);
}

TEST(ProjectedShadowTest, KeepsItsTargetUntilClearedOrDestroyedAndMakesItsTextureAnew) {
    World world;
    ProjectedShadow& shadow = world.CreateGameObject("shadow").AddComponent<ProjectedShadow>();
    GameObject& shelf = world.CreateGameObject("shelf");
    EXPECT_EQ(shadow.target(), nullptr);
    shadow.SetTarget(&shelf.transform());
    EXPECT_EQ(shadow.target(), &shelf.transform());
    shadow.SetTarget(nullptr);
    EXPECT_EQ(shadow.target(), nullptr);

    shadow.SetTarget(&shelf.transform());
    GameObject::Destroy(shelf);
    // The target is checked after a frame has run, once the destruction has been carried out.
    world.RunFrame();
    EXPECT_EQ(shadow.target(), nullptr);

    const auto first = shadow.texture();
    EXPECT_EQ(shadow.texture(), first);
    shadow.RecreateTexture();
    EXPECT_NE(shadow.texture(), first);
    // Asking twice made just one texture; it and its replacement make 2.
    EXPECT_EQ(shadow.textureGeneration(), 2);
    // Headless the texture has no GPU side and reads back empty.
    EXPECT_EQ(shadow.texture()->ReadPixels().GetPixel(0, 0).a, 0.0f);
}

}  // namespace
}  // namespace engine

/*
 * Pins down how a camera maps between world, viewport and screen points, what its rays and
 * matrices are, and which cameras the current world offers. The mapping tests build cameras from
 * small setups, several of them looping over one shared table, and the later tests look at tags,
 * depth, enabling and worlds. Screen size is shared state that the mapping depends on, so the
 * fixture resets it around each test; expected pixels without a SetSize call rest on the default
 * of 1080 by 1920.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "support/VectorAssertions.h"

namespace engine {
namespace {

using testsupport::Near;

struct CameraSetup {
    const char* name;
    bool orthographic;
    // Read according to orthographic: the vertical angle of view in degrees, or half the view's
    // height in world units.
    float fieldOfViewOrSize;
    Vector3 position;
    Vector3 euler;
    // Part of the screen the camera draws to, in fractions of its width and height; the default is
    // the whole screen.
    Rect rect{0, 0, 1, 1};
};

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::Reset(); }
    void TearDown() override { Screen::Reset(); }

    // The world owns the camera, so the reference holds until its object is destroyed. Cameras
    // made in a loop stay alive side by side in the fixture's world.
    Camera& MakeCamera(const CameraSetup& setup, const char* tag = "Untagged") {
        GameObject& object = world_.CreateGameObject(setup.name);
        object.SetTag(tag);
        object.transform().SetPosition(setup.position);
        object.transform().SetEulerAngles(setup.euler);
        Camera& camera = object.AddComponent<Camera>();
        camera.SetOrthographic(setup.orthographic);
        if (setup.orthographic) {
            camera.SetOrthographicSize(setup.fieldOfViewOrSize);
        } else {
            camera.SetFieldOfView(setup.fieldOfViewOrSize);
        }
        camera.SetRect(setup.rect);
        return camera;
    }
    // For tests about tags, depth and layers, where the view itself does not matter: a plain 60
    // degree camera at the origin.
    Camera& MakeCamera(const char* name, const char* tag, float depth = 0.0f) {
        Camera& camera = MakeCamera(CameraSetup{name, false, 60, {}, {}}, tag);
        camera.SetDepth(depth);
        return camera;
    }

    World world_;
};

// The rolled entries turn about all three axes, and the last one covers only part of the screen,
// so a mapping that forgets roll or the rectangle's offset fails. MatricesIgnoreTheObjectScale
// picks entry 1 by index, so keep the order.
const CameraSetup kSetups[] = {
    {"straight perspective", false, 60, {0, 0, 0}, {0, 0, 0}},
    {"gift camera", false, 40, {-21.2f, 5.65f, -16}, {30, 45, 0}},
    {"rolled perspective", false, 75, {3, -2, 10}, {-15, 200, 25}},
    {"display orthographic", true, 6.3f, {0, 8, -10}, {35, 0, 0}},
    {"rolled orthographic", true, 5.2f, {-4, 1, 2}, {10, -60, 40}},
    {"perspective in a corner", false, 60, {1, 2, 3}, {0, 30, 0}, {0.5f, 0.25f, 0.5f, 0.5f}},
};

TEST_F(CameraTest, ScreenPointsGoBackToTheSameWorldPoint) {
    // Given along the camera's own axes. Each z is above 0, in front of the camera, as a
    // perspective view divides by depth.
    const Vector3 offsetsInView[] = {{0, 0, 5}, {1.5f, -0.5f, 2}, {-3, 2, 12}, {0.2f, 0.1f, 0.4f}, {4, 4, 40}};
    for (const CameraSetup& setup : kSetups) {
        SCOPED_TRACE(setup.name);
        const Camera& camera = MakeCamera(setup);
        const Transform& at = camera.transform();
        for (const Vector3 offset : offsetsInView) {
            // Scale is left out, so offset.z is exactly the depth that WorldToScreenPoint must
            // return as z.
            const Vector3 world = at.position() + at.rotation() * offset;
            const Vector3 screen = camera.WorldToScreenPoint(world);
            EXPECT_NEAR(screen.z, offset.z, 1e-4f) << "z is the depth along the camera's forward";
            EXPECT_TRUE(Near(camera.ScreenToWorldPoint(screen), world, 1e-3f));
            const Vector3 viewport = camera.WorldToViewportPoint(world);
            EXPECT_TRUE(Near(camera.ViewportToWorldPoint(viewport), world, 1e-3f));
            // Compared in pixels, which are much larger numbers than world units, hence the looser
            // tolerance.
            EXPECT_TRUE(Near(camera.ViewportToScreenPoint(viewport), screen, 1e-2f));
        }
    }
}

TEST_F(CameraTest, ScreenPixelsFollowTheFrustum) {
    // Round trips hold for any invertible mapping; these pin the mapping itself.
    Screen::SetSize(1000, 500);
    Camera& perspective = MakeCamera(CameraSetup{"perspective", false, 90, {0, 0, 0}, {0, 0, 0}});
    // A 90 degree view reaches one unit up at depth 1 and, at aspect 2, two units to the side.
    EXPECT_TRUE(Near(perspective.WorldToScreenPoint({2, 1, 1}), {1000, 500, 1}, 1e-2f));
    // Twice the depth doubles the reach to 4 and 2 units, so this point is the lower left corner.
    EXPECT_TRUE(Near(perspective.WorldToScreenPoint({-4, -2, 2}), {0, 0, 2}, 1e-2f));
    // Half of the one unit of reach lies at three quarters of the height: 0.75 x 500 = 375. On the
    // next line -1 out of 2 units to the side lies at a quarter of the width, 250.
    EXPECT_TRUE(Near(perspective.WorldToScreenPoint({0, 0.5f, 1}), {500, 375, 1}, 1e-2f));
    EXPECT_TRUE(Near(perspective.WorldToScreenPoint({-1, 0, 1}), {250, 250, 1}, 1e-2f));

    Screen::SetSize(1080, 1920);
    Camera& orthographic = MakeCamera(CameraSetup{"orthographic", true, 5, {10, 0, 0}, {0, 0, 0}});
    // Half the height is 5 units; half the width 5 x 1080 / 1920 units, at every depth.
    EXPECT_TRUE(Near(orthographic.WorldToScreenPoint({10 + 2.8125f, 5, 3}), {1080, 1920, 3}, 1e-2f));
    EXPECT_TRUE(Near(orthographic.WorldToScreenPoint({10 - 2.8125f, -5, 300}), {0, 0, 300}, 1e-2f));
    // Halfway up the 5 units gives 0.75 x 1920 = 1440. The camera stands at x = 10, so x = 10
    // lands in the middle, at 540.
    EXPECT_TRUE(Near(orthographic.WorldToScreenPoint({10, 2.5f, 50}), {540, 1440, 50}, 1e-2f));
}

TEST_F(CameraTest, OrthographicViewFollowsTheScreenShape) {
    // Made once, before the sizes change: the aspect must follow the screen without the camera
    // being told. The size of 6.3 stays half the height for each shape, and only the width
    // follows.
    Camera& camera = MakeCamera(CameraSetup{"display", true, 6.3f, {0, 0, 0}, {0, 0, 0}});
    const struct {
        int width;
        int height;
    } screens[] = {{1080, 1920}, {1080, 2340}, {1440, 2560}, {1920, 1080}};
    for (const auto& s : screens) {
        SCOPED_TRACE(::testing::Message() << s.width << " x " << s.height);
        Screen::SetSize(s.width, s.height);
        const float aspect = static_cast<float>(s.width) / static_cast<float>(s.height);
        EXPECT_FLOAT_EQ(camera.aspect(), aspect);
        const Vector3 topRight = camera.WorldToScreenPoint({6.3f * aspect, 6.3f, 10});
        EXPECT_NEAR(topRight.x, static_cast<float>(s.width), 1e-2f);
        EXPECT_NEAR(topRight.y, static_cast<float>(s.height), 1e-2f);
    }
    Screen::SetSize(0, 0);  // a minimised window keeps the last real size
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_EQ(Screen::height(), 1080);
}

TEST_F(CameraTest, RayThroughTheScreenCentreIsTheCameraForward) {
    for (const CameraSetup& setup : kSetups) {
        SCOPED_TRACE(setup.name);
        const Camera& camera = MakeCamera(setup);
        const Transform& at = camera.transform();
        // The centre of the camera's own rectangle, not of the screen, as the last setup covers
        // only part of it.
        const Vector2 centre = camera.pixelRect().center();
        const Ray ray = camera.ScreenPointToRay({centre.x, centre.y, 0});
        EXPECT_TRUE(Near(ray.direction, at.forward(), 1e-4f));
        // Rays start on the near plane, not at the camera's position.
        EXPECT_TRUE(Near(ray.origin, at.position() + at.forward() * camera.nearClipPlane(), 1e-3f));
        EXPECT_TRUE(Near(camera.WorldToScreenPoint(at.position() + at.forward() * 7), {centre.x, centre.y, 7}, 1e-2f));
    }
}

TEST_F(CameraTest, RayThroughAPixelPassesEveryPointUnderIt) {
    for (const CameraSetup& setup : kSetups) {
        SCOPED_TRACE(setup.name);
        const Camera& camera = MakeCamera(setup);
        // For the corner setup, whose view begins at x = 540, this pixel lies outside the view;
        // the mapping carries on past the edges instead of clamping.
        const Vector3 pixel{130, 1700, 0};
        const Ray ray = camera.ScreenPointToRay(pixel);
        // The direction must have length 1, or the dot product below would not be a distance along
        // the ray.
        EXPECT_NEAR(ray.direction.magnitude(), 1.0f, 1e-5f);
        if (setup.orthographic) {
            EXPECT_TRUE(Near(ray.direction, camera.transform().forward(), 1e-5f));
        }
        for (const float depth : {1.0f, 4.0f, 25.0f}) {
            const Vector3 under = camera.ScreenToWorldPoint({pixel.x, pixel.y, depth});
            const Vector3 toPoint = under - ray.origin;
            // Depth is measured along the camera's forward, while GetPoint takes a distance along
            // the ray, which is longer on a slanted ray. Projecting the point onto the ray gives
            // the matching distance.
            const float along = Vector3::Dot(toPoint, ray.direction);
            EXPECT_TRUE(Near(ray.GetPoint(along), under, 1e-3f)) << "depth " << depth;
        }
    }
}

TEST_F(CameraTest, ViewportRectPlacesTheViewOnTheScreen) {
    Camera& camera = MakeCamera(CameraSetup{"corner", false, 60, {0, 0, 0}, {0, 0, 0}, {0.5f, 0.25f, 0.5f, 0.5f}});
    EXPECT_EQ(camera.pixelRect(), (Rect{540, 480, 540, 960}));
    EXPECT_FLOAT_EQ(camera.aspect(), 540.0f / 960.0f);
    // The middle of the rectangle is 540 + 270 = 810 across and 480 + 480 = 960 up.
    EXPECT_TRUE(Near(camera.WorldToScreenPoint({0, 0, 3}), {810, 960, 3}, 1e-2f));
    EXPECT_TRUE(Near(camera.WorldToViewportPoint({0, 0, 3}), {0.5f, 0.5f, 3}, 1e-5f));
    // Viewport fractions run across the camera's rectangle, so its corner, not the screen's, is
    // (0, 0). Depth passes through unchanged.
    EXPECT_TRUE(Near(camera.ScreenToViewportPoint({540, 480, 2}), {0, 0, 2}, 1e-5f));
    EXPECT_TRUE(Near(camera.ScreenToViewportPoint({1080, 1440, 2}), {1, 1, 2}, 1e-5f));
    EXPECT_TRUE(Near(camera.ViewportToScreenPoint({1, 0, 2}), {1080, 480, 2}, 1e-3f));
}

TEST_F(CameraTest, MatricesIgnoreTheObjectScale) {
    Camera& camera = MakeCamera(kSetups[1]);
    const Vector3 world{-19, 4, -12};
    const Vector3 beforeScale = camera.WorldToScreenPoint(world);
    // The view is built from position and rotation alone; a scale that entered it would move the
    // projected point.
    camera.transform().SetLocalScale({2, 3, 0.5f});
    EXPECT_TRUE(Near(camera.WorldToScreenPoint(world), beforeScale, 1e-2f));

    const Transform& at = camera.transform();
    const Matrix4x4 view = camera.worldToCameraMatrix();
    EXPECT_TRUE(Near(view.MultiplyPoint3x4(at.position()), {0, 0, 0}, 1e-4f));
    // Camera space has z growing forward: 2 ahead and 1 up gives (0, 1, 2).
    EXPECT_TRUE(Near(view.MultiplyPoint3x4(at.position() + at.forward() * 2 + at.up()), {0, 1, 2}, 1e-4f));
    EXPECT_TRUE(Near(camera.cameraToWorldMatrix().MultiplyPoint3x4({1, 0, 0}), at.position() + at.right(), 1e-4f));

    // The right-hand matrix acts first, so points go to camera space and then through the
    // projection. The product needs MultiplyPoint, which divides by w; the view matrix alone does
    // without that.
    const Matrix4x4 viewProjection = camera.projectionMatrix() * view;
    const Vector3 nearCentre = at.position() + at.forward() * camera.nearClipPlane();
    const Vector3 farCentre = at.position() + at.forward() * camera.farClipPlane();
    // Depth after projection runs from -1 at the near plane to 1 at the far plane.
    EXPECT_TRUE(Near(viewProjection.MultiplyPoint(nearCentre), {0, 0, -1}, 1e-3f));
    EXPECT_TRUE(Near(viewProjection.MultiplyPoint(farCentre), {0, 0, 1}, 1e-3f));
}

TEST_F(CameraTest, CullingMaskSelectsLayers) {
    Camera& camera = MakeCamera("camera", "Untagged");
    EXPECT_TRUE(camera.DrawsLayer(0));
    EXPECT_TRUE(camera.DrawsLayer(31));
    // Bit n of the mask stands for layer n, and setting the mask replaces the earlier one, so
    // layer 0 is no longer drawn.
    camera.SetCullingMask((1u << 10) | (1u << 11));
    EXPECT_TRUE(camera.DrawsLayer(10));
    EXPECT_TRUE(camera.DrawsLayer(11));
    EXPECT_FALSE(camera.DrawsLayer(12));
    EXPECT_FALSE(camera.DrawsLayer(0));
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& untagged = MakeCamera("gift", "Untagged");
    EXPECT_EQ(Camera::main(), nullptr);

    Camera& first = MakeCamera("first", "MainCamera");
    Camera& second = MakeCamera("second", "MainCamera");
    EXPECT_EQ(Camera::main(), &first);

    first.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &second);
    first.SetEnabled(true);  // enabled again, now after the second
    EXPECT_EQ(Camera::main(), &second);

    // An inactive object takes its camera out of the choice just as disabling the camera does.
    second.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), &first);
    // Changing a tag counts at once, without the camera being enabled again.
    first.gameObject().SetTag("Untagged");
    EXPECT_EQ(Camera::main(), nullptr);
    untagged.gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), &untagged);

    world_.DestroyImmediate(untagged.gameObject());
    // The first camera lost its tag above and the second is still inactive, so destroying the
    // third leaves none.
    EXPECT_EQ(Camera::main(), nullptr);
    second.gameObject().SetActive(true);
    EXPECT_EQ(Camera::main(), &second);
}

TEST_F(CameraTest, AllCamerasAreTheEnabledOnesInDrawingOrder) {
    Camera& front = MakeCamera("front", "Untagged", 2);
    Camera& back = MakeCamera("back", "MainCamera", -1);
    Camera& middle = MakeCamera("middle", "Untagged", 0);
    Camera& alsoMiddle = MakeCamera("alsoMiddle", "Untagged", 0);
    // Sorted by rising depth, so the lowest is drawn first; the two at depth 0 keep the order in
    // which they were made.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&back, &middle, &alsoMiddle, &front}));

    middle.SetEnabled(false);
    front.SetDepth(-2);  // the gift camera drops behind the others
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&front, &back, &alsoMiddle}));

    world_.Destroy(alsoMiddle.gameObject());
    // Destroy is given a frame to take effect, unlike the DestroyImmediate used in the test above.
    world_.RunFrame();
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&front, &back}));
}

TEST_F(CameraTest, CamerasBelongToTheirOwnWorld) {
    Camera& sceneCamera = MakeCamera("main", "MainCamera");
    {
        // Making a world in the Assets role must not replace the current one, or the scene's
        // camera would no longer be found.
        World templates(World::Role::Assets);
        GameObject& original = templates.CreateGameObject("cameraTemplate");
        original.SetTag("MainCamera");
        original.AddComponent<Camera>().SetDepth(-5);
        EXPECT_EQ(Camera::main(), &sceneCamera);
        EXPECT_EQ(Camera::allCameras().size(), 1u);

        // A copy made in the scene is a camera of the scene, with the template's settings.
        GameObject& copy = world_.Instantiate(original);
        Camera* copied = copy.GetComponent<Camera>();
        ASSERT_NE(copied, nullptr);
        EXPECT_EQ(copied->depth(), -5);
        // The copy was made last but comes first, because its depth of -5 is below the scene
        // camera's 0.
        EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{copied, &sceneCamera}));
    }
    // The template world is gone with its camera; the scene's cameras are untouched.
    EXPECT_EQ(Camera::allCameras().size(), 2u);
    EXPECT_EQ(Camera::main(), &sceneCamera);
}

TEST_F(CameraTest, NoCurrentWorldMeansNoCameras) {
    MakeCamera("main", "MainCamera");
    // Kept so that the fixture's world can be made current again; its cameras still exist
    // meanwhile and are found once it is back.
    World* current = World::Current();
    World::Use(nullptr);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_TRUE(Camera::allCameras().empty());
    World::Use(current);
    EXPECT_NE(Camera::main(), nullptr);
}

}  // namespace
}  // namespace engine

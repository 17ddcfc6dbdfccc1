/*
 * Builds small scenes in the fixture's world, renders them and checks the pixels read back
 * together with the frame's counters. The helpers at the top feed the renderer fixed quads, world
 * items, cubes and a two-coloured picture, so each expected colour can be worked out by hand. A
 * test sets up its scene first, then calls Frame() for a picture or Step() for an ordinary frame,
 * and only then reads stats(), which describes the frame just made. Screen pixels count y upwards
 * from the bottom, while row 0 of an Image being filled in is its top row.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "RenderWindowFixture.h"
#include "engine/CameraTarget.h"
#include "engine/DemoScene.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/RenderTexture.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/UiLayer.h"
#include "engine/WorldDrawItem.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

using rendertest::PixelAt;
using rendertest::SameColor;

// Its three channels all differ and none is 0 or 1, so uncovered background can't be mistaken for
// one of the pure colours below or for the black of a screen no camera drew to.
constexpr Color kBackground{0.1f, 0.2f, 0.3f, 1.0f};
constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};

// Hands the renderer a fixed list of UI quads.
class FixedUiLayer final : public ComponentT<FixedUiLayer>, public UiLayer {
public:
    FixedUiLayer() = default;
    FixedUiLayer(std::vector<UiDrawCommand> commands, int order) : commands_(std::move(commands)), order_(order) {}
    // The renderer draws layers by this number, lower first, and not by when their objects were
    // made.
    [[nodiscard]] int uiSortingOrder() const override { return order_; }
    // Appends and leaves what is already in the list, since several layers may fill the same one.
    // The commands are copied, so the layer gives the same quads again in each later frame.
    void CollectUi(UiDrawList& out) override {
        out.commands.insert(out.commands.end(), commands_.begin(), commands_.end());
    }

private:
    std::vector<UiDrawCommand> commands_;
    int order_ = 0;
};

// Hands the renderer a fixed list of world draw items.
class FixedItems final : public ComponentT<FixedItems>, public Renderable {
public:
    FixedItems() = default;
    explicit FixedItems(std::vector<WorldDrawItem> items) : items_(std::move(items)) {}
    // Ignores the camera: the items are handed over whether or not they are in view, and their
    // positions are used as given, without the object's transform.
    void CollectDrawItems(const Camera&, std::vector<WorldDrawItem>& out) override {
        out.insert(out.end(), items_.begin(), items_.end());
    }

private:
    std::vector<WorldDrawItem> items_;
};

// A square facing the camera (which looks along +z), `half` wide each way, at depth z.
WorldDrawItem Square(float z, float half, Color color, bool transparent) {
    WorldDrawItem item;
    // Bottom left, top left, top right, bottom right as the camera sees them. The two triangles
    // below share the diagonal from corner 0 to corner 2 and both run clockwise, so keep the order
    // when changing a corner.
    item.positions = {{-half, -half, z}, {-half, half, z}, {half, half, z}, {half, -half, z}};
    item.colors = {color, color, color, color};
    item.indices = {0, 1, 2, 0, 2, 3};
    item.transparent = transparent;
    // The flag and the shader go together: a half-transparent colour needs both to be blended over
    // what lies behind it.
    item.shaderName = transparent ? "Unlit/Transparent" : "Unlit/Texture";
    return item;
}

// Makes a new material at each call. Cubes that are to share one must be given the same pointer,
// and a test that changes the colour later keeps that pointer.
std::shared_ptr<Material> UnlitMaterial(Color color) {
    auto material = std::make_shared<Material>("Unlit/Color");
    material->SetColor(color);
    return material;
}

// An 8 x 8 picture, red on its top half and blue below, as the resource kResource of a
// resource root of its own while it lives.
struct HalvesPicture {
    static constexpr const char* kResource = "Textures/halves";

    // The old root is read in the initialiser list, before the body sets the new one; read later,
    // it would be the temporary folder itself.
    HalvesPicture() : picture(8, 8, kBlue), previousRoot(Resources::Root()) {
        // Rows 0 to 3 are the top half of the picture, as Image counts y downwards.
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 8; ++x) picture.SetPixel(x, y, kRed);
        }
        // The folder has to exist before the picture is saved into it. Folder and file name
        // together spell kResource, which leaves out the ".png".
        std::filesystem::create_directories(folder.Path() / "Textures");
        EXPECT_TRUE(picture.SavePng(folder.Path() / "Textures" / "halves.png"));
        Resources::SetRoot(folder.Path());
    }
    // The body runs before the members are destroyed, so the root points back to the old folder
    // before the temporary one goes. A test must keep this object alive until its last frame that
    // may load the picture.
    ~HalvesPicture() { Resources::SetRoot(previousRoot); }
    // A copy would put the old root back a second time, possibly while the first object is still
    // in use.
    HalvesPicture(const HalvesPicture&) = delete;
    HalvesPicture& operator=(const HalvesPicture&) = delete;

    Image picture;
    testsupport::TempFolder folder;
    std::filesystem::path previousRoot;
};

class GlRendererTest : public rendertest::RenderWindowTest {
protected:
    // A camera at the origin looking along +z, and its screen's centre.
    Camera& FrontCamera(Color background = kBackground) { return AddCamera({}, {}, background); }
    static Vector2 Centre() { return {Screen::width() * 0.5f, Screen::height() * 0.5f}; }

    // The cube is one unit wide around `position`, so its face towards FrontCamera stands half a
    // unit nearer: a cube at z 10 shows its face at z 9.5. The returned renderer lets a test swap
    // the mesh or material, or reach the object's transform.
    MeshRenderer& AddCube(Vector3 position, std::shared_ptr<const Material> material, int layer = 0) {
        GameObject& cube = world().CreateGameObject("Cube");
        cube.SetLayer(layer);
        cube.transform().SetPosition(position);
        return cube.AddComponent<MeshRenderer>(Mesh::Cube(), std::move(material));
    }
};

// Compares channels rather than exact colours, as the shade depends on the scene's light. The cube
// colour's green leads its blue by 0.7 - 0.25 = 0.45, so the margin of 0.25 still holds when an
// even light dims the cube to about 0.56 of its colour.
TEST_F(GlRendererTest, LitCubesShowTheirColourWhereTheyStandAndTheBackgroundElsewhere) {
    DemoSceneSettings settings;
    settings.cubeColor = {0.2f, 0.7f, 0.25f, 1.0f};
    const DemoScene scene = DemoScene::Build(world(), settings);
    const Image picture = Frame();

    for (MeshRenderer* cube : scene.cubes) {
        const Vector3 at = scene.camera->WorldToScreenPoint(cube->transform().position());
        const Color seen = PixelAt(picture, at.x, at.y);
        EXPECT_GT(seen.g, seen.r + 0.25f) << "cube at pixel " << at.x << ", " << at.y;
        EXPECT_GT(seen.g, seen.b + 0.25f) << "cube at pixel " << at.x << ", " << at.y;
    }
    // Steps 0.3 in from the corner along x and z, so the probe lands on the floor and not on its
    // very edge.
    const Vector3 floorCorner = scene.camera->WorldToScreenPoint(scene.floor->bounds().max() - Vector3(0.3f, 0, 0.3f));
    EXPECT_FALSE(SameColor(PixelAt(picture, floorCorner.x, floorCorner.y), settings.backgroundColor, 0.05f));
    // Three pixels in from the left and from the top, above the scene.
    EXPECT_TRUE(SameColor(PixelAt(picture, 3, Screen::height() - 3), settings.backgroundColor));
}

// The top faces the light squarely and gets 0.2 ambient + 1 diffuse = 1.2, which the picture cuts
// to 1. The front face is at a right angle to the light, gets no diffuse part and keeps the
// ambient 0.2.
TEST_F(GlRendererTest, TheLightSideOfACubeIsBrighterThanTheSideAwayFromTheLight) {
    RenderSettings::SetAmbientLight({0.2f, 0.2f, 0.2f, 1});
    // Looking down at a white cube lit straight from above: its top is lit, the face towards us is not.
    GameObject& light = world().CreateGameObject("Light");
    light.transform().SetEulerAngles({90, 0, 0});
    light.AddComponent<Light>();
    AddCamera({0, 2, -2}, {45, 0, 0}, kBackground);
    AddCube({0, 0, 0}, std::make_shared<Material>("Standard"));
    const Image picture = Frame();
    const Camera& camera = *Camera::allCameras().front();

    const Vector3 top = camera.WorldToScreenPoint({0, 0.5f, 0});
    // A point on the front face, which stands at z -0.5, a little below its middle.
    const Vector3 front = camera.WorldToScreenPoint({0, -0.1f, -0.5f});
    EXPECT_TRUE(SameColor(PixelAt(picture, top.x, top.y), {1, 1, 1, 1}));
    EXPECT_TRUE(SameColor(PixelAt(picture, front.x, front.y), {0.2f, 0.2f, 0.2f, 1}));
}

// Works out the colour of three faces on the CPU and compares it with the picture. The turn and
// the uneven scale are there so that wrongly transformed normals would show as a wrong shade.
TEST_F(GlRendererTest, EachFaceOfATurnedStretchedCubeHasTheColourOfItsAngleToTheLight) {
    const Color ambient{0.15f, 0.1f, 0.2f, 1};
    RenderSettings::SetAmbientLight(ambient);
    GameObject& lightObject = world().CreateGameObject("Light");
    lightObject.transform().SetEulerAngles({50, 30, 0});
    const Light& light = lightObject.AddComponent<Light>();
    const Camera& camera = AddCamera({0, 2.5f, -3}, {40, 0, 0}, kBackground);
    auto material = std::make_shared<Material>("Standard");
    const Color colour{0.9f, 0.6f, 0.4f, 1};
    material->SetColor(colour);
    MeshRenderer& cube = AddCube({0, 0, 0}, material);
    cube.transform().SetEulerAngles({0, 35, 0});
    cube.transform().SetLocalScale({1.5f, 1, 0.8f});
    const Image picture = Frame();

    const Vector3 toLight = (-light.direction()).normalized();
    const Transform& placed = cube.transform();
    for (const Vector3 local : {Vector3(0, 1, 0), Vector3(0, 0, -1), Vector3(1, 0, 0)}) {
        // Rotation alone is enough here: these normals lie along the cube's own axes, and scaling
        // along those axes doesn't tilt them. A slanted face would need the scale taken into
        // account too.
        const Vector3 normal = (placed.rotation() * local).normalized();
        // Cut at 0, so a face turned away from the light keeps the ambient part instead of getting
        // darker than it.
        const float diffuse = std::max(Vector3::Dot(normal, toLight), 0.0f);
        // Colour times the sum of ambient and diffuse, channel by channel. With a diffuse part of
        // 0.5, red would be 0.9 * (0.15 + 0.5) = 0.585.
        const Color expected{colour.r * (ambient.r + diffuse), colour.g * (ambient.g + diffuse),
                             colour.b * (ambient.b + diffuse), 1};
        // TransformPoint applies the scale as well, so half a unit along the normal lands on the
        // middle of the stretched face.
        const Vector3 faceCentre = placed.TransformPoint(local * 0.5f);
        const Vector3 at = camera.WorldToScreenPoint(faceCentre);
        EXPECT_TRUE(SameColor(PixelAt(picture, at.x, at.y), expected))
            << "face " << local.x << ", " << local.y << ", " << local.z;
    }
}

TEST_F(GlRendererTest, ASurfaceWhoseNormalsBendIsLitByThePixelsOwnNormal) {
    // With no ambient light, the white expected at the centre can come from the diffuse part
    // alone.
    RenderSettings::SetAmbientLight({0, 0, 0, 1});
    world().CreateGameObject("Light").AddComponent<Light>();  // shining along +z, as the camera looks
    FrontCamera();
    // A square facing the camera whose corner normals lean out left and right: between them the
    // surface faces the light squarely, though no corner does.
    auto mesh = std::make_shared<Mesh>("bent square");
    mesh->SetVertices({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}});
    // Both lean 45 degrees from the light, so each corner by itself gets a diffuse part of about
    // 0.71. Halfway between them the sideways parts cancel and the normal points straight at the
    // light, which gives 1 once it is brought back to unit length. Lighting worked out at the
    // corners, or a normal left short, would show 0.71 at the centre.
    const Vector3 left = Vector3(-1, 0, -1).normalized(), right = Vector3(1, 0, -1).normalized();
    mesh->SetNormals({left, left, right, right});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    GameObject& square = world().CreateGameObject("Square");
    square.transform().SetPosition({0, 0, 3});
    square.AddComponent<MeshRenderer>(mesh, std::make_shared<Material>("Standard"));
    const Image picture = Frame();

    EXPECT_TRUE(SameColor(PixelAt(picture, Centre().x, Centre().y), {1, 1, 1, 1}));
}

TEST_F(GlRendererTest, ManyIdenticalCubesCostOneDrawCallAndKeepTheirOwnColours) {
    // 15 * 15 * 6 = 1350 cubes of 12 triangles each. The floor is left out because it would add a
    // renderer of its own to the counts.
    DemoSceneSettings settings;
    settings.columns = 15;
    settings.rows = 15;
    settings.layers = 6;
    settings.floor = false;
    const DemoScene scene = DemoScene::Build(world(), settings);
    // A renderer with its own material of the same shader still joins the batch.
    MeshRenderer& odd = *scene.cubes.back();
    // Changes the colour of this cube alone: material() gives it one of its own, whereas
    // SetSharedMaterial below puts one material on many cubes.
    odd.material().SetColor(kBlue);
    const Image picture = Frame();

    EXPECT_EQ(stats().drawCalls, 1);
    EXPECT_EQ(stats().meshRenderers, 1350);
    EXPECT_EQ(stats().instancedBatches, 1);
    EXPECT_EQ(stats().triangles, 1350 * 12);
    // Aims at the middle of the cube's top face, half a unit above its centre.
    const Vector3 at = scene.camera->WorldToScreenPoint(odd.bounds().center + Vector3(0, 0.5f, 0));
    const Color seen = PixelAt(picture, at.x, at.y);
    EXPECT_GT(seen.b, seen.r + 0.3f);

    // Another shader is another batch.
    auto unlit = UnlitMaterial(kGreen);
    // Takes indices 0, 2, up to 1348. The last cube, index 1349, keeps its blue material, and both
    // shaders are left with 675 cubes, which makes one batch for each.
    for (std::size_t i = 0; i < scene.cubes.size(); i += 2) scene.cubes[i]->SetSharedMaterial(unlit);
    Frame();
    EXPECT_EQ(stats().drawCalls, 2);
}

// Batches go by what a mesh holds, not by which object holds it. Four equal copies make one draw
// call; once one of them changes, it needs a draw of its own while the other three stay together,
// which makes two.
TEST_F(GlRendererTest, MeshesOfEqualContentShareABatchAndAChangedOneLeavesItAlone) {
    // Like the voxel model's cubes: each its own mesh object (its own file), all of one shape.
    const auto copyOfCube = [] {
        auto mesh = std::make_shared<Mesh>(*Mesh::Cube());
        mesh->SetName("copy");
        return mesh;
    };
    FrontCamera();
    auto material = UnlitMaterial(kRed);
    std::vector<std::shared_ptr<Mesh>> meshes;
    for (int i = 0; i < 4; ++i) {
        meshes.push_back(copyOfCube());
        // Places the cubes at x -1.8, -0.6, 0.6 and 1.8, then swaps the shared cube mesh for the
        // copy. The pointer is kept in `meshes` so that the first one can be changed later.
        AddCube({-1.8f + 1.2f * static_cast<float>(i), 0, 10}, material).SetMesh(meshes.back());
    }
    Frame();
    EXPECT_EQ(stats().drawCalls, 1);
    EXPECT_EQ(stats().instancedBatches, 1);

    // A mesh whose arrays are replaced gets a copy of its own; the others keep the cube's shape.
    std::vector<Vector3> flat = meshes[0]->vertices();
    // Brings the half height down from 0.5 to 0.1. The probes below at y 0.35 then lie above the
    // flat cube but still on the face of its neighbour.
    for (Vector3& vertex : flat) vertex.y *= 0.2f;
    meshes[0]->SetVertices(std::move(flat));
    const Image picture = Frame();
    EXPECT_EQ(stats().drawCalls, 2);
    const Camera& camera = *Camera::allCameras().front();
    const Vector3 aboveFlat = camera.WorldToScreenPoint({-1.8f, 0.35f, 9.5f});
    const Vector3 aboveCube = camera.WorldToScreenPoint({-0.6f, 0.35f, 9.5f});
    EXPECT_TRUE(SameColor(PixelAt(picture, aboveFlat.x, aboveFlat.y), kBackground));
    EXPECT_TRUE(SameColor(PixelAt(picture, aboveCube.x, aboveCube.y), kRed));
}

// The green cube always stands at 6 and the red one at 3 or at 9. At 9 the red cube is behind the
// green one, so it can only show if the second camera forgets the depths the first camera wrote.
TEST_F(GlRendererTest, CamerasDrawTheirLayersInDepthOrder) {
    struct Case {
        const char* name;
        bool overlayCamera;
        float layer9Distance;
        Color expected;
    };
    const Case cases[] = {
        {"the main camera leaves out layer 9: the cube behind shows", false, 3, kGreen},
        {"a later depth-only camera adds layer 9 on top", true, 3, kRed},
        {"a later depth-only camera starts from a clear depth: its far cube covers the near one", true, 9, kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty world; cameras and cubes of the case before would
        // otherwise be drawn too.
        world_->DestroySceneObjects();
        Camera& main = FrontCamera();
        // One bit for each layer: this mask has all of them set but bit 9, and the second camera's
        // mask has bit 9 alone.
        main.SetCullingMask(~(1u << 9));
        AddCube({0, 0, c.layer9Distance}, UnlitMaterial(kRed), 9);
        AddCube({0, 0, 6}, UnlitMaterial(kGreen), 0);  // behind the red cube, on a layer the main camera draws
        if (c.overlayCamera) {
            Camera& overlay = FrontCamera();
            // A higher depth draws later, so this camera comes after the main one, whose depth is
            // left as it was.
            overlay.SetDepth(1);
            overlay.SetClearFlags(Camera::ClearFlags::DepthOnly);
            overlay.SetCullingMask(1u << 9);
        }
        const Image picture = Frame();
        EXPECT_TRUE(SameColor(PixelAt(picture, Centre().x, Centre().y), c.expected));
        EXPECT_TRUE(SameColor(PixelAt(picture, 5, 5), kBackground));
    }
}

// The expected colours come from blending by hand in the order the case calls for. Far first gives
// (0.05, 0.1, 0.65), then near over it (0.525, 0.05, 0.325). Near first gives (0.55, 0.1, 0.15),
// then far over it (0.275, 0.05, 0.575). The two results are far enough apart to tell the orders
// from each other.
TEST_F(GlRendererTest, TransparentItemsBlendBackToFrontAndSortingOrderComesFirst) {
    struct Case {
        const char* name;
        int nearOrder;
        int farOrder;
        Color expected;  // what the half-transparent squares make over the background
    };
    const Color near{1, 0, 0, 0.5f}, far{0, 0, 1, 0.5f};
    const auto over = [](Color top, Color under) {
        return Color{top.r * top.a + under.r * (1 - top.a), top.g * top.a + under.g * (1 - top.a),
                     top.b * top.a + under.b * (1 - top.a), 1};
    };
    const Case cases[] = {
        {"equal orders: the far square first", 0, 0, over(near, over(far, kBackground))},
        {"a higher order draws last even when it is farther", 0, 1, over(far, over(near, kBackground))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world_->DestroySceneObjects();
        FrontCamera();
        WorldDrawItem nearSquare = Square(2, 0.5f, near, true);
        nearSquare.sortingOrder = c.nearOrder;
        // Twice the size at twice the distance, so both squares cover the same part of the screen.
        WorldDrawItem farSquare = Square(4, 1.0f, far, true);
        farSquare.sortingOrder = c.farOrder;
        // The near square is listed first, so with equal orders the renderer has to sort by
        // distance; drawing them as listed would give the wrong colour.
        world().CreateGameObject("Squares").AddComponent<FixedItems>(std::vector{nearSquare, farSquare});
        const Image picture = Frame();
        // Allows four steps of 255, since the colour is rounded at each of the two blends.
        EXPECT_TRUE(SameColor(PixelAt(picture, Centre().x, Centre().y), c.expected, 4.0f / 255));
    }
}

TEST_F(GlRendererTest, AnOpaqueCubeHidesATransparentItemBehindIt) {
    FrontCamera();
    AddCube({0, 0, 3}, UnlitMaterial(kGreen));
    world().CreateGameObject("Square").AddComponent<FixedItems>(std::vector{Square(5, 2, {1, 0, 0, 0.5f}, true)});
    const Image picture = Frame();
    EXPECT_TRUE(SameColor(PixelAt(picture, Centre().x, Centre().y), kGreen));
    // The item still counts as handed over and drawn; it is the cube's depth that hides its
    // pixels.
    EXPECT_EQ(stats().worldItems, 1);
}

// A rect is x, y, width and height in pixels, with y from the bottom. The solid quad covers x 20
// to 60 and y 30 to 80, so its outermost pixel centres are 20.5, 30.5 and 59.5, 79.5, and the
// probes half a pixel beyond must show the background.
TEST_F(GlRendererTest, UiQuadsCoverTheirPixelRectsInLayerOrderAndStayInsideTheirClip) {
    FrontCamera();
    auto red = std::make_shared<Image>(4, 4, kRed);
    UiDrawCommand solid;
    solid.screenRect = {20, 30, 40, 50};
    solid.color = {0.2f, 0.8f, 0.4f, 1};
    UiDrawCommand grey;
    grey.screenRect = {100, 100, 50, 50};
    grey.image = red;
    grey.shaderName = "Sprites/ImageGrey";
    // A copy that keeps the same red image, so only the shader can make the two quads differ.
    UiDrawCommand plain = grey;
    plain.screenRect = {200, 100, 50, 50};
    plain.shaderName = "UI/Default";
    UiDrawCommand clipped;
    clipped.screenRect = {300, 300, 100, 100};
    clipped.color = kBlue;
    // Keeps the left half of the quad: x 300 to 350 of 300 to 400.
    clipped.clip = {300, 300, 50, 100};
    UiDrawCommand below;  // drawn by a layer of a lower order, so under `above` although it was made later
    below.screenRect = {100, 500, 60, 60};
    below.color = kGreen;
    UiDrawCommand above = below;
    above.color = kRed;
    // The layer of order 5 is made before the one of order 1, so drawing them in the order they
    // were made would put green on top.
    world().CreateGameObject("HUD").AddComponent<FixedUiLayer>(std::vector{solid, grey, plain, clipped, above}, 5);
    world().CreateGameObject("Back").AddComponent<FixedUiLayer>(std::vector{below}, 1);
    const Image picture = Frame();

    struct Probe {
        const char* what;
        Vector2 pixel;
        Color expected;
    };
    // The weight of red in the usual sum for brightness; pure red has nothing else to add.
    const float redAsGrey = 0.299f;
    const Probe probes[] = {
        {"inside the solid quad, first pixel", {20.5f, 30.5f}, solid.color},
        {"inside the solid quad, last pixel", {59.5f, 79.5f}, solid.color},
        {"left of the solid quad", {19.5f, 50}, kBackground},
        {"above the solid quad", {40, 80.5f}, kBackground},
        {"the grey shader turns red grey", {125, 125}, {redAsGrey, redAsGrey, redAsGrey, 1}},
        {"the default shader keeps red", {225, 125}, kRed},
        {"inside the clip", {325, 350}, kBlue},
        {"outside the clip", {375, 350}, kBackground},
        {"the higher layer on top", {130, 530}, kRed},
    };
    for (const Probe& probe : probes) {
        EXPECT_TRUE(SameColor(PixelAt(picture, probe.pixel.x, probe.pixel.y), probe.expected)) << probe.what;
    }
    // Five quads from the first layer and one from the second. The covered green quad counts as
    // well.
    EXPECT_EQ(stats().uiCommands, 6);
}

// A quad is left out when its picture or its colour is fully clear, or when it lies wholly off the
// screen. The alphas of picture and colour multiply, so an opaque picture in a half-transparent
// colour looks the same as a half-transparent picture in white: red over the background gives
// (0.55, 0.1, 0.15).
TEST_F(GlRendererTest, UiQuadsThatChangeNoPixelAreLeftOutAndOnlySeeThroughOnesBlend) {
    FrontCamera();
    const auto picture = [](float alpha) { return std::make_shared<Image>(4, 4, Color(1, 0, 0, alpha)); };
    const auto half = [](Color over) {
        return Color{over.r * 0.5f + kBackground.r * 0.5f, over.g * 0.5f + kBackground.g * 0.5f,
                     over.b * 0.5f + kBackground.b * 0.5f, 1};
    };
    struct Case {
        const char* what;
        std::shared_ptr<Image> image;
        Color color;
        float x;
        Color expected;
        bool drawn;
    };
    const Case cases[] = {
        {"an opaque picture", picture(1), Color::white(), 20, kRed, true},
        {"a half-transparent picture", picture(0.5f), Color::white(), 120, half(kRed), true},
        {"an opaque picture in a half-transparent colour", picture(1), {1, 1, 1, 0.5f}, 220, half(kRed), true},
        {"a clear picture", picture(0), Color::white(), 320, kBackground, false},
        {"a clear colour", nullptr, {0, 1, 0, 0}, 420, kBackground, false},
        {"a quad left of the screen", picture(1), Color::white(), -200, kBackground, false},
    };
    std::vector<UiDrawCommand> commands;
    for (const Case& c : cases) {
        UiDrawCommand command;
        command.screenRect = {c.x, 100, 60, 60};
        command.image = c.image;
        command.color = c.color;
        commands.push_back(command);
    }
    world().CreateGameObject("HUD").AddComponent<FixedUiLayer>(commands, 0);
    const Image frame = Frame();

    int drawn = 0;
    for (const Case& c : cases) {
        drawn += c.drawn ? 1 : 0;
        if (c.x < 0) continue;  // nothing of it on the screen to look at
        // The middle of the 60 by 60 quad.
        EXPECT_TRUE(SameColor(PixelAt(frame, c.x + 30, 130), c.expected, 4.0f / 255)) << c.what;
    }
    // Three of the six cases are marked as drawn. The count catches a clear quad that was drawn
    // without changing a pixel, which the colours can't show.
    EXPECT_EQ(stats().uiCommands, drawn);
}

// Covers two ways for a picture to reach the screen: the UI quad holds the image itself, while the
// cube's material loads the saved file through the resource root.
TEST_F(GlRendererTest, PicturesShowUprightOnUiQuadsAndOnMeshes) {
    // Red on top, blue below: a picture drawn upside down swaps them.
    const HalvesPicture halves;
    const Image& picture = halves.picture;

    FrontCamera();
    auto textured = std::make_shared<Material>("Unlit/Texture");
    textured->SetTexturePath(HalvesPicture::kResource);
    AddCube({0, 0, 2}, textured);  // its face towards the camera fills the middle of the screen
    UiDrawCommand quad;
    quad.screenRect = {10, 10, 40, 40};
    quad.image = std::make_shared<Image>(picture);
    world().CreateGameObject("HUD").AddComponent<FixedUiLayer>(std::vector{quad}, 0);
    const Image frame = Frame();

    // The quad spans y 10 to 50, so its halves meet at 30 and the probes sit ten pixels to either
    // side.
    EXPECT_TRUE(SameColor(PixelAt(frame, 30, 40), kRed)) << "top of the UI quad";
    EXPECT_TRUE(SameColor(PixelAt(frame, 30, 20), kBlue)) << "bottom of the UI quad";
    EXPECT_TRUE(SameColor(PixelAt(frame, Centre().x, Centre().y + 40), kRed)) << "top of the cube's face";
    EXPECT_TRUE(SameColor(PixelAt(frame, Centre().x, Centre().y - 40), kBlue)) << "bottom of the cube's face";
}

// The picture is looked up at v * scale + offset, wrapped round at 1, and is blue below 0.5 and
// red above. The quarters' middles have v 0.125, 0.375, 0.625 and 0.875. With scale 2 and offset
// 0.5 they become 0.75, 1.25, 1.75 and 2.25, which wrap to 0.75, 0.25, 0.75 and 0.25: red, blue,
// red, blue.
TEST_F(GlRendererTest, AMeshPictureTilesWithItsMaterialsTextureScaleAndOffsetAndItsNeighbourKeepsItsOwn) {
    // Red on top, blue below, as above; along v a scale of 2 shows it twice, an offset of half shifts it.
    const HalvesPicture halves;

    struct Case {
        const char* what;
        Vector2 scale, offset;
        Color quarters[4];  // bottom to top
    };
    const Case cases[] = {
        {"twice along v: the picture repeats past its top", {1, 2}, {0, 0}, {kBlue, kRed, kBlue, kRed}},
        {"shifted by half", {1, 1}, {0, 0.5f}, {kRed, kRed, kBlue, kBlue}},
        {"twice, shifted by half", {1, 2}, {0, 0.5f}, {kRed, kBlue, kRed, kBlue}},
    };
    FrontCamera();
    auto tiled = std::make_shared<Material>("Unlit/Texture");
    tiled->SetTexturePath(HalvesPicture::kResource);
    // Copied before any tiling is set and not touched again, so this cube has to stay blue below
    // and red above in all cases.
    auto plain = std::make_shared<Material>(*tiled);
    // Two cubes side by side, their faces towards the camera 185 pixels high around the middle row.
    constexpr float kFaceCentreX = 111.0f, kFaceHeight = 185.0f;
    AddCube({-0.6f, 0, 5}, tiled);
    AddCube({0.6f, 0, 5}, plain);
    for (const Case& tiling : cases) {
        SCOPED_TRACE(tiling.what);
        // Scale and offset are both set in each case, so nothing is left over from the one before.
        tiled->SetMainTextureScale(tiling.scale);
        tiled->SetMainTextureOffset(tiling.offset);
        const Image frame = Frame();
        EXPECT_EQ(stats().instancedBatches, 1) << "one texture, one mesh: one draw, each cube with its own tiling";
        for (int quarter = 0; quarter < 4; ++quarter) {
            // Finds the middle of the quarter, counted from the bottom: the offsets from the
            // centre row are about -69, -23, 23 and 69 pixels.
            const float y = Centre().y + kFaceHeight * ((static_cast<float>(quarter) + 0.5f) / 4.0f - 0.5f);
            EXPECT_TRUE(SameColor(PixelAt(frame, Centre().x - kFaceCentreX, y), tiling.quarters[quarter]))
                << "tiled cube, quarter " << quarter << " from the bottom";
            EXPECT_TRUE(SameColor(PixelAt(frame, Centre().x + kFaceCentreX, y), quarter < 2 ? kBlue : kRed))
                << "plain cube, quarter " << quarter << " from the bottom";
        }
    }
}

TEST_F(GlRendererTest, ACameraDrawsIntoItsRenderTextureAndTheTextureReadsBack) {
    auto texture = std::make_shared<RenderTexture>(64, 32);
    Camera& camera = FrontCamera(kGreen);
    camera.gameObject().AddComponent<CameraTarget>(texture);
    AddCube({0, 0, 3}, UnlitMaterial(kRed));
    const Image screen = Frame();

    const Image drawn = texture->ReadPixels();
    // Stops the test on a wrong size, as the pixel reads below rely on it.
    ASSERT_EQ(drawn.width(), 64);
    ASSERT_EQ(drawn.height(), 32);
    EXPECT_TRUE(SameColor(drawn.GetPixel(32, 16), kRed));
    EXPECT_TRUE(SameColor(drawn.GetPixel(1, 1), kGreen));
    // The cube fills a square of the texture: the texture's aspect, not the screen's, shapes the view.
    int redColumns = 0, redRows = 0;
    // Counts the red pixels along the middle row, then down the middle column. Shaped by another
    // aspect, the cube would come out wider than high or the reverse; a difference of 2 allows for
    // rounding at the edges.
    for (int x = 0; x < 64; ++x) redColumns += drawn.GetPixel(x, 16).r > 0.5f ? 1 : 0;
    for (int y = 0; y < 32; ++y) redRows += drawn.GetPixel(32, y).r > 0.5f ? 1 : 0;
    EXPECT_NEAR(redColumns, redRows, 2);
    // No camera drew to the screen.
    EXPECT_TRUE(SameColor(PixelAt(screen, Centre().x, Centre().y), Color::black()));

    texture->Clear(kBlue);
    const Image cleared = texture->ReadPixels();
    EXPECT_TRUE(SameColor(cleared.GetPixel(32, 16), kBlue));
    EXPECT_TRUE(SameColor(cleared.GetPixel(63, 31), kBlue));
}

// stats().cameras counts the cameras that drew in the frame. It has to be 1 in the frame after a
// change and 0 in the next, while the texture keeps its picture. Reading the screen back with
// Frame() doesn't make the texture's camera draw again.
TEST_F(GlRendererTest, ACameraIntoATextureDrawsAgainOnlyWhenWhatItShowsChanged) {
    auto texture = std::make_shared<RenderTexture>(64, 32);
    Camera& camera = FrontCamera(kGreen);
    camera.gameObject().AddComponent<CameraTarget>(texture);
    auto material = UnlitMaterial(kRed);
    MeshRenderer& cube = AddCube({0, 0, 3}, material);
    Frame();
    EXPECT_EQ(stats().cameras, 1);
    Frame();
    EXPECT_EQ(stats().cameras, 0) << "the texture holds this picture already";
    EXPECT_TRUE(SameColor(texture->ReadPixels().GetPixel(32, 16), kRed));

    struct Change {
        const char* what;
        std::function<void()> make;
        Color centre;
    };
    // The changes build on one another, so their order matters: the last one expects red because
    // the step before it moved the cube away and made the background red. Clearing the texture
    // changes nothing in the scene, yet the camera has to draw again to replace the blue.
    const std::vector<Change> changes = {
        {"the cube moved away",
         [&] {
             cube.transform().SetPosition({5, 0, 3});
         },
         kGreen},
        {"the cube came back",
         [&] {
             cube.transform().SetPosition({0, 0, 3});
         },
         kRed},
        {"its colour changed", [&] { material->SetColor(kBlue); }, kBlue},
        {"the background changed",
         [&] {
             cube.transform().SetPosition({5, 0, 3});
             camera.SetBackgroundColor(kRed);
         },
         kRed},
        {"the texture was cleared", [&] { texture->Clear(kBlue); }, kRed},
    };
    for (const Change& change : changes) {
        change.make();
        Frame();
        EXPECT_EQ(stats().cameras, 1) << change.what;
        EXPECT_TRUE(SameColor(texture->ReadPixels().GetPixel(32, 16), change.centre)) << change.what;
        Frame();
        EXPECT_EQ(stats().cameras, 0) << change.what << ", then nothing";
    }
}

// Uses Step() where the screen may be kept, as Frame() reads the picture back and so forces a
// draw. The first step has no earlier picture to keep; the second finds nothing changed.
TEST_F(GlRendererTest, AStillScreenIsNeitherDrawnNorShownAgainUntilSomethingChanges) {
    FrontCamera(kGreen);
    MeshRenderer& cube = AddCube({0, 0, 3}, UnlitMaterial(kRed));
    RenderBackend& renderer = application_->renderer();
    application_->Step();
    EXPECT_FALSE(renderer.keptScreen()) << "the first frame draws";
    application_->Step();
    EXPECT_TRUE(renderer.keptScreen());
    EXPECT_EQ(stats().drawCalls, 0);

    // The cube now spans x 0 to 1, with its left edge in the middle of the screen. Moved any
    // further, it would leave the centre that is probed at the end.
    cube.transform().SetPosition({0.5f, 0, 3});
    application_->Step();
    EXPECT_FALSE(renderer.keptScreen()) << "a moved cube is drawn";
    EXPECT_GT(stats().drawCalls, 0);
    application_->Step();
    EXPECT_TRUE(renderer.keptScreen());

    // A frame that is read back is always drawn, and shows what is there.
    const Image picture = Frame();
    EXPECT_FALSE(renderer.keptScreen());
    EXPECT_TRUE(SameColor(PixelAt(picture, Centre().x, Centre().y), kRed));
}

// A screen of `count` new pictures `side` pixels square, each its own colour, side by side.
std::vector<UiDrawCommand> NewPictures(int count, int side) {
    std::vector<UiDrawCommand> quads;
    for (int i = 0; i < count; ++i) {
        UiDrawCommand quad;
        // Quads ten pixels wide with gaps of two: picture i starts at x 10 + 12 * i and has its
        // middle at 15 + 12 * i, y 15, where the tests probe it.
        quad.screenRect = {static_cast<float>(10 + 12 * i), 10.0f, 10.0f, 10.0f};
        // A new image at each call, so none of them was drawn by an earlier case. Red and green
        // take turns, so a picture shown in its neighbour's place is noticed.
        quad.image = std::make_shared<Image>(side, side, i % 2 == 0 ? kRed : kGreen);
        quads.push_back(std::move(quad));
    }
    return quads;
}

struct NewScreenCase {
    const char* what;
    int pictures;
    int side;
    // The hold is given as a range because the allowance for a frame is only roughly one large
    // picture; equal ends ask for an exact count.
    int leastFramesHeld;
    int mostFramesHeld;
};

TEST_F(GlRendererTest, ANewScreenOfManyPicturesIsMadeOverFramesWhileTheWindowKeepsTheLastPicture) {
    // Each 512-pixel picture is a megabyte to copy; a frame takes on about one.
    const NewScreenCase cases[] = {
        {"a few small pictures come at once", 4, 64, 0, 0},
        {"pictures past a frame's allowance wait", 6, 512, 2, 7},
        {"the picture is held twenty frames at most", 40, 512, 20, 20},
    };
    FrontCamera();
    for (const NewScreenCase& c : cases) {
        SCOPED_TRACE(c.what);
        application_->Step();
        application_->Step();  // the screen is shown
        std::vector<UiDrawCommand> quads = NewPictures(c.pictures, c.side);
        GameObject& layer = world().CreateGameObject("New screen");
        layer.AddComponent<FixedUiLayer>(quads, 1);
        // Drawn straight, as a frame the window keeps may be: the windows of other tests on
        // the same display uncover this one now and then, and an uncovered window is drawn whole.
        RenderBackend& renderer = application_->renderer();
        const auto drawFrame = [&] {
            // Set before each Render, as these frames don't go through Step().
            renderer.SetMayKeepScreen(true);
            renderer.Render(world());
        };
        int held = 0;
        // Draws once before the first check, then counts the frames that kept the old picture. It
        // ends on the first frame that was really drawn, which is the one the uiCommands check
        // below reads. The limit of 50 stops a hold that never ends, and the upper bound then
        // fails.
        for (drawFrame(); renderer.keptScreen() && held < 50; drawFrame()) {
            EXPECT_EQ(stats().drawCalls, 0) << "a held frame draws nothing";
            ++held;
        }
        EXPECT_GE(held, c.leastFramesHeld);
        EXPECT_LE(held, c.mostFramesHeld);
        EXPECT_EQ(stats().uiCommands, c.pictures) << "the frame after the hold draws the whole screen";
        const Image picture = Frame();
        for (int i = 0; i < c.pictures; ++i) {
            EXPECT_TRUE(
                SameColor(PixelAt(picture, 15.0f + 12.0f * static_cast<float>(i), 15.0f), i % 2 == 0 ? kRed : kGreen))
                << "picture " << i;
        }
        // Takes the pictures away again, so the next case starts from the empty screen.
        world().Destroy(layer);
    }
}

// Uses the same six large pictures that are held over several frames when the screen may be kept.
// Here a single Frame() has to show them all, whatever the copying costs.
TEST_F(GlRendererTest, AFrameThatIsReadBackIsNeverHeldForNewContent) {
    FrontCamera();
    application_->Step();
    application_->Step();
    world().CreateGameObject("New screen").AddComponent<FixedUiLayer>(NewPictures(6, 512), 1);
    const Image picture = Frame();
    EXPECT_FALSE(application_->renderer().keptScreen());
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(
            SameColor(PixelAt(picture, 15.0f + 12.0f * static_cast<float>(i), 15.0f), i % 2 == 0 ? kRed : kGreen))
            << "picture " << i;
    }
}

// Four cubes in the same material colour, of which one is left: the others are switched off by
// component, switched off by object, or behind the camera. The count tells them apart where
// colours could not.
TEST_F(GlRendererTest, RenderersLeaveTheFrameWhenDisabledInactiveOrOutOfView) {
    FrontCamera();
    MeshRenderer& disabled = AddCube({-1.5f, 0, 5}, UnlitMaterial(kRed));
    MeshRenderer& inactive = AddCube({1.5f, 0, 5}, UnlitMaterial(kRed));
    AddCube({0, 0, -5}, UnlitMaterial(kRed));  // behind the camera
    AddCube({0, 0, 5}, UnlitMaterial(kRed));
    disabled.SetEnabled(false);
    inactive.gameObject().SetActive(false);
    Frame();
    EXPECT_EQ(stats().meshRenderers, 1);
}

}  // namespace
}  // namespace engine

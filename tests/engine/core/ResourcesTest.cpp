/*
 * Checks how a resource path without extension becomes a file below the content root, then a typed
 * asset, and how assets are cached and loaded in the background. The root and the cache are shared
 * by the whole process, so the fixtures switch the root to a temporary folder. Synchronous loads
 * return the asset or null, and files that exist but can't be read also leave an error in the
 * captured log. Background loads finish inside a world's frame loop, so those tests have to run
 * frames until the request or prefetch is done.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>

#include "engine/AnimationClip.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LogCapture.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "support/ContentFolder.h"
#include "support/NamedPipe.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using testsupport::ContentFolder;
using testsupport::TempFolder;

// An ofstream creates no folders and would fail without a word, so the parents are made first.
// Binary mode keeps the bytes exactly as given.
void WriteText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Lays out a small content folder with cases that compete or mislead, and points the process-wide
// root at it for the length of one test.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot_ = Resources::Root();
        root_ = folder_.Path() / "content";
        WriteText(root_ / "Configs" / "Config.json", R"({"基础展位数":"6"})");
        // Shares the resource path Configs/Config with the file above, so the lookup has to choose
        // between two extensions.
        WriteText(root_ / "Configs" / "Config.txt", "the json file wins");
        WriteText(root_ / "Configs" / "Language.txt", "EN\tCN");
        // Really exists one level above the root, so a path that escapes would find something.
        // Without it the escaping cases would pass just because the file is missing.
        WriteText(folder_.Path() / "Secret.json", "outside the content folder");
        // A folder whose name looks like a text asset: matching the name alone is not enough, the
        // lookup must check the kind of the entry too.
        fs::create_directories(root_ / "Configs" / "Folder.json");
        Resources::SetRoot(root_);
    }
    // Runs before the members are destroyed, so the root no longer points into folder_ when that
    // goes away.
    void TearDown() override { Resources::SetRoot(previousRoot_); }

    TempFolder folder_;
    fs::path root_;
    fs::path previousRoot_;
};

TEST_F(ResourcesTest, ResolvesTextAssetsByPathWithoutExtension) {
    const struct {
        const char* resource;
        const char* expectedFile;
    } cases[] = {
        {"Configs/Config", "Configs/Config.json"},
        {"Configs/Language", "Configs/Language.txt"},
        {"Configs/./Config", "Configs/./Config.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.resource);
        const auto file = Resources::FindTextAsset(c.resource);
        ASSERT_TRUE(file.has_value());
        // Paths compare element by element without being normalized, so the third case also fixes
        // that the dot stays in the returned path.
        EXPECT_EQ(*file, root_ / c.expectedFile);
    }
    // LoadText gives an optional. Comparing it directly with a string also fails when it is empty,
    // so no separate check is needed.
    EXPECT_EQ(Resources::LoadText("Configs/Config"), R"({"基础展位数":"6"})");
    EXPECT_EQ(Resources::LoadText("Configs/Language"), "EN\tCN");
}

TEST_F(ResourcesTest, MissingOrEscapingPathsGiveNone) {
    // Joining an absolute path to the root with the slash operator drops the root altogether, so
    // an absolute resource path has to be refused before or after the join.
    const fs::path absolute = folder_.Path() / "Secret";
    const std::string cases[] = {
        "Configs/Missing",
        "Configs/Config.json",  // the extension is not part of the resource path
        "Configs/Folder",       // a folder is no asset
        "",
        "../Secret",
        "Configs/../../Secret",
        absolute.string(),
    };
    for (const auto& resource : cases) {
        SCOPED_TRACE(resource);
        EXPECT_FALSE(Resources::FindTextAsset(resource).has_value());
        EXPECT_FALSE(Resources::LoadText(resource).has_value());
    }
}

// A named pipe would block its reader and /dev/zero never ends: such files are refused
// with their kind in the log, whether the engine reads them or a decoder of its own would.
TEST_F(ResourcesTest, FilesThatAreNoRegularFileAreLoggedAndGiveNone) {
    testsupport::NamedPipe pipe(root_ / "Configs" / "Pipe.json");
    testsupport::NamedPipe sound(root_ / "sound" / "Pipe.wav");
    // Without the pipes the lookups would merely find nothing, and the log checks below would fail
    // for a misleading reason.
    ASSERT_TRUE(pipe.made() && sound.made());
    // The link's target decides: the kind reported below is that of the device, so the check has
    // to follow the link instead of stopping at it.
    fs::create_symlink("/dev/zero", root_ / "Configs" / "Zero.json");
    fs::create_directories(root_ / "UI");
    fs::create_symlink("/dev/zero", root_ / "UI" / "Zero.png");
    // The loads return different types, so each is wrapped to answer just whether something came
    // back. The last one calls FindFile alone, which shows that the refusal happens at the lookup,
    // before a decoder could open the file.
    const struct {
        const char* name;
        std::function<bool()> load;  // whether something came back
        const char* file;
        const char* problem;
    } cases[] = {
        {"text of a pipe", [] { return Resources::LoadText("Configs/Pipe").has_value(); }, "Configs/Pipe.json",
         "is a named pipe"},
        {"json of a pipe", [] { return Resources::Load<Json>("Configs/Pipe") != nullptr; }, "Configs/Pipe.json",
         "is a named pipe"},
        {"json of /dev/zero", [] { return Resources::Load<Json>("Configs/Zero") != nullptr; }, "Configs/Zero.json",
         "is a character device"},
        {"sound of a pipe", [] { return Resources::Load<AudioClipReference>("sound/Pipe") != nullptr; },
         "sound/Pipe.wav", "is a named pipe"},
        {"picture of /dev/zero", [] { return Resources::FindFile("UI/Zero", {".png"}).has_value(); }, "UI/Zero.png",
         "is a character device"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture per case: the first two expect the same message, and with a shared log
        // the second could pass on the record of the first.
        LogCapture log;
        EXPECT_FALSE(c.load());
        EXPECT_TRUE(
            log.Contains(LogLevel::Error, (root_ / c.file).string() + " " + c.problem + ", not a regular file"));
    }
}

TEST(ResourcesContentFolderTest, FindsTheContentFolderNextToOrAboveTheProgram) {
    TempFolder folder;
    fs::create_directories(folder.Path() / "content" / "Configs");
    // A content folder without tables is someone else's folder and is passed over.
    fs::create_directories(folder.Path() / "build" / "content");
    // The program need not exist, only its path counts. Going up, build/app has no content folder,
    // build/content lacks Configs, and the one at the top is taken.
    const fs::path program = folder.Path() / "build" / "app" / "giftcarver";
    // The temporary folder may itself be reached through a link, so the expected path is made
    // canonical to match the result.
    EXPECT_EQ(Resources::FindContentNextToProgram(program), fs::canonical(folder.Path() / "content"));

    TempFolder empty;
    EXPECT_FALSE(Resources::FindContentNextToProgram(empty.Path() / "a" / "b" / "c" / "giftcarver").has_value());
}

// ---------------------------------------------------------------- assets

constexpr const char* kTriangleMesh = R"({"positions": [0,0,0, 0,2,0, 4,0,-2], "uv": [0,0, 0,1, 1,0],
                                          "indices": [0,1,2]})";

// Building the ContentFolder makes it the resource root, so tests write files and load them by
// relative path at once. The log is captured for the whole test, which lets a test check that
// nothing was reported.
class ResourceAssetTest : public ::testing::Test {
protected:
    ContentFolder content_;
    LogCapture log_;
};

// Steps frames (the worker needs real time too) until `done` holds; false when it never does.
bool RunFramesUntil(World& world, const std::function<bool()>& done) {
    // A deadline in real time, not a frame count: a loaded machine reads files slowly.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        // Asked before each frame, so a condition that already holds costs no frame, and none runs
        // after the one that fulfilled it. Tests that compare frame counts rely on this.
        if (done()) return true;
        world.RunFrame();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // The last frame may have fulfilled the condition just as the deadline passed, so it is asked
    // once more.
    return done();
}

TEST_F(ResourceAssetTest, MissingOrEscapingResourcesGiveNoneOfEveryKind) {
    // The absolute path in the list names this very file, inside the root, and is still refused: a
    // resource path has to be relative.
    content_.Write("Secret.json", kTriangleMesh);
    const std::string cases[] = {"Prefabs/Missing", "", "../Secret", "Prefabs/../../Secret",
                                 (content_.Root() / "Secret").string()};
    for (const auto& path : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Resources::Load<Json>(path), nullptr);
        EXPECT_EQ(Resources::Load<Template>(path), nullptr);
        EXPECT_EQ(Resources::Load<Mesh>(path), nullptr);
        EXPECT_EQ(Resources::Load<Material>(path), nullptr);
        EXPECT_EQ(Resources::Load<AnimationClip>(path), nullptr);
        EXPECT_EQ(Resources::Load<AudioClipReference>(path), nullptr);
    }
    EXPECT_TRUE(log_.Records().empty()) << "a missing resource is no error of the file";
}

TEST_F(ResourceAssetTest, AssetsAreCachedByPathUntilUnloadedOrTheRootChanges) {
    content_.Write("Meshes/tri.json", kTriangleMesh);
    const auto first = Resources::Load<Mesh>("Meshes/tri");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Resources::Load<Mesh>("Meshes/tri"), first);
    // The cache key is the normalized path, so two spellings share one asset.
    EXPECT_EQ(Resources::Load<Mesh>("Meshes/./tri"), first);

    Resources::UnloadAll();
    const auto reloaded = Resources::Load<Mesh>("Meshes/tri");
    // The test still holds the first mesh, so the new one can't be given the same address, and
    // unequal pointers prove a real reload.
    EXPECT_NE(reloaded, first);

    ContentFolder other;  // another root: the same path names nothing there
    EXPECT_EQ(Resources::Load<Mesh>("Meshes/tri"), nullptr);
}

TEST_F(ResourceAssetTest, UnreadableFilesAreLoggedWithTheirPathAndGiveNone) {
    content_.Write("Prefabs/broken.json", "{\"name\": ");
    // Valid JSON but not an object, so it passes the parser and must be refused by the reader of
    // the asset type. The broken file above fails earlier, in the parser.
    content_.Write("Prefabs/list.json", "[1, 2]");
    EXPECT_EQ(Resources::Load<Template>("Prefabs/broken"), nullptr);
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "Prefabs/broken"));
    EXPECT_EQ(Resources::Load<Template>("Prefabs/list"), nullptr);
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "Prefabs/list"));
    EXPECT_EQ(Resources::Load<Mesh>("Prefabs/list"), nullptr);
}

// The order is that of text, not of numbers: "c10" comes before "c2" because '1' sorts before '2'.
// The text file and the subfolder are left out, and the broken file is logged and skipped without
// ending the load.
TEST_F(ResourceAssetTest, LoadAllTakesTheFolderSortedByFileNameAndSkipsWhatItCannotRead) {
    const char* names[] = {"b", "a", "c10", "c2"};
    for (const char* name : names)
        content_.Write(std::string("Award/") + name + ".json", std::string(R"({"name":")") + name + "\"}");
    content_.Write("Award/notes.txt", "not a template");
    content_.Write("Award/bad.json", "{");
    content_.Write("Award/Deeper/d.json", R"({"name":"d"})");

    std::vector<std::string> loaded;
    for (const auto& award : Resources::LoadAll<Template>("Award")) loaded.push_back(award->name());
    EXPECT_EQ(loaded, (std::vector<std::string>{"a", "b", "c10", "c2"}));
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "Award/bad"));
    EXPECT_EQ(Resources::LoadAll<Template>("Award")[0], Resources::Load<Template>("Award/a")) << "shares the cache";
    EXPECT_TRUE(Resources::LoadAll<Template>("Missing").empty());
    EXPECT_TRUE(Resources::LoadAll<Template>("../Award").empty());
}

TEST_F(ResourceAssetTest, MeshFilesGiveVerticesTrianglesAndComputedBounds) {
    content_.Write("Meshes/tri.json", kTriangleMesh);
    const auto mesh = Resources::Load<Mesh>("Meshes/tri");
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->name(), "tri");
    EXPECT_EQ(mesh->vertexCount(), 3);
    EXPECT_EQ(mesh->triangles(), (std::vector<std::uint32_t>{0, 1, 2}));
    EXPECT_EQ(mesh->uv()[2], Vector2(1, 0));
    // x runs from 0 to 4, y from 0 to 2 and z from -2 to 0, which gives the centre (2, 1, -1) and
    // the size (4, 2, 2).
    EXPECT_EQ(mesh->bounds().center, Vector3(2, 1, -1));
    EXPECT_EQ(mesh->bounds().size(), Vector3(4, 2, 2));
    // No normals in the file: they are computed from the clockwise winding,
    // (0, 2, 0) x (4, 0, -2) = (-4, 0, -8).
    ASSERT_EQ(mesh->normals().size(), 3u);
    const Vector3 expected = Vector3(-1, 0, -2).normalized();
    // The dot product of two unit vectors is 1 when they point the same way. A flipped winding
    // would give -1.
    for (const Vector3& normal : mesh->normals()) EXPECT_NEAR(Vector3::Dot(normal, expected), 1.0f, 1e-5f);
}

TEST_F(ResourceAssetTest, MalformedMeshFilesAreRefused) {
    // Each entry breaks one rule and keeps the rest valid, so a refusal can be traced to that
    // rule. With three vertices the valid indices are 0 to 2. The negative index must be caught
    // before conversion, since indices are stored unsigned and -1 would wrap to a huge value.
    const struct {
        const char* why;
        const char* json;
    } cases[] = {
        {"not an object", "[0, 0, 0]"},
        {"no positions", R"({"indices": []})"},
        {"positions not in threes", R"({"positions": [0, 0], "indices": []})"},
        {"positions not numbers", R"({"positions": [0, 0, "x"], "indices": []})"},
        {"no indices", R"({"positions": [0, 0, 0]})"},
        {"indices not in threes", R"({"positions": [0,0,0, 1,0,0, 0,1,0], "indices": [0, 1]})"},
        {"index past the vertices", R"({"positions": [0,0,0, 1,0,0, 0,1,0], "indices": [0, 1, 3]})"},
        {"negative index", R"({"positions": [0,0,0, 1,0,0, 0,1,0], "indices": [0, 1, -1]})"},
        {"normals short", R"({"positions": [0,0,0, 1,0,0, 0,1,0], "indices": [0,1,2], "normals": [0,0,1]})"},
        {"uv short", R"({"positions": [0,0,0, 1,0,0, 0,1,0], "indices": [0,1,2], "uv": [0,0]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The cases share one name in the log, so without clearing, a message from an earlier case
        // would satisfy the check.
        log_.Clear();
        EXPECT_FALSE(Mesh::FromJson(Json::parse(c.json), "Meshes/bad").has_value());
        EXPECT_TRUE(log_.Contains(LogLevel::Error, "Meshes/bad"));
    }
}

TEST_F(ResourceAssetTest, BuiltInCubeFacesOutwardAndAnswersForItsName) {
    const auto cube = Resources::Load<Mesh>("Cube");
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(cube, Mesh::Cube());
    // Six faces with four vertices each: the faces share no vertices, because each needs its own
    // flat normal. Two triangles per face make 6 * 2 * 3 = 36 indices.
    EXPECT_EQ(cube->vertexCount(), 24);
    EXPECT_EQ(cube->triangles().size(), 36u);
    EXPECT_EQ(cube->bounds().center, Vector3::zero());
    EXPECT_EQ(cube->bounds().size(), Vector3::one());
    // The winding agrees with the stored normals, and every normal points away from the centre.
    Mesh rewound = *cube;
    rewound.RecalculateNormals();
    for (int v = 0; v < cube->vertexCount(); ++v) {
        SCOPED_TRACE(v);
        EXPECT_NEAR(Vector3::Dot(rewound.normals()[v], cube->normals()[v]), 1.0f, 1e-5f);
        // The cube is centred on the origin, so a vertex's position is also its direction from the
        // centre. For the face at x = 0.5, normal (1, 0, 0), the product is 0.5.
        EXPECT_GT(Vector3::Dot(cube->normals()[v], cube->vertices()[v]), 0.0f);
    }
    // A file of that name wins over the built-in cube.
    content_.Write("Cube.json", kTriangleMesh);
    // The built-in cube was already loaded under this name, and the new file is still found
    // without UnloadAll.
    EXPECT_EQ(Resources::Load<Mesh>("Cube")->vertexCount(), 3);
}

TEST_F(ResourceAssetTest, MaterialFilesGiveShaderColourTextureAndValues) {
    // Uses the different notations side by side: a hex colour, where 80 is 128 of 255 and the
    // missing alpha reads 1, an array for a pair, and an object that names just y and leaves x at
    // 0.
    content_.Write("Materials/Splite_0.json", R"({"shader": "Custom/Voxel", "color": "FF8000",
        "texture": "Textures/wood", "textureScale": [1, 12], "textureOffset": {"y": 0.5},
        "floats": {"_Slider": 0.25}, "colors": {"_Tint": [0, 0, 1, 0.5]}, "vectors": {"_Center": [12, -3.5]}})");
    const auto material = Resources::Load<Material>("Materials/Splite_0");
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->name(), "Splite_0");
    EXPECT_EQ(material->shaderName(), "Custom/Voxel");
    EXPECT_NEAR(material->color().g, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(material->color().a, 1.0f);
    EXPECT_EQ(material->texturePath(), "Textures/wood");
    EXPECT_EQ(material->mainTextureScale(), Vector2(1, 12));
    EXPECT_EQ(material->mainTextureOffset(), Vector2(0, 0.5f));
    EXPECT_EQ(Material::FromJson(material->ToJson(), "written")->mainTextureScale(), Vector2(1, 12))
        << "the tiling survives a write and a read";
    EXPECT_EQ(Material().mainTextureScale(), Vector2(1, 1)) << "a material without tiling shows its picture once";
    EXPECT_EQ(material->GetFloat("_Slider"), 0.25f);
    EXPECT_EQ(material->GetColor("_Tint"), Color(0, 0, 1, 0.5f));
    // Floats and vectors are looked up separately, so a name set as one kind does not exist as the
    // other.
    EXPECT_FALSE(material->HasFloat("_Center"));
    EXPECT_EQ(material->GetVector("_Center"), Vector4(12, -3.5f, 0, 0)) << "missing components read 0";
    EXPECT_FALSE(material->HasVector("_Slider"));

    // Covers wrong types and wrong lengths: four hex digits, two colour components, five for a
    // vector that holds at most four. A vector may be short, as _Center shows above, but a texture
    // scale needs both numbers. 1e300 is valid JSON but beyond the range of a float, so it must
    // not reach the material as infinity.
    const char* malformed[] = {R"({"shader": 3})",
                               R"({"color": "FF80"})",
                               R"({"color": [1, 0]})",
                               R"({"floats": {"_Slider": "half"}})",
                               R"({"texture": 7})",
                               R"({"vectors": {"_Center": [1, 2, 3, 4, 5]}})",
                               R"({"vectors": {"_Center": 1}})",
                               R"({"textureScale": [2]})",
                               R"({"textureScale": [1, 1e300]})",
                               R"({"textureOffset": "half"})"};
    for (const char* json : malformed) {
        SCOPED_TRACE(json);
        EXPECT_FALSE(Material::FromJson(Json::parse(json), "Materials/bad").has_value());
    }
}

TEST_F(ResourceAssetTest, AnimationClipsAndSoundsLoadByPath) {
    content_.Write("Anim/FingerClick.json",
                   R"({"curves": [{"property": "localScale.x", "keys": [[0, 1], [0.5, 2]]}]})");
    const auto clip = Resources::Load<AnimationClip>("Anim/FingerClick");
    ASSERT_NE(clip, nullptr);
    // The file gives neither name nor length: the name comes from the path and the length from the
    // time of the last key.
    EXPECT_EQ(clip->name(), "FingerClick");
    EXPECT_EQ(clip->length(), 0.5f);

    // The files hold no playable sound. Loading gives a reference with name, resource path and
    // file, so decoding plays no part here, and both extensions are found.
    content_.Write("sound/Button.ogg", "OggS");
    content_.Write("sound/Cut_Sound_1.wav", "RIFF");
    const auto button = Resources::Load<AudioClipReference>("sound/Button");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->name, "Button");
    EXPECT_EQ(button->path, "sound/Button");
    EXPECT_EQ(button->file, content_.Root() / "sound" / "Button.ogg");
    EXPECT_EQ(Resources::LoadAll<AudioClipReference>("sound").size(), 2u);
}

// ---------------------------------------------------------------- background loads

class BackgroundLoadTest : public ResourceAssetTest {
protected:
    // Declared in the derived fixture, so it is destroyed before the content folder and the log
    // capture of the base, and its pending loads end first.
    World world_;
};

TEST_F(BackgroundLoadTest, CompletesOnTheMainThreadInTheFrameLoopWithTheCachedAsset) {
    content_.Write("Meshes/tri.json", kTriangleMesh);
    const auto mainThread = std::this_thread::get_id();
    auto request = Resources::LoadAsync<Mesh>("Meshes/tri");
    std::thread::id completedOn;
    int completedInFrame = -1;
    request.operation().OnCompleted([&] {
        completedOn = std::this_thread::get_id();
        completedInFrame = Time::frameCount();
    });
    // Gives the worker time to finish reading. The request must still be open afterwards, because
    // no frame has run yet.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(request.isDone()) << "only the frame loop finishes a load";
    EXPECT_EQ(request.asset(), nullptr);

    ASSERT_TRUE(RunFramesUntil(world_, [&] { return request.isDone(); }));
    EXPECT_EQ(completedOn, mainThread);
    // RunFramesUntil stops right after the frame that completed the load, so the current frame is
    // still the one the callback noted.
    EXPECT_EQ(completedInFrame, Time::frameCount());
    EXPECT_EQ(request.progress(), 1.0f);
    ASSERT_NE(request.asset(), nullptr);
    EXPECT_EQ(request.asset()->vertexCount(), 3);
    EXPECT_EQ(Resources::Load<Mesh>("Meshes/tri"), request.asset());

    auto again = Resources::LoadAsync<Mesh>("Meshes/tri");
    // Completing at once would make the order of events depend on the cache. This way a caller has
    // time to attach its callback in either case, and one frame is enough.
    EXPECT_FALSE(again.isDone()) << "a cached asset still completes in the frame loop";
    world_.RunFrame();
    EXPECT_EQ(again.asset(), request.asset());
}

// A failed load must still complete, or a routine waiting for it would hang. The null asset is the
// sign of failure.
TEST_F(BackgroundLoadTest, MissingAndUnreadableResourcesCompleteWithNone) {
    content_.Write("Prefabs/broken.json", "{");
    auto missing = Resources::LoadAsync<Template>("Prefabs/Missing");
    auto broken = Resources::LoadAsync<Template>("Prefabs/broken");
    ASSERT_TRUE(RunFramesUntil(world_, [&] { return missing.isDone() && broken.isDone(); }));
    EXPECT_EQ(missing.asset(), nullptr);
    EXPECT_EQ(broken.asset(), nullptr);
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "Prefabs/broken"));
}

TEST_F(BackgroundLoadTest, TemplatesBuildOnTheMainThreadAndARoutineCanWaitForThem) {
    content_.Write("Prefabs/ticket.json", R"({"name": "ticket", "children": [{"name": "price"}]})");
    struct Waiter final : ComponentT<Waiter> {
        std::shared_ptr<const Template> loaded;
        // The request lives in the coroutine's frame and so survives the suspension. The asset is
        // read after the wait, since it is null until the operation is done.
        Routine Load() {
            auto request = Resources::LoadAsync<Template>("Prefabs/ticket");
            co_await WaitFor(request.operation());
            loaded = request.asset();
        }
    };
    auto& waiter = world_.CreateGameObject("waiter").AddComponent<Waiter>();
    waiter.StartCoroutine(waiter.Load());
    // Waits for the routine's result, not for the request, so the routine must have resumed as
    // well. Should the load fail, the result stays null and this gives up at the deadline.
    ASSERT_TRUE(RunFramesUntil(world_, [&] { return waiter.loaded != nullptr; }));
    EXPECT_EQ(waiter.loaded->name(), "ticket");
    EXPECT_EQ(waiter.loaded->Instantiate().transform().GetChild(0)->gameObject().name(), "price");
}

TEST_F(BackgroundLoadTest, APrefetchCachesEveryReadableAssetOfItsListAtOnce) {
    for (int i = 0; i < 30; ++i) content_.Write("Meshes/m" + std::to_string(i) + ".json", kTriangleMesh);
    content_.Write("Meshes/broken.json", "{");
    const auto cachedBefore = Resources::Load<Mesh>("Meshes/m0");
    // The missing and the broken path come first, to show that they don't stop the ones behind
    // them. "./m1" names the same asset as "m1" further down, so the list also holds a duplicate.
    std::vector<std::string> paths = {"Meshes/missing", "Meshes/broken", "Meshes/./m1"};
    for (int i = 0; i < 30; ++i) paths.push_back("Meshes/m" + std::to_string(i));
    AsyncOperation prefetch = Resources::Prefetch<Mesh>(world_, paths);
    ASSERT_TRUE(RunFramesUntil(world_, [&] { return prefetch.isDone(); }));

    // The files are gone: what loads now comes from the cache.
    for (int i = 0; i < 30; ++i) std::filesystem::remove(content_.Root() / ("Meshes/m" + std::to_string(i) + ".json"));
    EXPECT_EQ(Resources::Load<Mesh>("Meshes/m0"), cachedBefore) << "an asset cached before stays the one";
    for (int i = 1; i < 30; ++i) EXPECT_NE(Resources::Load<Mesh>("Meshes/m" + std::to_string(i)), nullptr) << i;
    EXPECT_EQ(Resources::Load<Mesh>("Meshes/missing"), nullptr);
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "Meshes/broken"));
}

TEST_F(BackgroundLoadTest, AFolderPrefetchOfTemplatesCachesThemWithTheMeshesMaterialsAndClipsTheyName) {
    content_.Write("Meshes/body.json", kTriangleMesh);
    content_.Write("Materials/red.json", R"({"shader": "Standard", "color": "FF0000"})");
    content_.Write("Animations/spin.json", R"({"name": "spin", "length": 1, "curves": []})");
    content_.Write("Gifts/a_bear.json",
                   R"({"name": "bear", "components": [{"type": "Animation", "clips": ["Animations/spin"]}],
        "children": [{"name": "body", "components": [{"type": "MeshRenderer", "mesh": "Meshes/body", "material": "Materials/red"}]}]})");
    content_.Write("Gifts/b_duck.json", R"({"name": "duck"})");
    AsyncOperation prefetch = Resources::PrefetchFolder<Template>(world_, "Gifts");
    ASSERT_TRUE(RunFramesUntil(world_, [&] { return prefetch.isDone(); }));

    // With the files deleted, a successful load below can come only from the cache. That covers
    // both templates and the mesh, material and clip that the first one names by path.
    for (const char* file :
         {"Meshes/body.json", "Materials/red.json", "Animations/spin.json", "Gifts/a_bear.json", "Gifts/b_duck.json"}) {
        std::filesystem::remove(content_.Root() / file);
    }
    EXPECT_NE(Resources::Load<Mesh>("Meshes/body"), nullptr);
    EXPECT_NE(Resources::Load<Material>("Materials/red"), nullptr);
    EXPECT_NE(Resources::Load<AnimationClip>("Animations/spin"), nullptr);
    const auto bear = Resources::Load<Template>("Gifts/a_bear");
    ASSERT_NE(bear, nullptr);
    const MeshRenderer* body = bear->root().transform().GetChild(0)->gameObject().GetComponent<MeshRenderer>();
    ASSERT_NE(body, nullptr);
    // The built template holds the cached mesh itself, not a second copy that was read while
    // building.
    EXPECT_EQ(body->mesh(), Resources::Load<Mesh>("Meshes/body"));
    EXPECT_NE(Resources::Load<Template>("Gifts/b_duck"), nullptr);
    EXPECT_FALSE(log_.Contains(LogLevel::Error, "")) << "nothing was missing";
}

// The pictures a template's UI images and sprite renderers show are decoded with the
// reads, in the background: the built template shows them, and whatever shows the same
// picture later shares it. A missing picture is reported once, by the image that wants it.
TEST_F(BackgroundLoadTest, APrefetchOfTemplatesDecodesThePicturesTheirImagesShow) {
    std::filesystem::create_directories(content_.Root() / "UI");
    // The two pictures differ in width, 4 and 3, so the width of a sprite tells which picture it
    // shows.
    ASSERT_TRUE(Image(4, 2, Color::white()).SavePng(content_.Root() / "UI/coin.png"));
    ASSERT_TRUE(Image(3, 3, Color::white()).SavePng(content_.Root() / "UI/glow.png"));
    content_.Write("Prefabs/hud.json", R"({"name": "hud", "components": [{"type": "RectTransform"}],
        "children": [
          {"name": "coin", "components": [{"type": "RectTransform"}, {"type": "Image", "sprite": "UI/coin"}]},
          {"name": "again", "components": [{"type": "RectTransform"}, {"type": "Image", "sprite": "UI/coin"}]},
          {"name": "lost", "components": [{"type": "RectTransform"}, {"type": "Image", "sprite": "UI/missing"}]},
          {"name": "glow", "components": [{"type": "SpriteRenderer", "sprite": "UI/glow"}]}]})");
    AsyncOperation prefetch = Resources::Prefetch<Template>(world_, {"Prefabs/hud"});
    ASSERT_TRUE(RunFramesUntil(world_, [&] { return prefetch.isDone(); }));

    const auto hud = Resources::Load<Template>("Prefabs/hud");
    ASSERT_NE(hud, nullptr);
    // Children are addressed by their order in the JSON: 0 and 1 show the coin, 2 the missing
    // picture, and 3 has a sprite renderer instead of an Image.
    const auto imageOf = [&](int child) {
        return hud->root().transform().GetChild(child)->gameObject().GetComponent<ui::Image>();
    };
    ASSERT_NE(imageOf(0), nullptr);
    ASSERT_NE(imageOf(0)->sprite(), nullptr);
    EXPECT_EQ(imageOf(0)->sprite()->width(), 4);
    EXPECT_EQ(imageOf(0)->sprite(), imageOf(1)->sprite()) << "one picture, shared";
    // A missing picture costs just this sprite: the template is built all the same, with a warning
    // instead of an error.
    EXPECT_EQ(imageOf(2)->sprite(), nullptr);
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "UI/missing"));
    const auto* glow = hud->root().transform().GetChild(3)->gameObject().GetComponent<SpriteRenderer>();
    ASSERT_NE(glow, nullptr);
    ASSERT_NE(glow->sprite(), nullptr);
    EXPECT_EQ(glow->sprite()->width(), 3);

    auto& later = world_.CreateGameObject("later").AddComponent<ui::Image>();
    later.SetSpritePath("UI/coin");
    EXPECT_EQ(later.sprite(), imageOf(0)->sprite()) << "shown later, the same picture";
}

TEST_F(BackgroundLoadTest, APrefetchOfTemplatesDecodesTheirPicturesSoTheirImagesShareThem) {
    Image dot(3, 2);
    std::filesystem::create_directories(content_.Root() / "UI");
    ASSERT_TRUE(dot.SavePng(content_.Root() / "UI" / "dot.png"));
    const char* panel = R"({"name": "panel", "components": [{"type": "RectTransform"}],
        "children": [{"name": "icon", "components": [{"type": "RectTransform"}, {"type": "Image", "sprite": "UI/dot"}]}]})";
    // Two separate templates name one picture, so the sharing checked here crosses template
    // borders, while the test above checks it within one.
    content_.Write("Panels/first.json", panel);
    content_.Write("Panels/second.json", panel);
    AsyncOperation prefetch = Resources::Prefetch<Template>(world_, {"Panels/first", "Panels/second"});
    ASSERT_TRUE(RunFramesUntil(world_, [&] { return prefetch.isDone(); }));

    // The returned pointer outlives the local handle and stays valid because the cache keeps the
    // template. Unloading resources between this call and the checks would leave it dangling.
    const auto iconOf = [](const char* path) -> const ui::Image* {
        const auto built = Resources::Load<Template>(path);
        if (built == nullptr || built->root().transform().childCount() == 0) return nullptr;
        return built->root().transform().GetChild(0)->gameObject().GetComponent<ui::Image>();
    };
    const ui::Image* first = iconOf("Panels/first");
    const ui::Image* second = iconOf("Panels/second");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first->sprite(), nullptr) << "the picture was decoded with the templates";
    EXPECT_EQ(first->sprite()->width(), 3);
    EXPECT_EQ(first->sprite(), second->sprite()) << "one picture for both";
    EXPECT_FALSE(log_.Contains(LogLevel::Warning, "")) << "nothing was missing";
}

TEST_F(BackgroundLoadTest, AWorldThatGoesAwayTakesItsPendingLoadsWithIt) {
    for (int i = 0; i < 20; ++i) content_.Write("Meshes/m" + std::to_string(i) + ".json", kTriangleMesh);
    // Declared outside the block, so the requests outlive their world. Asking them afterwards must
    // not touch the destroyed loader, and since no frame ran, none may claim to be done.
    std::vector<ResourceRequest<Mesh>> requests;
    {
        World shortLived;
        for (int i = 0; i < 20; ++i)
            requests.push_back(Resources::LoadAsync<Mesh>(shortLived, "Meshes/m" + std::to_string(i)));
    }
    for (const auto& request : requests) EXPECT_FALSE(request.isDone());
    // A new world (even at the same address) has a loader of its own that works.
    World next;
    // The world is passed explicitly because the fixture's own world is alive too. The load
    // belongs to this one, so it is this one whose frames have to run.
    auto request = Resources::LoadAsync<Mesh>(next, "Meshes/m0");
    ASSERT_TRUE(RunFramesUntil(next, [&] { return request.isDone(); }));
    EXPECT_NE(request.asset(), nullptr);
}

}  // namespace
}  // namespace engine

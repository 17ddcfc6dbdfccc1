#include "engine/SceneManager.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <chrono>
#include <memory>

#include "StagedScene.h"
#include "WorldAttachment.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/JsonText.h"
#include "engine/JsonValue.h"
#include "engine/Log.h"
#include "engine/ResourceLoader.h"
#include "engine/Resources.h"
#include "engine/TextFile.h"
#include "engine/World.h"

namespace engine {
namespace {

constexpr const char* kBuildSettings = "Scenes/BuildSettings";
constexpr float kLoadedProgress = 0.9f;  // what a load shows while its activation waits
constexpr float kReadProgress = 0.45f;
// Building a waiting scene's trees takes the main thread at most about this long a frame.
constexpr auto kStagingBudget = std::chrono::milliseconds(2);

// The scene a world shows; it lives and dies with its world.
struct ActiveScene {
    explicit ActiveScene(World&) {}
    void OnBeginFrame() {}
    Scene scene;
};

World& CurrentWorld() {
    World* world = World::Current();
    assert(world != nullptr && "scenes load into the current world: create an engine::World first");
    return *world;
}

std::string ScenePath(const std::string& name) { return "Scenes/" + name; }

std::optional<Scene> ResolveByIndex(int buildIndex) {
    const auto names = SceneManager::BuildSceneNames();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(names.size())) {
        Log::Error("scene " + std::to_string(buildIndex) + " is not in " + kBuildSettings + " (" +
                   std::to_string(names.size()) + " scenes)");
        return std::nullopt;
    }
    return Scene{buildIndex, names[static_cast<std::size_t>(buildIndex)]};
}

std::optional<Scene> ResolveByName(std::string_view name) {
    const auto names = SceneManager::BuildSceneNames();
    const auto found = std::find(names.begin(), names.end(), name);
    if (found == names.end()) {
        Log::Error("scene \"" + std::string(name) + "\" is not in " + kBuildSettings);
        return std::nullopt;
    }
    return Scene{static_cast<int>(found - names.begin()), std::string(name)};
}

std::optional<std::filesystem::path> SceneFile(const Scene& scene) {
    auto file = Resources::FindFile(ScenePath(scene.name), {".json"});
    if (!file) Log::Error("scene \"" + scene.name + "\" has no file " + ScenePath(scene.name) + ".json");
    return file;
}

// Any thread: the scene's list of root objects; none (logged) when the file is unreadable.
std::optional<Json> ReadSceneFile(const std::filesystem::path& file, const Scene& scene,
                                  std::atomic<float>* progress = nullptr) {
    const TextFile text = TextFile::Read(file);
    if (!text.ok()) {
        Log::Error(ScenePath(scene.name) + ": the file " + file.string() + " " + text.problem());
        return std::nullopt;
    }
    if (progress != nullptr) *progress = kReadProgress;
    std::string problem;
    std::optional<Json> roots = ParseJson(text.text(), &problem);
    if (!roots || !roots->is_array()) {
        Log::Error(ScenePath(scene.name) + ": a scene file is a JSON list of root objects" +
                   (problem.empty() ? "" : " (" + problem + ")"));
        return std::nullopt;
    }
    if (progress != nullptr) *progress = kLoadedProgress;
    return roots;
}

void Activate(World& world, ActiveScene& active, StagedScene& staged) {
    Input::ForgetPointer();
    world.DestroySceneObjects();
    world.SetLoadingSceneIndex(staged.scene().buildIndex);
    // Every object exists and every root is active before the first Awake, so an
    // Awake finds any object of the scene by name.
    world.SetActiveTogether(staged.MoveInto(world), true);
    active.scene = staged.scene();
}

// While its activation waits, a scene read in the background is built a few
// trees a frame, and in the frame after the last one the world's physics is
// made when the scene has colliders: the activation's frame then only wakes it.
void PrepareAhead(World& world, StagedScene& staged) {
    if (!staged.built()) {
        (void)staged.BuildUntil(std::chrono::steady_clock::now() + kStagingBudget);
    } else if (staged.hasColliders()) {
        (void)world.physics();  // made once; later calls find it
    }
}

bool Load(const std::optional<Scene>& scene) {
    if (!scene) return false;
    const auto file = SceneFile(*scene);
    if (!file) return false;
    auto roots = ReadSceneFile(*file, *scene);
    if (!roots) return false;
    World& world = CurrentWorld();
    ActiveScene& active = AttachedTo<ActiveScene>(world);
    if (!world.insideFrame()) {
        StagedScene staged(*scene, std::move(*roots), ScenePath(scene->name));
        Activate(world, active, staged);
        return true;
    }
    auto staged = std::make_shared<StagedScene>(*scene, std::move(*roots), ScenePath(scene->name));
    ResourceLoader::For(world).Submit({}, [&world, &active, staged](float, bool) {
        Activate(world, active, *staged);
        return true;
    });
    return true;
}

std::optional<AsyncOperation> LoadAsync(const std::optional<Scene>& scene) {
    if (!scene) return std::nullopt;
    const auto file = SceneFile(*scene);
    if (!file) return std::nullopt;
    World& world = CurrentWorld();
    ActiveScene& active = AttachedTo<ActiveScene>(world);  // made now, not from inside a frame hook
    AsyncOperation operation;
    auto roots = std::make_shared<std::optional<Json>>();
    std::shared_ptr<StagedScene> staged;
    ResourceLoader::For(world).Submit(
        [roots, file = *file, scene = *scene](std::atomic<float>& progress) {
            *roots = ReadSceneFile(file, scene, &progress);
        },
        [&world, &active, operation, roots, staged, scene = *scene](float progress, bool workDone) mutable {
            operation.SetProgress(std::min(progress, kLoadedProgress));
            if (!workDone) return false;
            if (!*roots) {
                operation.Complete();  // logged by the reader; the active scene stays
                return true;
            }
            if (!staged) staged = std::make_shared<StagedScene>(scene, std::move(**roots), ScenePath(scene.name));
            operation.SetProgress(kLoadedProgress);
            if (!operation.allowSceneActivation()) {
                PrepareAhead(world, *staged);
                return false;
            }
            Activate(world, active, *staged);
            operation.Complete();
            return true;
        });
    return operation;
}

}  // namespace

std::vector<std::string> SceneManager::BuildSceneNames() {
    const auto text = Resources::LoadText(kBuildSettings);
    if (!text) {
        Log::Error(std::string(kBuildSettings) + ".json is missing");
        return {};
    }
    const std::optional<Json> json = ParseJson(*text);
    auto names = json ? ReadJson<std::vector<std::string>>(*json) : std::nullopt;
    if (!names) {
        Log::Error(std::string(kBuildSettings) + ".json is not a JSON list of scene names");
        return {};
    }
    return std::move(*names);
}

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(BuildSceneNames().size()); }

bool SceneManager::LoadScene(int buildIndex) { return Load(ResolveByIndex(buildIndex)); }

bool SceneManager::LoadScene(std::string_view name) { return Load(ResolveByName(name)); }

std::optional<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    return LoadAsync(ResolveByIndex(buildIndex));
}

std::optional<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    return LoadAsync(ResolveByName(name));
}

Scene SceneManager::GetActiveScene() { return AttachedTo<ActiveScene>(CurrentWorld()).scene; }

}  // namespace engine

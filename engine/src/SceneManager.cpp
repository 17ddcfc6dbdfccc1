/*
 * Loads scenes listed in the build settings into the current world, at once or in the background.
 * Each request is first resolved to a Scene by index or name, then its file is found and parsed,
 * and Activate finally swaps the world's objects. Old objects are destroyed only after the new
 * file has parsed, so a failed load leaves the running scene in place. The active scene is
 * attached to the world, and changes to the world never run on the reading thread.
 */
#include "engine/SceneManager.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <fstream>
#include <memory>
#include <sstream>

#include "ObjectTreeBuilder.h"
#include "WorldAttachment.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/JsonValue.h"
#include "engine/Log.h"
#include "engine/ResourceLoader.h"
#include "engine/Resources.h"
#include "engine/World.h"

namespace engine {
namespace {

constexpr const char* kBuildSettings = "Scenes/BuildSettings";
constexpr float kLoadedProgress = 0.9f;  // what a load shows while its activation waits
constexpr float kReadProgress = 0.45f;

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

// Valid indices run from 0 to the count less one: with 3 scenes, 0 to 2. An unreadable list counts
// as empty, so every index fails.
std::optional<Scene> ResolveByIndex(int buildIndex) {
    const auto names = SceneManager::BuildSceneNames();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(names.size())) {
        Log::Error("scene " + std::to_string(buildIndex) + " is not in " + kBuildSettings + " (" +
                   std::to_string(names.size()) + " scenes)");
        return std::nullopt;
    }
    return Scene{buildIndex, names[static_cast<std::size_t>(buildIndex)]};
}

// The position in the list becomes the build index; a name listed twice resolves to its first
// place.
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
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error(ScenePath(scene.name) + ": the file " + file.string() + " cannot be read");
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // Progress moves in steps: 0.45 once the text is read and 0.9 once it is parsed. After a
    // failure it stays at the last step reached.
    if (progress != nullptr) *progress = kReadProgress;
    // The last argument turns exceptions off, so broken JSON comes back as a discarded value and
    // is tested below.
    Json roots = Json::parse(text.str(), nullptr, false);
    if (roots.is_discarded() || !roots.is_array()) {
        Log::Error(ScenePath(scene.name) + ": a scene file is a JSON list of root objects");
        return std::nullopt;
    }
    if (progress != nullptr) *progress = kLoadedProgress;
    return roots;
}

// Replaces the world's scene objects with those described by `roots`. The old ones go first and
// the loading index is set before building, so the new objects are made under their own scene's
// index. Roots are built without being woken; those that failed to build or are marked inactive
// are left out of the waking list.
void Activate(World& world, ActiveScene& active, const Scene& scene, const Json& roots) {
    world.DestroySceneObjects();
    world.SetLoadingSceneIndex(scene.buildIndex);
    ObjectTreeBuilder builder(world, ComponentRegistry::Instance(), ScenePath(scene.name));
    std::vector<ObjectTreeBuilder::Built> built;
    built.reserve(roots.size());
    for (const Json& root : roots) built.push_back(builder.Build(root, nullptr, "GameObject"));
    // Every object exists and every root is active before the first Awake, so an
    // Awake finds any object of the scene by name.
    std::vector<GameObject*> waking;
    for (const auto& each : built) {
        if (each.root != nullptr && each.rootActive) waking.push_back(each.root);
    }
    world.SetActiveTogether(waking, true);
    active.scene = scene;
}

// Reads the file right away in either case, so false reports any failure to resolve, find or
// parse. True inside a frame means only that the switch is queued; until it runs, GetActiveScene
// still names the old scene.
bool Load(const std::optional<Scene>& scene) {
    if (!scene) return false;
    const auto file = SceneFile(*scene);
    if (!file) return false;
    auto roots = ReadSceneFile(*file, *scene);
    if (!roots) return false;
    World& world = CurrentWorld();
    ActiveScene& active = AttachedTo<ActiveScene>(world);
    // Inside a frame the caller may itself belong to the objects about to be destroyed, so the
    // switch is handed to the loader with no background work.
    if (!world.insideFrame()) {
        Activate(world, active, *scene, *roots);
        return true;
    }
    ResourceLoader::For(world).Submit({}, [&world, &active, scene = *scene, roots = std::move(*roots)](float, bool) {
        Activate(world, active, scene, roots);
        return true;
    });
    return true;
}

// Submits two steps: the first reads and parses in the background, the second is called with its
// progress and activates the scene. The second returns false to be called again and true when it
// is finished. An empty result means the scene could not be resolved or has no file; unreadable
// content shows up only later, as an operation that completes without a switch.
std::optional<AsyncOperation> LoadAsync(const std::optional<Scene>& scene) {
    if (!scene) return std::nullopt;
    const auto file = SceneFile(*scene);
    if (!file) return std::nullopt;
    World& world = CurrentWorld();
    ActiveScene& active = AttachedTo<ActiveScene>(world);  // made now, not from inside a frame hook
    AsyncOperation operation;
    // Shared by both steps: the reader fills it, and the second step looks at it only after
    // workDone is true.
    auto roots = std::make_shared<std::optional<Json>>();
    ResourceLoader::For(world).Submit(
        [roots, file = *file, scene = *scene](std::atomic<float>& progress) {
            *roots = ReadSceneFile(file, scene, &progress);
        },
        [&world, &active, operation, roots, scene = *scene](float progress, bool workDone) mutable {
            operation.SetProgress(std::min(progress, kLoadedProgress));
            if (!workDone) return false;
            if (!*roots) {
                operation.Complete();  // logged by the reader; the active scene stays
                return true;
            }
            operation.SetProgress(kLoadedProgress);
            // The parsed scene waits at 0.9, asked again on each call, until activation is
            // allowed.
            if (!operation.allowSceneActivation()) return false;
            Activate(world, active, scene, **roots);
            operation.Complete();
            return true;
        });
    return operation;
}

}  // namespace

// Reads the file anew on each call, so changes to it are seen. A missing or malformed list is
// logged and returned as empty, which sceneCountInBuildSettings reports as 0.
std::vector<std::string> SceneManager::BuildSceneNames() {
    const auto text = Resources::LoadText(kBuildSettings);
    if (!text) {
        Log::Error(std::string(kBuildSettings) + ".json is missing");
        return {};
    }
    const Json json = Json::parse(*text, nullptr, false);
    auto names = json.is_discarded() ? std::nullopt : ReadJson<std::vector<std::string>>(json);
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

// Until a first scene has been activated in this world, the result is a default Scene.
Scene SceneManager::GetActiveScene() { return AttachedTo<ActiveScene>(CurrentWorld()).scene; }

}  // namespace engine

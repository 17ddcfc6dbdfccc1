/*
 * Finds, reads and caches content assets by a path relative to a root folder, given without its
 * extension. Each kind of asset is made in two steps: Parse may run on the worker, while Finish
 * runs on the main thread, as does all use of the caches, which have no lock. Load does both steps
 * at once; LoadAsync and the prefetches give Parse to a ResourceLoader and finish in a poll once
 * that work is done. A template prefetch also reads the meshes, materials, clips and pictures the
 * templates name, and stores those before the templates.
 */
#include "engine/Resources.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <chrono>
#include <map>
#include <span>
#include <system_error>

#include "PictureAsset.h"
#include "engine/AnimationClip.h"
#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/ResourceLoader.h"
#include "engine/Template.h"
#include "engine/TextFile.h"
#include "engine/World.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Judges the path by its text alone, without touching the disk. Any \"..\" part is refused, even
// in \"UI/../Icons\", which would end up under the root again. The root name test covers Windows
// paths such as \"C:x\", which name a drive without being absolute.
bool IsInsideRoot(const fs::path& relative) {
    if (relative.empty() || relative.is_absolute() || relative.has_root_name()) return false;
    for (const auto& part : relative) {
        if (part == "..") return false;
    }
    return true;
}

// Whether the path has no empty, "." or ".." part (nothing to normalise).
bool IsPlainPath(std::string_view path) {
    if (path.empty()) return false;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = path.find('/', start);
        const std::string_view part = path.substr(start, slash == std::string_view::npos ? slash : slash - start);
        // A doubled or trailing slash shows up as an empty part: in \"UI/\" the second part starts
        // at the end of the text and is empty. A backslash also makes the path not plain, since on
        // Windows it separates parts and has to be normalised.
        if (part.empty() || part == "." || part == ".." || part.find('\\') != std::string_view::npos) return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

// "Prefabs/./UI/x" and "Prefabs/UI/x" are one asset.
std::string CacheKey(std::string_view resourcePath) {
    // Most lookups can end here without the cost of building a filesystem path, because
    // normalising a plain path would give the same text back.
    if (IsPlainPath(resourcePath)) return std::string(resourcePath);
    return fs::path(std::string(resourcePath)).lexically_normal().generic_string();
}

std::string LastPathPart(std::string_view path) {
    const auto slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Any thread: the file's text; none (logged) when it cannot be read.
std::optional<std::string> ReadFile(const fs::path& file, std::string_view resourcePath) {
    TextFile read = TextFile::Read(file);
    if (!read.ok()) Log::Error(std::string(resourcePath) + ": the file " + file.string() + " " + read.problem());
    return std::move(read).TakeText();
}

// Any thread: the file as a JSON document, logged when it is not one.
std::optional<Json> ReadJsonFile(const fs::path& file, std::string_view resourcePath) {
    const auto text = ReadFile(file, resourcePath);
    if (!text) return std::nullopt;
    std::string problem;
    std::optional<Json> json = ParseJson(*text, &problem);
    if (!json) Log::Error(std::string(resourcePath) + ": " + file.string() + " is " + problem);
    return json;
}

// What each kind of asset is made of. Parse may run on the worker thread (it only
// reads and parses); Finish runs on the main thread and makes the shared asset.
template <typename T>
struct AssetKind;

// A JSON document is complete once parsed, so Finish only moves it into shared ownership.
template <>
struct AssetKind<Json> {
    static constexpr std::array<std::string_view, 1> extensions{".json"};
    using Parsed = Json;
    static std::optional<Json> Parse(const fs::path& file, std::string_view path) { return ReadJsonFile(file, path); }
    static std::shared_ptr<const Json> Finish(Json&& json, std::string_view) {
        return std::make_shared<const Json>(std::move(json));
    }
    static std::shared_ptr<const Json> Builtin(std::string_view) { return nullptr; }
};

// Parsed stays raw JSON here because the worker may not build the tree. It also lets a prefetch
// look through the document for the assets it names before Finish uses it up.
template <>
struct AssetKind<Template> {
    static constexpr std::array<std::string_view, 1> extensions{".json"};
    using Parsed = Json;
    static std::optional<Json> Parse(const fs::path& file, std::string_view path) { return ReadJsonFile(file, path); }
    // The tree is built in the asset world, which belongs to the main thread.
    static std::shared_ptr<const Template> Finish(Json&& json, std::string_view path) {
        return Template::FromJson(json, std::string(path));
    }
    static std::shared_ptr<const Template> Builtin(std::string_view) { return nullptr; }
};

template <>
struct AssetKind<Mesh> {
    static constexpr std::array<std::string_view, 1> extensions{".json"};
    using Parsed = Mesh;
    static std::optional<Mesh> Parse(const fs::path& file, std::string_view path) {
        const auto json = ReadJsonFile(file, path);
        if (!json) return std::nullopt;
        auto mesh = Mesh::FromJson(*json, path);
        // A mesh whose file gives no name takes the last part of its path, so \"Props/Crate\" is
        // named \"Crate\". This has to happen before Finish, which makes the mesh const.
        if (mesh && mesh->name().empty()) mesh->SetName(LastPathPart(path));
        return mesh;
    }
    static std::shared_ptr<const Mesh> Finish(Mesh&& mesh, std::string_view) {
        return std::make_shared<const Mesh>(std::move(mesh));
    }
    // Built-in meshes answer for their name when no file of that path exists.
    static std::shared_ptr<const Mesh> Builtin(std::string_view path) {
        return path == "Cube" ? Mesh::Cube() : nullptr;
    }
};

template <>
struct AssetKind<Material> {
    static constexpr std::array<std::string_view, 1> extensions{".json"};
    using Parsed = Material;
    static std::optional<Material> Parse(const fs::path& file, std::string_view path) {
        const auto json = ReadJsonFile(file, path);
        if (!json) return std::nullopt;
        auto material = Material::FromJson(*json, path);
        if (material && material->name().empty()) material->SetName(LastPathPart(path));
        return material;
    }
    static std::shared_ptr<const Material> Finish(Material&& material, std::string_view) {
        return std::make_shared<const Material>(std::move(material));
    }
    static std::shared_ptr<const Material> Builtin(std::string_view) { return nullptr; }
};

template <>
struct AssetKind<AnimationClip> {
    static constexpr std::array<std::string_view, 1> extensions{".json"};
    using Parsed = AnimationClip;
    static std::optional<AnimationClip> Parse(const fs::path& file, std::string_view path) {
        const auto json = ReadJsonFile(file, path);
        if (!json) return std::nullopt;
        auto clip = AnimationClip::FromJson(*json, path);
        if (clip && clip->name().empty()) clip->SetName(LastPathPart(path));
        return clip;
    }
    static std::shared_ptr<const AnimationClip> Finish(AnimationClip&& clip, std::string_view) {
        return std::make_shared<const AnimationClip>(std::move(clip));
    }
    static std::shared_ptr<const AnimationClip> Builtin(std::string_view) { return nullptr; }
};

template <>
struct AssetKind<AudioClipReference> {
    // The order is a preference, as FindUnder returns the first match: with both beat.wav and
    // beat.ogg in a folder, \"beat\" means beat.wav.
    static constexpr std::array<std::string_view, 3> extensions{".wav", ".ogg", ".mp3"};
    using Parsed = AudioClipReference;
    static std::optional<AudioClipReference> Parse(const fs::path& file, std::string_view path) {
        // The sound itself is not opened here; the asset is only a name, the resource path and the
        // file where the sound can be found.
        return AudioClipReference{LastPathPart(path), std::string(path), file};
    }
    static std::shared_ptr<const AudioClipReference> Finish(AudioClipReference&& clip, std::string_view) {
        return std::make_shared<const AudioClipReference>(std::move(clip));
    }
    static std::shared_ptr<const AudioClipReference> Builtin(std::string_view) { return nullptr; }
};

// One map for each asset type, made at first use. Since the type picks the map, the same key can
// hold a Json and a Template side by side.
template <typename T>
std::map<std::string, std::shared_ptr<const T>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const T>, std::less<>> cache;
    return cache;
}

// Drops only the references held by the caches; an asset someone still holds lives on. A new asset
// kind needs a line here, or its assets would outlast a change of root.
void ClearCaches() {
    Cache<Json>().clear();
    Cache<Template>().clear();
    Cache<Mesh>().clear();
    Cache<Material>().clear();
    Cache<AnimationClip>().clear();
    Cache<AudioClipReference>().clear();
}

// Null means not cached and nothing else, because Store does not put null assets in the map.
template <typename T>
std::shared_ptr<const T> Cached(const std::string& key) {
    const auto& cache = Cache<T>();
    const auto found = cache.find(key);
    return found != cache.end() ? found->second : nullptr;
}

template <typename T>
std::shared_ptr<const T> Store(const std::string& key, typename AssetKind<T>::Parsed&& parsed) {
    // A background load of the same path may have finished first: keep one shared asset.
    if (auto earlier = Cached<T>(key)) return earlier;
    auto asset = AssetKind<T>::Finish(std::move(parsed), key);
    // A failed Finish is not remembered, so a later load of the same path tries the file again.
    if (asset) Cache<T>().emplace(key, asset);
    return asset;
}

// Any thread, given the root.
std::optional<fs::path> FindUnder(const fs::path& root, std::string_view resourcePath,
                                  std::span<const std::string_view> extensions) {
    const fs::path relative{std::string(resourcePath)};
    if (!IsInsideRoot(relative)) return std::nullopt;
    for (std::string_view extension : extensions) {
        fs::path file = root / relative;
        // Appended rather than set with replace_extension, which would cut a name at its last dot:
        // \"Icon.v2\" has to become \"Icon.v2.json\", not \"Icon.json\".
        file += extension;
        std::error_code error;
        // The overload with an error code reports a missing file through the status instead of
        // throwing, and the loop goes on to the next extension.
        const fs::file_status status = fs::status(file, error);
        if (fs::is_regular_file(status)) return file;
        // A folder is no asset; anything else that is not a regular file (a named pipe, a device) is
        // refused here, before a reader of its own (a picture or sound decoder) opens it.
        if (fs::exists(status) && !fs::is_directory(status)) {
            Log::Error(std::string(resourcePath) + ": the file " + file.string() + " " +
                       TextFile::KindProblem(file).value_or("is not a regular file"));
        }
    }
    return std::nullopt;
}

std::optional<fs::path> FindWithExtensions(std::string_view resourcePath,
                                           std::span<const std::string_view> extensions) {
    return FindUnder(Resources::Root(), resourcePath, extensions);
}

template <typename T>
std::optional<fs::path> FindAssetFile(std::string_view resourcePath) {
    return FindWithExtensions(resourcePath, AssetKind<T>::extensions);
}

// Any thread: the asset names (file stems) of that kind directly in a folder under the root, sorted.
template <typename T>
std::vector<std::string> AssetNamesIn(const fs::path& root, std::string_view folder) {
    const fs::path relative{std::string(folder)};
    // An empty folder means the root itself, although IsInsideRoot refuses an empty path.
    if (!folder.empty() && !IsInsideRoot(relative)) return {};
    std::vector<std::string> names;
    std::error_code error;
    // Subfolders are not entered. A folder that is missing or cannot be opened sets the error and
    // gives an empty list.
    for (fs::directory_iterator it(root / relative, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        const auto extension = it->path().extension().string();
        const auto& known = AssetKind<T>::extensions;
        // The comparison is exact, so a file ending in \".JSON\" is not listed.
        if (std::find(known.begin(), known.end(), extension) == known.end()) continue;
        names.push_back(it->path().stem().string());
    }
    std::sort(names.begin(), names.end());
    // Files that differ only in extension share a stem: beat.wav and beat.ogg would list \"beat\"
    // twice. The sort above puts such repeats next to each other, as unique needs.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

// With an empty folder no slash is added: \"/name\" would be an absolute path on POSIX systems,
// and IsInsideRoot would refuse it.
std::string PathInFolder(std::string_view folder, const std::string& name) {
    return folder.empty() ? name : std::string(folder) + "/" + name;
}

// Assets of one kind read on the worker and cached on the main thread.
template <typename T>
struct ParsedBatch {
    std::vector<std::string> keys;
    // Runs parallel to keys: parsed[i] belongs to keys[i] and stays empty when the file was not
    // found or did not parse.
    std::vector<std::optional<typename AssetKind<T>::Parsed>> parsed;
    std::size_t stored = 0;  // main thread: keys[0, stored) are in the cache

    void Add(std::string key) { keys.push_back(std::move(key)); }
    // Has to come before Read, because sorting afterwards would part the keys from their parsed
    // results.
    void RemoveRepeats() {
        std::sort(keys.begin(), keys.end());
        keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    }
    // Worker.
    void Read(const fs::path& root) {
        parsed.resize(keys.size());
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (const auto file = FindUnder(root, keys[i], AssetKind<T>::extensions)) {
                parsed[i] = AssetKind<T>::Parse(*file, keys[i]);
            }
        }
    }
    // Main thread: caches the next ones until `budget` has passed (at least one); whether all are cached.
    bool StoreUntil(std::chrono::steady_clock::time_point budget) {
        while (stored < keys.size()) {
            // An asset that could not be read is passed over but still counted, so a bad file
            // cannot keep the prefetch from completing.
            if (parsed[stored]) (void)Store<T>(keys[stored], std::move(*parsed[stored]));
            // Frees the parsed data right away, as the batch itself lives on until its last asset
            // is stored.
            parsed[stored].reset();
            ++stored;
            if (std::chrono::steady_clock::now() >= budget) break;
        }
        return stored == keys.size();
    }
};

// Pictures decoded on the worker and shared on the main thread, held until the
// templates that show them are built.
struct PictureBatch {
    std::vector<std::string> paths;
    std::vector<DecodedPicture> decoded;
    std::size_t shared = 0;  // main thread: decoded[0, shared) are among the shared pictures

    void Add(std::string path) { paths.push_back(std::move(path)); }
    // Worker.
    void Read(const fs::path& root) {
        std::sort(paths.begin(), paths.end());
        paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
        for (const std::string& path : paths) {
            // A picture that fails to decode is left out, so decoded can be shorter than paths and
            // its indices do not match them. That is why shared counts along decoded.
            if (auto picture = DecodePictureAsset(root, path)) decoded.push_back(std::move(*picture));
        }
    }
    // Main thread: sharing is cheap, but it keeps to the budget as every store does.
    bool StoreUntil(std::chrono::steady_clock::time_point budget) {
        while (shared < decoded.size()) {
            SharePictureAsset(decoded[shared++]);
            if (std::chrono::steady_clock::now() >= budget) break;
        }
        return shared == decoded.size();
    }
};

// The meshes, materials, animation clips and pictures that the engine's components
// in a template tree name: reading (and decoding) them with the templates keeps
// their building on the main thread cheap.
struct TemplateDependencies {
    ParsedBatch<Mesh> meshes;
    ParsedBatch<Material> materials;
    ParsedBatch<AnimationClip> clips;
    PictureBatch pictures;

    // Walks the tree depth first, taking the components of a node before its children. Parts of an
    // unexpected shape are skipped without a message, since this is only a search for things to
    // read early.
    void Collect(const Json& node) {
        if (!node.is_object()) return;
        if (const auto components = node.find("components"); components != node.end() && components->is_array()) {
            for (const Json& component : *components) CollectFromComponent(component);
        }
        if (const auto children = node.find("children"); children != node.end() && children->is_array()) {
            for (const Json& child : *children) Collect(child);
        }
    }
    void Read(const fs::path& root) {
        // The same mesh or material is often named by many nodes, so repeats are removed before
        // each Read to parse every file once.
        meshes.RemoveRepeats();
        meshes.Read(root);
        materials.RemoveRepeats();
        materials.Read(root);
        clips.RemoveRepeats();
        clips.Read(root);
        pictures.Read(root);
    }
    bool StoreUntil(std::chrono::steady_clock::time_point budget) {
        // The && keeps the order: materials wait until all meshes are stored, and so on. A batch
        // that is finished or empty returns true, and the next one then stores at least one item
        // even if the budget is already spent, so a call can run over by a few items.
        return meshes.StoreUntil(budget) && materials.StoreUntil(budget) && clips.StoreUntil(budget) &&
               pictures.StoreUntil(budget);
    }

private:
    void CollectFromComponent(const Json& component) {
        if (!component.is_object()) return;
        const std::string type = component.value("type", std::string());
        // Gives an empty string for a field that is missing or not a string, which the callers
        // below take as nothing to read.
        const auto text = [&component](const char* key) -> std::string {
            const auto found = component.find(key);
            return found != component.end() && found->is_string() ? found->get<std::string>() : std::string();
        };
        if (type == "Image" || type == "SpriteRenderer") {
            if (std::string sprite = text("sprite"); !sprite.empty()) pictures.Add(sprite);
        } else if (type == "MeshRenderer") {
            // \"Cube\" is left out because Mesh has it built in and it normally needs no file. The
            // other names go through CacheKey so that different spellings of one path are read
            // once and found again by Load.
            if (std::string mesh = text("mesh"); !mesh.empty() && mesh != "Cube") meshes.Add(CacheKey(mesh));
            if (std::string material = text("material"); !material.empty()) materials.Add(CacheKey(material));
        } else if (type == "Animation") {
            const auto list = component.find("clips");
            if (list == component.end() || !list->is_array()) return;
            for (const Json& clip : *list) {
                if (clip.is_string()) clips.Add(CacheKey(clip.get<std::string>()));
            }
        }
    }
};

// What a prefetch reads: the assets, and for templates what they name.
template <typename T>
struct PrefetchBatch {
    // Filled by Prefetch before the batch is submitted, or by Read on the worker when folder is
    // set.
    ParsedBatch<T> assets;
    std::optional<std::string> folder;  // read on the worker: every asset of the kind in it
    TemplateDependencies dependencies;

    void Read(const fs::path& root) {
        if (folder) {
            // The names come sorted and without repeats, so RemoveRepeats is not needed for a
            // folder.
            for (const std::string& name : AssetNamesIn<T>(root, *folder)) assets.Add(PathInFolder(*folder, name));
        }
        assets.Read(root);
        // Only a template's parsed form is searched for further assets. This has to run here,
        // before StoreUntil on the main thread moves the parsed trees away.
        if constexpr (std::is_same_v<T, Template>) {
            for (const auto& tree : assets.parsed) {
                if (tree) dependencies.Collect(*tree);
            }
            dependencies.Read(root);
        }
    }
    bool StoreUntil(std::chrono::steady_clock::time_point budget) {
        // Dependencies go first, so that they are in place when Store builds the templates.
        return dependencies.StoreUntil(budget) && assets.StoreUntil(budget);
    }
};

// Building what a prefetch read takes the main thread at most about this long a frame.
constexpr auto kPrefetchStoreBudget = std::chrono::milliseconds(3);

template <typename T>
AsyncOperation SubmitPrefetch(World& world, std::shared_ptr<PrefetchBatch<T>> batch) {
    AsyncOperation operation;
    ResourceLoader::Work work;
    // With nothing to read, work stays empty. The loader then treats the job as done, and the
    // operation completes at a later poll without the worker.
    if (batch->folder || !batch->assets.keys.empty()) {
        // The worker finds the files under the root as it is now, not as it may be changed meanwhile.
        work = [batch, root = Resources::Root()](std::atomic<float>& progress) {
            batch->Read(root);
            progress = 1.0f;
        };
    }
    ResourceLoader& loader = ResourceLoader::For(world);
    // The batch is shared by both functions but not used by both at once: the worker fills it, and
    // the poll leaves it alone until workDone is true. The loader may be captured by reference
    // because it owns the job that holds this poll.
    loader.Submit(std::move(work), [&loader, batch, operation](float, bool workDone) mutable {
        if (!workDone) return false;
        // Returning false keeps the job, so storing continues from the same place in the next
        // frame.
        if (!batch->StoreUntil(loader.Deadline(kPrefetchStoreBudget))) return false;
        operation.Complete();
        return true;
    });
    return operation;
}

World& CurrentWorld() {
    World* world = World::Current();
    assert(world != nullptr && "a background load needs a world whose frames finish it");
    return *world;
}

}  // namespace

// Cache keys do not contain the root, so assets of the former root would otherwise be returned for
// the same paths under the new one.
void Resources::SetRoot(std::filesystem::path root) {
    RootStorage() = std::move(root);
    ClearCaches();
}

std::filesystem::path& Resources::RootStorage() {
    // Until SetRoot is called this is a relative path, which the system resolves against the
    // working directory.
    static std::filesystem::path root = "content";
    return root;
}

const std::filesystem::path& Resources::Root() { return RootStorage(); }

void Resources::UnloadAll() { ClearCaches(); }

std::optional<std::filesystem::path> Resources::FindFile(std::string_view resourcePath,
                                                         std::initializer_list<std::string_view> extensions) {
    return FindWithExtensions(resourcePath, std::span<const std::string_view>(extensions.begin(), extensions.size()));
}

std::optional<std::filesystem::path> Resources::FindFileUnder(const std::filesystem::path& root,
                                                              std::string_view resourcePath,
                                                              std::initializer_list<std::string_view> extensions) {
    return FindUnder(root, resourcePath, std::span<const std::string_view>(extensions.begin(), extensions.size()));
}

std::optional<std::filesystem::path> Resources::FindTextAsset(std::string_view resourcePath) {
    // The order matters: when both files exist, the .json one is taken.
    return FindFile(resourcePath, {".json", ".txt"});
}

std::optional<std::string> Resources::LoadText(std::string_view resourcePath) {
    const auto file = FindTextAsset(resourcePath);
    if (!file) return std::nullopt;
    return ReadFile(*file, resourcePath);
}

// Looks for a content folder that has a Configs folder in it, beside the program and then in up to
// three folders above. For /a/b/c/d/app it tries /a/b/c/d, /a/b/c, /a/b and /a. If the path cannot
// be resolved, the folder is empty and the result is none.
std::optional<std::filesystem::path> Resources::FindContentNextToProgram(const std::filesystem::path& programPath) {
    std::error_code error;
    std::filesystem::path folder = std::filesystem::weakly_canonical(programPath, error).parent_path();
    for (int depth = 0; depth < 4 && !folder.empty(); ++depth) {
        const auto candidate = folder / "content";
        if (std::filesystem::is_directory(candidate / "Configs", error)) return candidate;
        // The file system's root is its own parent, so going on would only test the same folder
        // again.
        if (folder == folder.parent_path()) break;
        folder = folder.parent_path();
    }
    return std::nullopt;
}

// Tries the cache, then a file, then a built-in asset. Only a missing file leads to the built-in
// one; a file that exists but does not parse gives null, and since that is not cached, the next
// call reads it again.
template <ResourceAsset T>
std::shared_ptr<const T> Resources::Load(std::string_view resourcePath) {
    const std::string key = CacheKey(resourcePath);
    if (auto cached = Cached<T>(key)) return cached;
    const auto file = FindAssetFile<T>(resourcePath);
    if (!file) return AssetKind<T>::Builtin(key);
    auto parsed = AssetKind<T>::Parse(*file, key);
    if (!parsed) return nullptr;
    return Store<T>(key, std::move(*parsed));
}

template <ResourceAsset T>
std::vector<std::shared_ptr<const T>> Resources::LoadAll(std::string_view folder) {
    std::vector<std::shared_ptr<const T>> assets;
    for (const std::string& name : AssetNamesIn<T>(Root(), folder)) {
        // Assets that fail to load are left out, so the result can be shorter than the list of
        // names. The rest keep the sorted order of the names.
        if (auto asset = Load<T>(PathInFolder(folder, name))) assets.push_back(std::move(asset));
    }
    return assets;
}

// Finds the file at once on the calling thread and leaves only the parsing to the worker. The
// request returned is completed later, from a poll of the given world's loader, with null if
// nothing could be loaded.
template <ResourceAsset T>
ResourceRequest<T> Resources::LoadAsync(World& world, std::string_view resourcePath) {
    ResourceRequest<T> request;
    const std::string key = CacheKey(resourcePath);
    ResourceLoader& loader = ResourceLoader::For(world);
    const auto file = FindAssetFile<T>(resourcePath);
    auto ready = Cached<T>(key);
    if (ready || !file) {
        if (!ready) ready = AssetKind<T>::Builtin(key);
        // Nothing to read: the request still completes in the frame loop, like any other.
        loader.Submit({}, [request, ready](float, bool) mutable {
            request.Finish(ready);
            return true;
        });
        return request;
    }
    // Carries the result from the worker to the poll, which reads it only after workDone. If Parse
    // throws, the loader logs it and this stays empty, so the request finishes with null.
    auto parsed = std::make_shared<std::optional<typename AssetKind<T>::Parsed>>();
    loader.Submit(
        [parsed, file = *file, key](std::atomic<float>& progress) {
            *parsed = AssetKind<T>::Parse(file, key);
            progress = 1.0f;
        },
        [request, parsed, key](float, bool workDone) mutable {
            if (!workDone) return false;
            // Store looks in the cache again, because the same path may have been loaded while the
            // worker was busy; the request then gets that earlier asset.
            request.Finish(*parsed ? Store<T>(key, std::move(**parsed)) : nullptr);
            return true;
        });
    return request;
}

template <ResourceAsset T>
ResourceRequest<T> Resources::LoadAsync(std::string_view resourcePath) {
    return LoadAsync<T>(CurrentWorld(), resourcePath);
}

template <ResourceAsset T>
AsyncOperation Resources::Prefetch(World& world, std::vector<std::string> resourcePaths) {
    auto batch = std::make_shared<PrefetchBatch<T>>();
    for (const std::string& path : resourcePaths) {
        std::string key = CacheKey(path);
        // Assets already cached are not read again. With \"UI/x\" and \"UI/./x\" both asked for,
        // the keys are equal and RemoveRepeats keeps one.
        if (!Cached<T>(key)) batch->assets.Add(std::move(key));
    }
    batch->assets.RemoveRepeats();
    return SubmitPrefetch<T>(world, std::move(batch));
}

// Only notes the folder, so that listing it, which reads the disk, happens on the worker as well.
template <ResourceAsset T>
AsyncOperation Resources::PrefetchFolder(World& world, std::string_view folder) {
    auto batch = std::make_shared<PrefetchBatch<T>>();
    batch->folder = std::string(folder);
    return SubmitPrefetch<T>(world, std::move(batch));
}

// The member templates are defined in this source file, so other files can link only to the types
// instantiated here. A new kind of asset needs an AssetKind, a line in ClearCaches and an entry
// below. The macro ends with its own semicolon, so its uses have none.
#define GIFTCARVER_RESOURCE_ASSET(T)                                                        \
    template std::shared_ptr<const T> Resources::Load<T>(std::string_view);                 \
    template std::vector<std::shared_ptr<const T>> Resources::LoadAll<T>(std::string_view); \
    template ResourceRequest<T> Resources::LoadAsync<T>(World&, std::string_view);          \
    template ResourceRequest<T> Resources::LoadAsync<T>(std::string_view);                  \
    template AsyncOperation Resources::Prefetch<T>(World&, std::vector<std::string>);       \
    template AsyncOperation Resources::PrefetchFolder<T>(World&, std::string_view);

GIFTCARVER_RESOURCE_ASSET(Json)
GIFTCARVER_RESOURCE_ASSET(Template)
GIFTCARVER_RESOURCE_ASSET(Mesh)
GIFTCARVER_RESOURCE_ASSET(Material)
GIFTCARVER_RESOURCE_ASSET(AnimationClip)
GIFTCARVER_RESOURCE_ASSET(AudioClipReference)

#undef GIFTCARVER_RESOURCE_ASSET

}  // namespace engine

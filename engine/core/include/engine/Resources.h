#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/AsyncOperation.h"
#include "engine/JsonValue.h"

namespace engine {

class AnimationClip;
class Material;
class Mesh;
class Template;
class World;

// A sound by resource path ("sound/Button" is the file sound/Button.wav, .ogg or
// .mp3); the audio back end plays it.
struct AudioClipReference {
    std::string name;            // the last part of the path: "Button"
    std::string path;            // the resource path: "sound/Button"
    std::filesystem::path file;  // the file it resolved to
};

// The kinds of asset Resources loads:
// - Json: a JSON text asset, parsed;
// - Template: an object tree to make copies of (Template.h);
// - Mesh, Material: render data (Mesh.h, Material.h); "Cube" is a built-in mesh;
// - AnimationClip: key-framed curves (AnimationClip.h);
// - AudioClipReference: a sound file by name.
template <typename T>
concept ResourceAsset = std::is_same_v<T, Json> || std::is_same_v<T, Template> || std::is_same_v<T, Mesh> ||
    std::is_same_v<T, Material> || std::is_same_v<T, AnimationClip> || std::is_same_v<T, AudioClipReference>;

// A background load as the main thread sees it: the operation to wait on and,
// once it is done, the asset (none when the resource is missing or unreadable).
template <typename T>
class ResourceRequest {
public:
    ResourceRequest() : asset_(std::make_shared<std::shared_ptr<const T>>()) {}

    // A copy that watches the same load (to wait on, or to add completion callbacks to).
    [[nodiscard]] AsyncOperation operation() const { return operation_; }
    [[nodiscard]] bool isDone() const { return operation_.isDone(); }
    [[nodiscard]] float progress() const { return operation_.progress(); }
    [[nodiscard]] std::shared_ptr<const T> asset() const { return *asset_; }

    // For the loader (main thread): stores the result and completes the operation.
    void Finish(std::shared_ptr<const T> asset) {
        *asset_ = std::move(asset);
        operation_.Complete();
    }

private:
    AsyncOperation operation_;
    std::shared_ptr<std::shared_ptr<const T>> asset_;  // copies of a request share the result
};

// Resource paths are relative to the content folder and carry no extension:
// the text asset "Configs/Config" is the file <root>/Configs/Config.json
// (or .txt). The root is the one process-wide resource setting.
//
// Loaded assets are cached by path and shared; a missing resource gives none.
// Loading and the caches belong to the main thread; background loads read and
// parse on a worker and finish on the main thread in the world's frame loop.
class Resources {
public:
    // Changing the root drops the caches: the same paths now name other files.
    static void SetRoot(std::filesystem::path root);
    [[nodiscard]] static const std::filesystem::path& Root();

    // The file a text asset path resolves to, or none when no such file exists
    // under the root. Paths that climb out of the root ("..", absolute) give none.
    [[nodiscard]] static std::optional<std::filesystem::path> FindTextAsset(std::string_view resourcePath);
    // The text of a text asset; none when the resource does not exist.
    [[nodiscard]] static std::optional<std::string> LoadText(std::string_view resourcePath);
    // The file of a resource path with the first of `extensions` that exists; none otherwise.
    [[nodiscard]] static std::optional<std::filesystem::path> FindFile(
        std::string_view resourcePath, std::initializer_list<std::string_view> extensions);
    // The same under `root` instead of the root of the moment (any thread: a background load
    // finds its files under the root it started with).
    [[nodiscard]] static std::optional<std::filesystem::path> FindFileUnder(
        const std::filesystem::path& root, std::string_view resourcePath,
        std::initializer_list<std::string_view> extensions);

    // content/ next to the program, or in a folder above it (a build tree);
    // none when there is no such folder.
    [[nodiscard]] static std::optional<std::filesystem::path> FindContentNextToProgram(
        const std::filesystem::path& programPath);

    // The asset at a resource path, loaded once and then shared; none when the
    // resource is missing, or unreadable (then logged with its path).
    template <ResourceAsset T>
    [[nodiscard]] static std::shared_ptr<const T> Load(std::string_view resourcePath);
    // Every asset of that kind directly in a folder ("" is the root), sorted by
    // file name; unreadable ones are logged and left out.
    template <ResourceAsset T>
    [[nodiscard]] static std::vector<std::shared_ptr<const T>> LoadAll(std::string_view folder);
    // Starts a background load finished by `world`'s frame loop (the current world when not given).
    template <ResourceAsset T>
    [[nodiscard]] static ResourceRequest<T> LoadAsync(World& world, std::string_view resourcePath);
    template <ResourceAsset T>
    [[nodiscard]] static ResourceRequest<T> LoadAsync(std::string_view resourcePath);
    // Reads and parses, in one background job, the assets of those paths that are
    // not cached yet; once the job is done (finished by `world`'s frame loop) they
    // are all cached, so that Load finds them. Missing or unreadable ones are left
    // out (unreadable ones logged). Costs the main thread a cache look-up per path
    // now and a cache entry per asset when it finishes: for hundreds of small files.
    template <ResourceAsset T>
    static AsyncOperation Prefetch(World& world, std::vector<std::string> resourcePaths);
    // Prefetch of every asset of that kind directly in a folder (those LoadAll
    // gives), the folder read in the background too. Templates come with the
    // meshes, materials and animation clips that their MeshRenderers and
    // Animations name, so that building them finds those cached; the templates
    // are built a few at a time, in the frames after the reads are done.
    template <ResourceAsset T>
    static AsyncOperation PrefetchFolder(World& world, std::string_view folder);

    // Drops every cached asset (copies and holders keep theirs).
    static void UnloadAll();

private:
    // The content root (SetRoot, Root); "content" until one is set.
    [[nodiscard]] static std::filesystem::path& RootStorage();
};

}  // namespace engine

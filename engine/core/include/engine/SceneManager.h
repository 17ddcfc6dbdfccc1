#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AsyncOperation.h"

namespace engine {

class World;

// A scene as the build settings list it.
struct Scene {
    int buildIndex = -1;
    std::string name;

    [[nodiscard]] bool IsValid() const { return buildIndex >= 0; }
};

// Scenes are files: content/Scenes/BuildSettings.json lists the scene names in
// build-index order (["Loading", "Main"]); content/Scenes/<Name>.json is a list
// of root object trees in the template format (Template.h).
//
// Loading a scene destroys the world's objects that are not kept with
// DontDestroyOnLoad and creates the scene's objects. Every object exists before
// any Awake runs; the roots then wake in file order, each with its whole tree in
// place, so an Awake finds (GameObject::Find) its own tree and the roots listed
// before it. Every function acts on the current world, on the main thread.
class SceneManager {
public:
    // Loads at once. Called during a frame, the scene is read now and switched to
    // at the start of the next frame, so that the caller is not destroyed under
    // its own feet. False (logged) when the scene is not in the build settings or
    // its file is missing or malformed.
    static bool LoadScene(int buildIndex);
    static bool LoadScene(std::string_view name);

    // Reads and parses the scene in the background: progress climbs to 0.9, and
    // stays there while allowSceneActivation is false. Meanwhile the frame loop
    // builds the scene's objects a few trees a frame, out of the world and
    // inactive (nothing of the scene wakes or is found yet), and makes the
    // world's physics when the scene has colliders. Once activation is allowed,
    // the frame loop switches to the scene (the objects move in and wake as
    // LoadScene's do) and completes the operation. None (logged)
    // when the scene is not in the build settings or has no file; a file found
    // unreadable in the background is logged and completes the operation without
    // a switch (the active scene does not change). Loads do not queue: each one
    // switches as soon as it is read and allowed.
    [[nodiscard]] static std::optional<AsyncOperation> LoadSceneAsync(int buildIndex);
    [[nodiscard]] static std::optional<AsyncOperation> LoadSceneAsync(std::string_view name);

    // The scene last switched to; invalid (index -1, no name) before any load.
    [[nodiscard]] static Scene GetActiveScene();
    [[nodiscard]] static int sceneCountInBuildSettings();
    // The names in the build settings, in index order; empty (logged) when unreadable.
    [[nodiscard]] static std::vector<std::string> BuildSceneNames();
};

}  // namespace engine

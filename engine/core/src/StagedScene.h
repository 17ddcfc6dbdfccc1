#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "ObjectTreeBuilder.h"
#include "engine/JsonValue.h"
#include "engine/SceneManager.h"

namespace engine {

class GameObject;
class World;

// A scene's object trees built ahead of the scene's activation, a few roots at
// a time, in a world of their own that never runs. Every object is inactive
// there, so no Awake or OnEnable of the scene has run and the scene's world
// neither updates nor finds any of it. Activation moves the objects over, and
// the roots then wake as those of a scene built at that moment would.
class StagedScene {
public:
    // `roots` is the scene file's list of root object descriptions; problems in
    // them are logged with `source` (the scene's resource path).
    StagedScene(Scene scene, Json roots, std::string source);
    ~StagedScene();
    StagedScene(const StagedScene&) = delete;
    StagedScene& operator=(const StagedScene&) = delete;

    [[nodiscard]] const Scene& scene() const { return scene_; }
    // Builds the next root trees, in file order, until `deadline` has passed (at
    // least one tree); whether every tree is built.
    bool BuildUntil(std::chrono::steady_clock::time_point deadline);
    [[nodiscard]] bool built() const;
    // Some object of the built trees has a collider: the scene's world needs its physics.
    [[nodiscard]] bool hasColliders() const { return hasColliders_; }

    // Builds what is left and moves every object to the end of `world`'s
    // objects, in the order they were made. The roots to wake: those the file
    // gives as active, in file order. Once only.
    [[nodiscard]] std::vector<GameObject*> MoveInto(World& world);

private:
    void BuildNext();

    Scene scene_;
    Json roots_;
    std::unique_ptr<World> stage_;
    ObjectTreeBuilder builder_;
    std::size_t next_ = 0;
    std::vector<ObjectTreeBuilder::Built> built_;
    bool hasColliders_ = false;
    bool moved_ = false;
};

}  // namespace engine

#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/JsonValue.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"

namespace engine {

class ComponentRegistry;
class GameObject;
class Transform;
class World;

// A loaded object tree that copies are made from (a booth, a ticket, a panel).
// The file is JSON: {"name": "ticket", "active": true, "layer": 0, "tag": "Untagged",
// "position": [x, y, z], "rotation": [ex, ey, ez], "scale": [1, 1, 1],
// "components": [{"type": "BoxCollider", "isTrigger": true, "size": [1, 1, 1]}],
// "children": [...]}.
//
// The tree is built once, in an asset world that never runs; its objects are
// kept inactive there so that no Awake or OnEnable of a template ever runs.
// Copies take the active flags the file gives.
class Template {
public:
    ~Template();
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;

    // Builds the tree of `tree` with the component registry; none when `tree` is no
    // JSON object. Unknown components and fields are logged with `resourcePath` and skipped.
    [[nodiscard]] static std::shared_ptr<const Template> FromJson(const Json& tree, std::string resourcePath);
    [[nodiscard]] static std::shared_ptr<const Template> FromJson(const Json& tree, std::string resourcePath,
                                                                  const ComponentRegistry& registry);

    [[nodiscard]] const std::string& path() const { return path_; }
    [[nodiscard]] const std::string& name() const;
    // Whether copies start active.
    [[nodiscard]] bool activeSelf() const { return rootActive_; }
    // The template's own objects, for reading. They are inactive in their asset
    // world; make copies with Instantiate, not with GameObject::Instantiate.
    [[nodiscard]] const GameObject& root() const { return *root_; }

    // A copy in the current world, named "<name>(Clone)", under `parent` when given
    // (keeping the template's local placement). Awake runs once the whole copy is built.
    GameObject& Instantiate(Transform* parent = nullptr) const;
    GameObject& Instantiate(World& world, Transform* parent = nullptr) const;
    // A copy placed at a world position and rotation before any of its Awake runs.
    GameObject& Instantiate(World& world, Vector3 position, Quaternion rotation, Transform* parent = nullptr) const;

private:
    Template(std::shared_ptr<World> assets, GameObject& root, bool rootActive, std::string path);
    [[nodiscard]] GameObject& Copy(World& world, Transform* parent) const;

    std::shared_ptr<World> assets_;  // outlives every template built in it
    GameObject* root_;
    bool rootActive_;
    std::string path_;
};

}  // namespace engine

#pragma once

#include <string>
#include <string_view>

#include "engine/JsonValue.h"

namespace engine {

class ComponentRegistry;
class GameObject;
class Transform;
class World;

// Builds object trees from their JSON description (templates and scene files):
// {"name", "active", "layer", "tag", "position", "rotation" (Euler degrees),
//  "scale", "components": [{"type": .., fields..}], "children": [..]}.
//
// The root is built inactive so that no Awake runs before every object,
// component and field of the tree is in place; the caller activates it.
class ObjectTreeBuilder {
public:
    ObjectTreeBuilder(World& world, const ComponentRegistry& registry, std::string source)
        : world_(world), registry_(registry), source_(std::move(source)) {}

    struct Built {
        GameObject* root = nullptr;  // none when the description is no object
        bool rootActive = true;      // the "active" the description gives the root
    };
    // `defaultName` names a root that has no "name".
    [[nodiscard]] Built Build(const Json& tree, Transform* parent, std::string_view defaultName);

private:
    GameObject* BuildNode(const Json& node, Transform* parent, std::string_view defaultName, const std::string& where);
    void WarnUnknownKeys(const Json& node, const std::string& where) const;
    void ApplyPlacement(const Json& node, Transform& transform, const std::string& where) const;
    void AddComponents(const Json& node, GameObject& object, const std::string& where) const;
    template <typename T>
    T Read(const Json& node, const char* key, T fallback, const std::string& where) const;

    World& world_;
    const ComponentRegistry& registry_;
    std::string source_;
};

}  // namespace engine

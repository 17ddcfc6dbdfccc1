/*
 * Turns a JSON description into game objects with their placement, components and children. Build
 * checks the root and BuildNode does one object at a time, calling itself for each child. Faults
 * below the root are tolerated: the bad value, component or child is skipped with a warning that
 * names the source and the object, and the rest is still built. Only a root that is no object
 * yields nothing.
 */
#include "ObjectTreeBuilder.h"

#include <algorithm>
#include <iterator>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

// An absent key gives the fallback silently; a present one of the wrong type gives it with a
// warning. A "layer" of "high" is reported and becomes 0.
template <typename T>
T ObjectTreeBuilder::Read(const Json& node, const char* key, T fallback, const std::string& where) const {
    const auto found = node.find(key);
    if (found == node.end()) return fallback;
    if (auto value = ReadJson<T>(*found)) return std::move(*value);
    Log::Warning(source_ + ": \"" + key + "\" of " + where + " cannot be " + found->dump() + "; skipped");
    return fallback;
}

ObjectTreeBuilder::Built ObjectTreeBuilder::Build(const Json& tree, Transform* parent, std::string_view defaultName) {
    if (!tree.is_object()) {
        Log::Error(source_ + ": an object description is a JSON object, not " + std::string(tree.type_name()));
        // The empty result has a null root, which the caller must test for.
        return {};
    }
    Built built;
    // Only reported and not applied, since BuildNode leaves the root inactive.
    built.rootActive = Read<bool>(tree, "active", true, "the root");
    built.root = BuildNode(tree, parent, defaultName, "the root");
    return built;
}

// The parameter where describes the object until its name is known: "the root", or the quoted name
// of the parent followed by "child". After that, messages use the object's own name.
GameObject* ObjectTreeBuilder::BuildNode(const Json& node, Transform* parent, std::string_view defaultName,
                                         const std::string& where) {
    GameObject& object =
        world_.CreateGameObject(Read<std::string>(node, "name", std::string(defaultName), where), parent);
    const std::string here = "\"" + object.name() + "\"";
    WarnUnknownKeys(node, here);
    // Inactive while it is built: the root stays so for the caller, the others take their own flag at the end.
    object.SetActive(false);
    object.SetLayer(Read<int>(node, "layer", 0, here));
    object.SetTag(Read<std::string>(node, "tag", "Untagged", here));
    ApplyPlacement(node, object.transform(), here);
    AddComponents(node, object, here);
    if (const auto children = node.find("children"); children != node.end()) {
        if (!children->is_array()) {
            Log::Warning(source_ + ": \"children\" of " + here + " is not a list; skipped");
        } else {
            for (const Json& child : *children) {
                // Tested here because BuildNode looks up keys at once and expects an object.
                if (!child.is_object()) {
                    Log::Warning(source_ + ": a child of " + here + " is not an object; skipped");
                    continue;
                }
                GameObject* built = BuildNode(child, &object.transform(), "GameObject", here + " child");
                // The child gets its flag when its own subtree is complete. The object around it
                // is still inactive at that point, so the child does not come alive early.
                if (built != nullptr) built->SetActive(Read<bool>(child, "active", true, "\"" + built->name() + "\""));
            }
        }
    }
    return &object;
}

// Catches misspelt keys, which Read would treat as absent and replace by the fallback without a
// word. A key that BuildNode learns to read must be added to this list as well.
void ObjectTreeBuilder::WarnUnknownKeys(const Json& node, const std::string& where) const {
    static constexpr std::string_view known[] = {"name",     "active", "layer",      "tag",     "position",
                                                 "rotation", "scale",  "components", "children"};
    for (const auto& [key, value] : node.items()) {
        if (std::find(std::begin(known), std::end(known), key) == std::end(known)) {
            Log::Warning(source_ + ": " + where + " has an unknown key \"" + key + "\"; skipped");
        }
    }
}

// Missing or unreadable values give the neutral placement: no offset, no turn, a scale of 1. The
// values are relative to the parent.
void ObjectTreeBuilder::ApplyPlacement(const Json& node, Transform& transform, const std::string& where) const {
    transform.SetLocalPosition(Read<Vector3>(node, "position", Vector3::zero(), where));
    transform.SetLocalRotation(Read<Quaternion>(node, "rotation", Quaternion::identity(), where));
    transform.SetLocalScale(Read<Vector3>(node, "scale", Vector3::one(), where));
}

void ObjectTreeBuilder::AddComponents(const Json& node, GameObject& object, const std::string& where) const {
    const auto components = node.find("components");
    if (components == node.end()) return;
    if (!components->is_array()) {
        Log::Warning(source_ + ": \"components\" of " + where + " is not a list; skipped");
        return;
    }
    // Components are added in the order of the list.
    for (const Json& description : *components) {
        const auto type = description.is_object() ? description.find("type") : description.end();
        // The order of the tests matters: type may be looked at only once it is known to point at
        // an entry.
        if (!description.is_object() || type == description.end() || !type->is_string()) {
            Log::Warning(source_ + ": a component of " + where + " has no \"type\"; skipped");
            continue;
        }
        const std::string& typeName = type->get_ref<const std::string&>();
        const ComponentRegistry::Entry* entry = registry_.Find(typeName);
        // An unknown type costs only that component; the object and its other components are still
        // built.
        if (entry == nullptr) {
            Log::Warning(source_ + ": unknown component \"" + typeName + "\" on " + where + "; skipped");
            continue;
        }
        // The component joins the object before its fields are set, which works because the object
        // is inactive and its Awake has yet to run.
        Component& component = object.AddComponent(entry->create());
        registry_.SetFields(component, *entry, description, source_);
    }
}

}  // namespace engine

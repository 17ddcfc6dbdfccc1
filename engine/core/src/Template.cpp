/*
 * Keeps an object tree built from JSON as a pattern and copies it into worlds on request. The
 * patterns live in one shared asset world, and each template owns its root there. Instantiate
 * makes an inactive copy, places it if asked, and only then gives it the active state from the
 * JSON.
 */
#include "engine/Template.h"

#include <cassert>

#include "ObjectTreeBuilder.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {
namespace {

// The one asset world of the process; templates share it and keep it alive.
std::shared_ptr<World> SharedAssetWorld() {
    // Made on the first call and kept by the static; each template also holds its own share, so
    // the world outlasts every template.
    static const std::shared_ptr<World> assets = std::make_shared<World>(World::Role::Assets);
    return assets;
}

// "Enemies/Boss" gives "Boss"; a path without a slash is returned whole.
std::string LastPathPart(std::string_view path) {
    const auto slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

World& CurrentWorld() {
    World* world = World::Current();
    assert(world != nullptr && "no current world to instantiate into: create an engine::World first");
    return *world;
}

}  // namespace

Template::Template(std::shared_ptr<World> assets, GameObject& root, bool rootActive, std::string path)
    : assets_(std::move(assets)), root_(&root), rootActive_(rootActive), path_(std::move(path)) {}

// Removes only this template's tree; the asset world stays for the others.
Template::~Template() { assets_->DestroyImmediate(*root_); }

std::shared_ptr<const Template> Template::FromJson(const Json& tree, std::string resourcePath) {
    return FromJson(tree, std::move(resourcePath), ComponentRegistry::Instance());
}

std::shared_ptr<const Template> Template::FromJson(const Json& tree, std::string resourcePath,
                                                   const ComponentRegistry& registry) {
    std::shared_ptr<World> assets = SharedAssetWorld();
    ObjectTreeBuilder builder(*assets, registry, resourcePath);
    const auto built = builder.Build(tree, nullptr, LastPathPart(resourcePath));
    // A tree that yields no root object gives a null pointer, so callers must check the result.
    if (built.root == nullptr) return nullptr;
    return std::shared_ptr<const Template>(
        new Template(std::move(assets), *built.root, built.rootActive, std::move(resourcePath)));
}

const std::string& Template::name() const { return root_->name(); }

GameObject& Template::Copy(World& world, Transform* parent) const {
    // Copying into the asset world would leave the copy among the patterns, and a parent must
    // belong to the world that receives the copy.
    assert(&world != assets_.get() && "templates are copied into a scene world");
    assert((parent == nullptr || &parent->gameObject().world() == &world) && "the parent lives in another world");
    // The template root is inactive, so the copy comes out inactive and nothing of it has woken yet.
    return world.Instantiate(*root_, parent);
}

GameObject& Template::Instantiate(Transform* parent) const { return Instantiate(CurrentWorld(), parent); }

GameObject& Template::Instantiate(World& world, Transform* parent) const {
    GameObject& copy = Copy(world, parent);
    // Activation comes last, on the finished copy; when the JSON root is inactive, the copy stays
    // inactive.
    copy.SetActive(rootActive_);
    return copy;
}

GameObject& Template::Instantiate(World& world, Vector3 position, Quaternion rotation, Transform* parent) const {
    GameObject& copy = Copy(world, parent);
    // Position and rotation are set while the copy is still inactive, so components that wake in
    // SetActive already find it in place. They are set after parenting, which Copy has done.
    copy.transform().SetPosition(position);
    copy.transform().SetRotation(rotation);
    copy.SetActive(rootActive_);
    return copy;
}

}  // namespace engine

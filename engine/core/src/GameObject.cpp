/*
 * Ties a game object to its world: creation, lookup and destruction are passed on to a World,
 * while the object keeps its own active flag, layer and components. The static creation functions
 * need a current world, whereas Destroy uses the world the object belongs to.
 */
#include "engine/GameObject.h"

#include "engine/Log.h"
#include "engine/World.h"

namespace engine {
namespace {

World& CurrentWorld() {
    World* world = World::Current();
    assert(world != nullptr && "no current world: create an engine::World first");
    return *world;
}

}  // namespace

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, Transform* parent) {
    return CurrentWorld().CreateGameObject(std::move(name), parent);
}

GameObject& GameObject::Instantiate(const GameObject& original, Transform* parent) {
    return CurrentWorld().Instantiate(original, parent);
}

GameObject* GameObject::Find(std::string_view name) {
    World* world = World::Current();
    // Unlike Create, a search without a world is allowed and finds nothing.
    return world != nullptr ? world->Find(name) : nullptr;
}

void GameObject::Destroy(GameObject& object) { object.world().Destroy(object); }

void GameObject::Destroy(Component& component) { component.gameObject().world().Destroy(component); }

// The mark goes on the root of the tree, not on the object passed in.
void GameObject::DontDestroyOnLoad(GameObject& object) { object.transform().root().gameObject().persistent_ = true; }

bool GameObject::activeInHierarchy() const {
    // Any activation or parenting in the world changes its version, so a cached answer is current.
    const std::uint64_t version = world_->hierarchyVersion();
    if (activeVersion_ == version) return activeInHierarchy_;
    const Transform* parent = transform_->parent();
    // An object is active only if it and every ancestor are. The recursion also refreshes the
    // cached answers of the ancestors it asks.
    activeInHierarchy_ = activeSelf_ && (parent == nullptr || parent->gameObject().activeInHierarchy());
    activeVersion_ = version;
    return activeInHierarchy_;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Must be read before the flag changes. It also fills the cache for the current version, so
    // HierarchyChanged has to come before the world is told, or the old answer would be returned.
    const bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    world_->HierarchyChanged();
    world_->OnActivationChanged(*this, wasActive);
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("GameObject \"" + name_ + "\": layer " + std::to_string(layer) + " is not 0 to 31");
        return;
    }
    layer_ = layer;
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    assert(component != nullptr && "AddComponent of nothing");
    // The owner and order are set before the world hears of the component, so its callback sees
    // them filled in.
    component->gameObject_ = this;
    component->addedOrder_ = world_->NextComponentOrder();
    // The reference stays valid after the move because the component itself does not move, only
    // its owning pointer.
    Component& added = *component;
    components_.push_back(std::move(component));
    world_->OnComponentAdded(added);
    return added;
}

}  // namespace engine

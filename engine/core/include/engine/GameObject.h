#pragma once

#include <cassert>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/LifeToken.h"
#include "engine/Transform.h"

namespace engine {

class World;

// A named object of the scene with a transform and components. Objects are
// owned by their world; create them with GameObject::Create or World::CreateGameObject.
class GameObject {
public:
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // A new active object in the current world (under `parent` when given).
    static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);
    // A copy of `original` and its subtree in the current world, named "<name>(Clone)".
    // Under `parent` when given; the copy keeps the original's local placement.
    static GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
    // The first active object with that name, in creation order; none when there is none.
    [[nodiscard]] static GameObject* Find(std::string_view name);
    // Destroyed at the end of the frame, with its subtree.
    static void Destroy(GameObject& object);
    static void Destroy(Component& component);
    // Kept when another scene is loaded.
    static void DontDestroyOnLoad(GameObject& object);

    [[nodiscard]] const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    [[nodiscard]] bool activeSelf() const { return activeSelf_; }
    [[nodiscard]] bool activeInHierarchy() const;
    void SetActive(bool active);
    [[nodiscard]] int layer() const { return layer_; }
    void SetLayer(int layer);
    [[nodiscard]] const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    [[nodiscard]] bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    [[nodiscard]] bool destroyed() const { return destroyRequested_; }
    [[nodiscard]] bool persistent() const { return persistent_; }
    // The scene the object belongs to (build index); -1 for objects made in code outside a scene load.
    [[nodiscard]] int sceneIndex() const { return sceneIndex_; }

    [[nodiscard]] Transform& transform() const { return *transform_; }
    [[nodiscard]] World& world() const { return *world_; }
    [[nodiscard]] WeakRef<GameObject> Weak() { return {this, life_.Watch()}; }

    // Adds a component; Awake and OnEnable run at once when the object is active.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a component type");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }
    // Adds an already made component (the registry and copies use this).
    Component& AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

    template <typename T>
    [[nodiscard]] T* GetComponent() const {
        for (const auto& component : components_) {
            if (auto* found = dynamic_cast<T*>(component.get()); found != nullptr && !component->destroyed()) {
                return found;
            }
        }
        return nullptr;
    }
    template <typename T>
    [[nodiscard]] std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get()); match != nullptr && !component->destroyed()) {
                found.push_back(match);
            }
        }
        return found;
    }
    // Depth first in hierarchy order, this object first; inactive objects only when asked.
    template <typename T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (Transform* child : transform_->children()) {
            if (T* found = child->gameObject().template GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <typename T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    // This object first, then up the parents.
    template <typename T>
    [[nodiscard]] T* GetComponentInParent() const {
        for (const Transform* at = transform_; at != nullptr; at = at->parent()) {
            if (T* found = at->gameObject().template GetComponent<T>()) return found;
        }
        return nullptr;
    }
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    GameObject(World& world, std::string name);

    Component& Attach(std::unique_ptr<Component> component);
    template <typename T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* own : GetComponents<T>()) found.push_back(own);
        for (Transform* child : transform_->children()) {
            child->gameObject().template CollectInChildren<T>(found, includeInactive);
        }
    }

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    // activeInHierarchy as of the world's hierarchy version `activeVersion_`.
    mutable bool activeInHierarchy_ = true;
    mutable std::uint64_t activeVersion_ = 0;
    // Where the object stands in its world's list of objects (the order of the frame walks).
    std::uint32_t order_ = 0;
    bool destroyRequested_ = false;
    bool persistent_ = false;
    int sceneIndex_ = -1;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    LifeToken life_;
};

template <typename T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

}  // namespace engine

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/DrawsInTheWorld.h"
#include "engine/LifeToken.h"
#include "engine/Routine.h"

namespace engine {

class Collider;
class GameObject;
class Transform;
class World;

// Behaviour attached to a game object. The world calls the hooks:
// Awake once when the object is first active, OnEnable/OnDisable on every
// activation change, Start once before the first Update (also for objects
// created during a frame), Update and LateUpdate each frame while active and
// enabled, FixedUpdate each physics step, OnDestroy when destroyed.
//
// Derive through ComponentT<Derived> so that copies of objects copy the component.
class Component {
public:
    virtual ~Component() = default;

    [[nodiscard]] GameObject& gameObject() const { return *gameObject_; }
    [[nodiscard]] Transform& transform() const;
    [[nodiscard]] const std::string& name() const;
    [[nodiscard]] bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    [[nodiscard]] bool isActiveAndEnabled() const;
    [[nodiscard]] bool destroyed() const { return destroyRequested_; }

    template <typename T>
    [[nodiscard]] T* GetComponent() const;
    template <typename T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    [[nodiscard]] T* GetComponentInParent() const;

    // Runs the routine now up to its first wait; the world resumes it after
    // that. It stops when this component is destroyed.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    [[nodiscard]] WeakRef<Component> Weak() { return {this, life_.Watch()}; }
    template <typename T>
    [[nodiscard]] WeakRef<T> WeakAs() {
        return {static_cast<T*>(this), life_.Watch()};
    }

    // A copy of this component for a copied object (same fields, fresh life).
    [[nodiscard]] virtual std::unique_ptr<Component> Clone() const = 0;

    // Hooks. Public so that systems and tests can reach them through the world only;
    // game code does not call them directly.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}

    // The per-frame hooks a component has work in; the world walks only those that do.
    enum FrameWork : std::uint8_t {
        kUpdateWork = 1,
        kLateUpdateWork = 2,
        kFixedUpdateWork = 4,
        kAllFrameWork = kUpdateWork | kLateUpdateWork | kFixedUpdateWork,
        kDrawWork = 8,  // not a hook: the component draws (DrawsInTheWorld)
    };
    [[nodiscard]] std::uint8_t frameWork() const { return frameWork_; }

protected:
    Component() = default;
    // Copies the fields a copy keeps (enabled); never the owner or the lifecycle.
    Component(const Component& other) : frameWork_(other.frameWork_), enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;

    // A class that does not say which hooks it overrides is walked in all of them, and gathered for drawing.
    std::uint8_t frameWork_ = kAllFrameWork | kDrawWork;

private:
    friend class GameObject;
    friend class World;

    GameObject* gameObject_ = nullptr;
    // Where the world walks it among the components of its object (in the order they were added).
    std::uint32_t addedOrder_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledHookCalled_ = false;  // OnEnable ran and OnDisable did not yet
    bool startQueued_ = false;
    bool destroyRequested_ = false;
    LifeToken life_;
};

// The per-frame hooks `Derived` (or a base between it and Component) overrides.
template <typename Derived>
[[nodiscard]] constexpr std::uint8_t FrameWorkOf() {
    using Hook = void (Component::*)();
    std::uint8_t work = 0;
    if constexpr (!std::is_same_v<decltype(&Derived::Update), Hook>) work |= Component::kUpdateWork;
    if constexpr (!std::is_same_v<decltype(&Derived::LateUpdate), Hook>) work |= Component::kLateUpdateWork;
    if constexpr (!std::is_same_v<decltype(&Derived::FixedUpdate), Hook>) work |= Component::kFixedUpdateWork;
    if constexpr (std::is_base_of_v<DrawsInTheWorld, Derived>) work |= Component::kDrawWork;
    return work;
}

// The base every concrete component derives from: it supplies Clone, and tells
// the world which per-frame hooks the component overrides.
template <typename Derived, typename Base = Component>
class ComponentT : public Base {
public:
    [[nodiscard]] std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }

protected:
    ComponentT() { this->frameWork_ = FrameWorkOf<Derived>(); }
    ComponentT(const ComponentT&) = default;
};

}  // namespace engine

#pragma once

#include <cstdint>

#include "engine/Bounds.h"
#include "engine/Component.h"

namespace engine {

class Physics;
class Rigidbody;

// The shape of an object in the physics. It joins the physics of its world
// while it is enabled on an active object. A trigger does not push anything;
// it reports OnTriggerEnter to the components of both objects when something
// starts touching it (another trigger included).
class Collider : public Component {
public:
    ~Collider() override;

    [[nodiscard]] bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool isTrigger);
    // The Rigidbody of this object, none for a collider that only stands or follows its transform.
    [[nodiscard]] Rigidbody* attachedRigidbody() const;

    // The box of the shape in the object's own space (before its world scale).
    [[nodiscard]] virtual Bounds localBox() const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    Collider() = default;
    // A copy keeps the shape settings; it joins the physics when it is enabled.
    Collider(const Collider& other) : Component(other), isTrigger_(other.isTrigger_) {}

    // Tells the physics to rebuild this collider's body at the next step.
    void MarkShapeChanged() { ++shapeVersion_; }

private:
    friend class Physics;
    friend class PhysicsBody;
    friend class PhysicsScene;
    friend class Rigidbody;

    bool isTrigger_ = false;
    std::uint32_t shapeVersion_ = 0;
    // Where this collider is registered; cleared when that physics goes away first.
    Physics* physics_ = nullptr;
    int physicsSlot_ = -1;
    // Changes each time the collider joins the simulation; 0 while it is out.
    std::uint32_t simulationSerial_ = 0;
};

}  // namespace engine

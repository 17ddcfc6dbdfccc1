#pragma once

#include <btBulletDynamicsCommon.h>

namespace engine {

// Bullet's dynamics world with islands made of moving contacts.
//
// Bullet puts every body whose box overlaps another's into one island and lets
// an island sleep only when all of its bodies are still, so a heap of cut cubes
// on a model is one island that stays awake while any cube lands on it. Here two
// bodies share an island only when they touch and one of them moves: a landing
// cube wakes and pushes what it lands on, and the still rest of the heap sleeps.
class PhysicsDynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    PhysicsDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                         btCollisionConfiguration* configuration)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration) {}

    // Bullet pads every moving box by a fixed 0.02 for the pairs it finds, a sixth of a
    // cube: in a heap each cube then pairs with cubes it does not touch. Here a box is
    // padded by its own contact-breaking reach, so that a pair lives exactly as long as
    // its contacts can.
    void updateAabbs() override;

protected:
    void calculateSimulationIslands() override;

private:
    void UpdatePairBox(btCollisionObject& object);
    void UniteMovingContacts();
    void UniteConstrained();
};

}  // namespace engine

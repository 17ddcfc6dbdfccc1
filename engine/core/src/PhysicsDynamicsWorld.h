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

protected:
    void calculateSimulationIslands() override;

private:
    void UniteMovingContacts();
    void UniteConstrained();
};

}  // namespace engine

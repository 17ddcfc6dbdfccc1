#include "PhysicsDynamicsWorld.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

namespace engine {
namespace {

[[nodiscard]] bool Moving(const btCollisionObject& object) {
    const int state = object.getActivationState();
    return state == ACTIVE_TAG || state == DISABLE_DEACTIVATION;
}

}  // namespace

void PhysicsDynamicsWorld::calculateSimulationIslands() {
    // Numbered as Bullet numbers them: every body that can move gets an island of its own first.
    int islands = 0;
    for (int i = 0; i < getCollisionObjectArray().size(); ++i) {
        btCollisionObject* object = getCollisionObjectArray()[i];
        if (!object->isStaticOrKinematicObject()) object->setIslandTag(islands++);
        object->setCompanionId(-1);
        object->setHitFraction(btScalar(1.0));
    }
    getSimulationIslandManager()->initUnionFind(islands);
    UniteMovingContacts();
    UniteConstrained();
    getSimulationIslandManager()->storeIslandActivationState(getCollisionWorld());
}

void PhysicsDynamicsWorld::UniteMovingContacts() {
    btUnionFind& unions = getSimulationIslandManager()->getUnionFind();
    const auto unite = [&](const btPersistentManifold& manifold) {
        if (manifold.getNumContacts() == 0) return;
        const btCollisionObject* a = manifold.getBody0();
        const btCollisionObject* b = manifold.getBody1();
        if (!a->mergesSimulationIslands() || !b->mergesSimulationIslands()) return;
        if (!Moving(*a) && !Moving(*b)) return;
        unions.unite(a->getIslandTag(), b->getIslandTag());
    };
    btDispatcher& dispatcher = *getDispatcher();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) unite(*dispatcher.getManifoldByIndexInternal(i));
    for (int i = 0; i < m_predictiveManifolds.size(); ++i) unite(*m_predictiveManifolds[i]);
}

void PhysicsDynamicsWorld::UniteConstrained() {
    btUnionFind& unions = getSimulationIslandManager()->getUnionFind();
    for (int i = 0; i < m_constraints.size(); ++i) {
        const btTypedConstraint& constraint = *m_constraints[i];
        if (!constraint.isEnabled()) continue;
        const btRigidBody& a = constraint.getRigidBodyA();
        const btRigidBody& b = constraint.getRigidBodyB();
        if (a.isStaticOrKinematicObject() || b.isStaticOrKinematicObject()) continue;
        unions.unite(a.getIslandTag(), b.getIslandTag());
    }
}

}  // namespace engine

#include "PhysicsDynamicsWorld.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

namespace engine {
namespace {

// Bullet's bound for a moving body's box (squared diagonal); a larger one means the body flew off.
constexpr btScalar kLargestMovingBox = btScalar(1e12);

[[nodiscard]] bool Moving(const btCollisionObject& object) {
    const int state = object.getActivationState();
    return state == ACTIVE_TAG || state == DISABLE_DEACTIVATION;
}

}  // namespace

void PhysicsDynamicsWorld::updateAabbs() {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject& object = *m_collisionObjects[i];
        if (object.isActive()) UpdatePairBox(object);
    }
}

void PhysicsDynamicsWorld::UpdatePairBox(btCollisionObject& object) {
    const btCollisionShape& shape = *object.getCollisionShape();
    btVector3 lowest, highest;
    shape.getAabb(object.getWorldTransform(), lowest, highest);
    if (!object.isStaticOrKinematicObject() && getDispatchInfo().m_useContinuous) {
        // The box swept since the last step, as Bullet's own update makes it.
        btVector3 lowestBefore, highestBefore;
        shape.getAabb(object.getInterpolationWorldTransform(), lowestBefore, highestBefore);
        lowest.setMin(lowestBefore);
        highest.setMax(highestBefore);
    }
    if (!object.isStaticObject() && (highest - lowest).length2() >= kLargestMovingBox) {
        updateSingleAabb(&object);  // Bullet takes a body that flew off out of the simulation
        return;
    }
    // A pair lives while its contacts can: the manifold drops a point farther apart than this.
    const btScalar reach = shape.getContactBreakingThreshold(gContactBreakingThreshold);
    const btVector3 padding(reach, reach, reach);
    m_broadphasePairCache->setAabb(object.getBroadphaseHandle(), lowest - padding, highest + padding, m_dispatcher1);
}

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

#pragma once

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <array>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/Vector3.h"

namespace engine {

class PhysicsBody;
class PhysicsLayerMatrix;

// What moving bodies rest on in a voxel block: the standing boxes of one layer,
// merged into a few long boxes. A cube landing on the block meets one or two of
// them instead of the four single cubes under it, which is most of the contact
// and solver work of a step.
//
// A standing box of the same size, turn and layer as its neighbours in a plane
// joins that plane; its own body then meets triggers only (the knife still finds
// each cube), and the merged boxes meet everything else that moves. Boxes in a
// row a little apart (up to a quarter of a box) merge across the gap: nothing
// that falls fits through it. A plane is merged again at the step after one of
// its boxes joined or left; merged boxes that come out the same stay, so what
// sleeps on them keeps its contacts.
class PhysicsStandingSupports {
public:
    explicit PhysicsStandingSupports(btDiscreteDynamicsWorld& world);
    ~PhysicsStandingSupports();
    PhysicsStandingSupports(const PhysicsStandingSupports&) = delete;
    PhysicsStandingSupports& operator=(const PhysicsStandingSupports&) = delete;

    // A built static solid box, which can stand in a plane.
    [[nodiscard]] static bool CanStand(const PhysicsBody& body);
    // Whether a merged box's Bullet object is this one (it has no collider behind it).
    [[nodiscard]] static bool IsSupport(const btCollisionObject& object) { return object.getUserPointer() == nullptr; }

    // Before the body enters the Bullet world: it joins the plane it stands in.
    void Join(PhysicsBody& body);
    // Before the body leaves the Bullet world or changes: it leaves its plane.
    void Leave(PhysicsBody& body);
    // The layer matrix changed: every merged box is made again with its layer's new mask.
    void MasksChanged();
    // Merges the planes that changed since the last call (before a step).
    void Refresh(const PhysicsLayerMatrix& layers);

    [[nodiscard]] std::size_t supportCount() const;

private:
    // Planes are told apart by layer, turn, box size and height, all in whole steps.
    struct PlaneKey {
        int layer = 0;
        std::array<long, 4> rotation{};
        std::array<long, 3> halfExtents{};
        long height = 0;
        // Spelled out: the web toolchain's library has no three-way comparison of arrays.
        friend bool operator<(const PlaneKey& a, const PlaneKey& b) {
            return std::tie(a.layer, a.rotation, a.halfExtents, a.height) <
                   std::tie(b.layer, b.rotation, b.halfExtents, b.height);
        }
    };
    // A merged box in the plane's own axes (x and z across, y up).
    struct Rectangle {
        float minX, maxX, minZ, maxZ;
        friend bool operator==(const Rectangle&, const Rectangle&) = default;
    };
    struct Support {
        Rectangle area;
        std::unique_ptr<btBoxShape> shape;
        std::unique_ptr<btRigidBody> body;
    };
    struct Plane {
        int layer = 0;
        btQuaternion rotation;
        Vector3 halfExtents;
        float height = 0.0f;
        std::vector<PhysicsBody*> members;
        std::vector<Support> supports;
        bool dirty = false;
    };

    [[nodiscard]] static PlaneKey KeyOf(const PhysicsBody& body);
    [[nodiscard]] std::vector<Rectangle> Merge(const Plane& plane) const;
    void Rebuild(Plane& plane, const PhysicsLayerMatrix& layers);
    [[nodiscard]] Support MakeSupport(const Plane& plane, const Rectangle& area) const;

    btDiscreteDynamicsWorld& world_;
    std::map<PlaneKey, int> planeIndex_;
    std::vector<Plane> planes_;
    bool anyDirty_ = false;
};

}  // namespace engine

/*
 * Covers the standing boxes that share a layer, turn, size and height with a few large static
 * boxes, so that moving bodies rest on those and not on each cube. Join and Leave only change a
 * plane's member list and mark it dirty; Refresh then merges the dirty planes and swaps their
 * boxes in the world. Bodies and the plane index refer to planes by position, so a plane that
 * loses its last member keeps its place in the list.
 */
#include "PhysicsStandingSupports.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "PhysicsBody.h"
#include "PhysicsConvert.h"
#include "PhysicsLayerMatrix.h"
#include "PhysicsSurface.h"

namespace engine {
namespace {

// Turns and sizes are told apart to a ten-thousandth; heights and rows to a
// fiftieth of the box, far finer than any gap between cubes of a block.
constexpr float kRotationSteps = 10000.0f;
constexpr float kExtentSteps = 100000.0f;
constexpr float kPlaceStepsPerHalfBox = 50.0f;
// Neighbours this far apart still merge: a quarter of a box lets nothing fall through.
constexpr float kMergedGapPerHalfBox = 0.5f;

[[nodiscard]] long Steps(float value, float steps) { return std::lround(value * steps); }

// A turn and its negative are the same; the one with w >= 0 names both.
[[nodiscard]] btQuaternion Canonical(btQuaternion q) { return q.getW() < 0 ? -q : q; }

// Undoes the turn about the world origin: y becomes the height of the plane, x and z the place
// within it. Boxes of the same turn thus share one set of axes.
[[nodiscard]] btVector3 InPlane(const btQuaternion& rotation, const btVector3& world) {
    return quatRotate(rotation.inverse(), world);
}

// One unbroken run of boxes along x. A row with a gap in it yields several, all with the same
// place.
struct Row {
    long place;  // the row's z in place steps
    float minX, maxX, minZ, maxZ;
};

}  // namespace

PhysicsStandingSupports::PhysicsStandingSupports(btDiscreteDynamicsWorld& world) : world_(world) {}

PhysicsStandingSupports::~PhysicsStandingSupports() {
    // The world holds plain pointers to these bodies, so they must leave it before their owners
    // free them.
    for (Plane& plane : planes_) {
        for (Support& support : plane.supports) world_.removeRigidBody(support.body.get());
    }
}

bool PhysicsStandingSupports::CanStand(const PhysicsBody& body) {
    return body.built() && body.kind() == PhysicsBodyKind::Static && !body.isTrigger();
}

std::size_t PhysicsStandingSupports::supportCount() const {
    std::size_t count = 0;
    for (const Plane& plane : planes_) count += plane.supports.size();
    return count;
}

PhysicsStandingSupports::PlaneKey PhysicsStandingSupports::KeyOf(const PhysicsBody& body) {
    const btTransform& pose = body.body().getWorldTransform();
    const btQuaternion rotation = Canonical(pose.getRotation());
    const Vector3 half = body.halfExtents();
    PlaneKey key;
    key.layer = body.layer();
    key.rotation = {Steps(rotation.getX(), kRotationSteps), Steps(rotation.getY(), kRotationSteps),
                    Steps(rotation.getZ(), kRotationSteps), Steps(rotation.getW(), kRotationSteps)};
    key.halfExtents = {Steps(half.x, kExtentSteps), Steps(half.y, kExtentSteps), Steps(half.z, kExtentSteps)};
    // The grid scales with the box: a half height of 0.05 gives 1000 steps per unit, so a height
    // of 0.25 becomes 250.
    key.height = Steps(InPlane(rotation, pose.getOrigin()).getY(), kPlaceStepsPerHalfBox / half.y);
    return key;
}

// The body must be built and already at its pose, since the key is read from it. One that moves
// has to leave first and join again afterwards, or it stays filed under its old height.
void PhysicsStandingSupports::Join(PhysicsBody& body) {
    assert(body.standingPlane() < 0 && "a box stands in one plane at a time");
    const PlaneKey key = KeyOf(body);
    // The index offered is the one a new plane is about to take; for a known key the stored index
    // stays and nothing is appended.
    auto [found, added] = planeIndex_.try_emplace(key, static_cast<int>(planes_.size()));
    if (added) {
        Plane plane;
        const btTransform& pose = body.body().getWorldTransform();
        plane.layer = body.layer();
        plane.rotation = Canonical(pose.getRotation());
        plane.halfExtents = body.halfExtents();
        plane.height = InPlane(plane.rotation, pose.getOrigin()).getY();
        planes_.push_back(std::move(plane));
    }
    Plane& plane = planes_[static_cast<std::size_t>(found->second)];
    body.SetStanding(found->second, static_cast<int>(plane.members.size()));
    plane.members.push_back(&body);
    plane.dirty = true;
    anyDirty_ = true;
}

void PhysicsStandingSupports::Leave(PhysicsBody& body) {
    if (body.standingPlane() < 0) return;
    Plane& plane = planes_[static_cast<std::size_t>(body.standingPlane())];
    const auto slot = static_cast<std::size_t>(body.standingSlot());
    assert(slot < plane.members.size() && plane.members[slot] == &body && "the plane knows its member");
    // The last member fills the gap and learns its new slot. The leaving body may itself be that
    // last member, so its own plane and slot are cleared only after this.
    plane.members[slot] = plane.members.back();
    plane.members[slot]->SetStanding(body.standingPlane(), static_cast<int>(slot));
    plane.members.pop_back();
    body.SetStanding(-1, -1);
    plane.dirty = true;
    anyDirty_ = true;
}

void PhysicsStandingSupports::MasksChanged() {
    for (Plane& plane : planes_) {
        for (Support& support : plane.supports) world_.removeRigidBody(support.body.get());
        // Group and mask are handed over when a box is added to the world. Rebuild keeps boxes
        // whose area is unchanged, so without emptying the list they would go on with the old
        // mask.
        plane.supports.clear();
        plane.dirty = true;
    }
    anyDirty_ = true;
}

void PhysicsStandingSupports::Refresh(const PhysicsLayerMatrix& layers) {
    if (!anyDirty_) return;
    anyDirty_ = false;
    for (Plane& plane : planes_) {
        if (!plane.dirty) continue;
        plane.dirty = false;
        Rebuild(plane, layers);
    }
}

// Works in two passes, boxes into runs along x and runs into rectangles along z: a full block of 3
// by 2 cubes gives two runs, then one rectangle.
std::vector<PhysicsStandingSupports::Rectangle> PhysicsStandingSupports::Merge(const Plane& plane) const {
    const Vector3 half = plane.halfExtents;
    const float zSteps = kPlaceStepsPerHalfBox / half.z;
    const float xSteps = kPlaceStepsPerHalfBox / half.x;
    struct Place {
        long row;
        float x, z;
    };
    std::vector<Place> places;
    places.reserve(plane.members.size());
    for (const PhysicsBody* member : plane.members) {
        const btVector3 at = InPlane(plane.rotation, member->body().getWorldTransform().getOrigin());
        places.push_back({Steps(at.getZ(), zSteps), at.getX(), at.getZ()});
    }
    std::sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
        if (a.row != b.row) return a.row < b.row;
        if (a.x != b.x) return a.x < b.x;
        return a.z < b.z;
    });

    // Runs along x within each row.
    std::vector<Row> rows;
    for (const Place& place : places) {
        // With a half width of 0.05 the gap may be 0.025: cubes at x 0 and 0.1 touch and merge,
        // while one at 0.3 leaves 0.15 free and starts a new run. Overlapping boxes give a
        // negative gap and merge too.
        if (!rows.empty() && rows.back().place == place.row &&
            place.x - half.x - rows.back().maxX <= kMergedGapPerHalfBox * half.x) {
            rows.back().maxX = std::max(rows.back().maxX, place.x + half.x);
            continue;
        }
        rows.push_back({place.row, place.x - half.x, place.x + half.x, place.z - half.z, place.z + half.z});
    }

    // Runs of the same span in neighbouring rows become one box.
    std::sort(rows.begin(), rows.end(), [xSteps](const Row& a, const Row& b) {
        const long aMin = Steps(a.minX, xSteps), bMin = Steps(b.minX, xSteps);
        if (aMin != bMin) return aMin < bMin;
        const long aMax = Steps(a.maxX, xSteps), bMax = Steps(b.maxX, xSteps);
        if (aMax != bMax) return aMax < bMax;
        return a.minZ < b.minZ;
    });
    std::vector<Rectangle> merged;
    const Row* previous = nullptr;
    for (const Row& row : rows) {
        const bool sameSpan = previous != nullptr && Steps(previous->minX, xSteps) == Steps(row.minX, xSteps) &&
                              Steps(previous->maxX, xSteps) == Steps(row.maxX, xSteps);
        // An equal span means the previous run went into the last rectangle, so that is the one to
        // extend.
        if (sameSpan && row.minZ - merged.back().maxZ <= kMergedGapPerHalfBox * half.z) {
            merged.back().maxZ = std::max(merged.back().maxZ, row.maxZ);
        } else {
            merged.push_back({row.minX, row.maxX, row.minZ, row.maxZ});
        }
        previous = &row;
    }
    return merged;
}

PhysicsStandingSupports::Support PhysicsStandingSupports::MakeSupport(const Plane& plane, const Rectangle& area) const {
    Support support;
    support.area = area;
    const btVector3 half((area.maxX - area.minX) * 0.5f, plane.halfExtents.y, (area.maxZ - area.minZ) * 0.5f);
    support.shape = std::make_unique<btBoxShape>(half);
    // Zero mass makes the body static, and without a motion state its pose is the one set below.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, support.shape.get());
    info.m_friction = kSurfaceFriction;
    support.body = std::make_unique<btRigidBody>(info);
    // No PhysicsBody stands behind a support, so code that reads the user pointer as one has to
    // sort supports out first, as the pair filter and the ray callback do.
    support.body->setUserPointer(nullptr);
    support.body->setCollisionFlags(support.body->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
    const btVector3 center((area.minX + area.maxX) * 0.5f, plane.height, (area.minZ + area.maxZ) * 0.5f);
    // The centre is in the plane's own axes; turning it by the plane's rotation reverses InPlane.
    support.body->setWorldTransform(btTransform(plane.rotation, quatRotate(plane.rotation, center)));
    support.body->forceActivationState(ISLAND_SLEEPING);
    return support;
}

void PhysicsStandingSupports::Rebuild(Plane& plane, const PhysicsLayerMatrix& layers) {
    std::vector<Rectangle> wanted = Merge(plane);
    // Boxes that come out the same stay in the world untouched.
    std::vector<Support> kept;
    for (Support& support : plane.supports) {
        const auto same = std::find(wanted.begin(), wanted.end(), support.area);
        if (same != wanted.end()) {
            // Each area is claimed once, so what remains in the list afterwards is exactly what
            // still needs a new box.
            wanted.erase(same);
            // Moving a support hands over its pointers only; the body stays at the address the
            // world knows.
            kept.push_back(std::move(support));
        } else {
            world_.removeRigidBody(support.body.get());
        }
    }
    for (const Rectangle& area : wanted) {
        kept.push_back(MakeSupport(plane, area));
        world_.addRigidBody(kept.back().body.get(), PhysicsLayerMatrix::GroupOf(plane.layer),
                            layers.MaskOf(plane.layer));
    }
    plane.supports = std::move(kept);
}

}  // namespace engine

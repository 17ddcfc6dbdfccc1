/*
 * Holds an object's place in the hierarchy and converts between local and world space. Local
 * position, rotation and scale are the stored truth; both world matrices are caches, rebuilt on
 * demand and invalidated down the subtree by MarkDirty. Rebuilding a matrix first brings the
 * parent's up to date, so a clean transform has clean ancestors. SetParent is the full way to move
 * a transform, while AttachChild and DetachChild change just the links and leave the caches and
 * activation hooks to their caller.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <cassert>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

// The parent and children are not copied: a copy has the same local values but no place in a
// hierarchy yet.
Transform::Transform(const Transform& other)
    : ComponentT<Transform>(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

void Transform::MarkDirty() {
    // A dirty transform's whole subtree is dirty already: nothing below is cached.
    if (dirty_) return;
    dirty_ = true;
    for (Transform* child : children_) child->MarkDirty();
}

void Transform::SetLocalPosition(Vector3 position) {
    localPosition_ = position;
    // With the flag cleared, MarkDirty does not return at once but visits the children even if
    // this transform was dirty before.
    dirty_ = false;
    MarkDirty();
}

void Transform::SetLocalRotation(Quaternion rotation) {
    localRotation_ = rotation.normalized();
    dirty_ = false;
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 scale) {
    localScale_ = scale;
    dirty_ = false;
    MarkDirty();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        localToWorld_ = parent_ != nullptr ? parent_->localToWorldMatrix() * local : local;
        dirty_ = false;
        // The inverse is not computed here, since many callers need just the forward matrix;
        // worldToLocalMatrix does it on first use.
        inverseStale_ = true;
    }
    return localToWorld_;
}

const Matrix4x4& Transform::worldToLocalMatrix() const {
    // This call must come first, because it is what sets inverseStale_ after a change.
    const Matrix4x4& toWorld = localToWorldMatrix();
    if (inverseStale_) {
        worldToLocal_ = toWorld.inverse();
        inverseStale_ = false;
    }
    return worldToLocal_;
}

Vector3 Transform::position() const {
    const Matrix4x4& m = localToWorldMatrix();
    return {m(0, 3), m(1, 3), m(2, 3)};
}

void Transform::SetPosition(Vector3 position) {
    SetLocalPosition(parent_ != nullptr ? parent_->InverseTransformPoint(position) : position);
}

Quaternion Transform::rotation() const {
    return parent_ != nullptr ? (parent_->rotation() * localRotation_).normalized() : localRotation_;
}

void Transform::SetRotation(Quaternion rotation) {
    SetLocalRotation(parent_ != nullptr ? Quaternion::Inverse(parent_->rotation()) * rotation : rotation);
}

Vector3 Transform::lossyScale() const {
    // Multiplies scales axis by axis and ignores rotation, so it is exact only while no rotated
    // child sits under an unevenly scaled parent.
    return parent_ != nullptr ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const { return worldToLocalMatrix().MultiplyPoint3x4(world); }

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
    const Vector3 direction = worldTarget - position();
    // A target closer than a millionth of a unit gives no usable direction, so the rotation is
    // left as it is.
    if (direction.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* at = this; at != nullptr; at = at->parent_) {
        // A transform counts as a child of itself; SetParent relies on this to refuse a transform
        // as its own parent.
        if (at == &ancestor) return true;
    }
    return false;
}

Transform& Transform::root() {
    Transform* at = this;
    while (at->parent_ != nullptr) at = at->parent_;
    return *at;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent != nullptr && parent->IsChildOf(*this)) {
        Log::Error("Transform: \"" + gameObject().name() + "\" cannot become a child of its own subtree");
        return;
    }
    // World values and the active state must be read before the links change, as they depend on
    // the old parent.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    const bool wasActive = gameObject().activeInHierarchy();

    if (parent_ != nullptr) parent_->DetachChild(*this);
    if (parent != nullptr) parent->AttachChild(*this, parent->childCount());

    if (worldPositionStays) {
        localPosition_ = parent != nullptr ? parent->InverseTransformPoint(worldPosition) : worldPosition;
        localRotation_ =
            parent != nullptr ? (Quaternion::Inverse(parent->rotation()) * worldRotation).normalized() : worldRotation;
        const Vector3 parentScale = parent != nullptr ? parent->lossyScale() : Vector3::one();
        // A parent scale of zero cannot be undone, so that axis keeps the world value. Otherwise a
        // world scale of 6 under a parent scale of 2 becomes a local 3.
        auto divide = [](float a, float b) { return b != 0.0f ? a / b : a; };
        localScale_ = {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                       divide(worldScale.z, parentScale.z)};
    }
    dirty_ = false;
    MarkDirty();
    // Comes last because it may run component hooks, which then see the finished transform.
    gameObject().world().OnActivationChanged(gameObject(), wasActive);
}

void Transform::AttachChild(Transform& child, int index) {
    index = std::clamp(index, 0, childCount());
    children_.insert(children_.begin() + index, &child);
    child.parent_ = this;
    child.gameObject().world().HierarchyChanged();
}

void Transform::DetachChild(Transform& child) {
    children_.erase(std::remove(children_.begin(), children_.end(), &child), children_.end());
    child.parent_ = nullptr;
    child.gameObject().world().HierarchyChanged();
}

Transform* Transform::GetChild(int index) const {
    assert(index >= 0 && index < childCount() && "GetChild index out of range");
    // Where asserts are compiled out, a bad index gives null.
    return index >= 0 && index < childCount() ? children_[static_cast<std::size_t>(index)] : nullptr;
}

int Transform::GetSiblingIndex() const {
    if (parent_ == nullptr) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (parent_ == nullptr) return;
    Transform* parent = parent_;
    // The world matrix stays valid through this, since the parent is the same before and after.
    // The index counts places after removal: with three children, SetAsLastSibling passes 3, and
    // AttachChild clamps it to 2, the last place.
    parent->DetachChild(*this);
    parent->AttachChild(*this, index);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(parent_ != nullptr ? parent_->childCount() : 0); }

// Follows names separated by slashes, one level of children per step; the first child with a
// matching name wins and there is no going back to try a later one. Inactive children match too.
// An empty path gives null, not this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty() && at != nullptr) {
        const auto slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* child : at->children_) {
            if (child->gameObject().name() == step) {
                next = child;
                break;
            }
        }
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at == this ? nullptr : at);
}

}  // namespace engine

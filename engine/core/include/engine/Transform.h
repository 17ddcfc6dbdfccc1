#pragma once

#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Matrix4x4.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"

namespace engine {

// Placement of a game object relative to its parent, and its place among the
// parent's ordered children. Every game object has exactly one.
class Transform final : public ComponentT<Transform> {
public:
    Transform() = default;
    Transform(const Transform& other);

    // ---- local placement ----
    [[nodiscard]] Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 position);
    [[nodiscard]] Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion rotation);
    [[nodiscard]] Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    [[nodiscard]] Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 scale);

    // ---- world placement ----
    [[nodiscard]] Vector3 position() const;
    void SetPosition(Vector3 position);
    [[nodiscard]] Quaternion rotation() const;
    void SetRotation(Quaternion rotation);
    [[nodiscard]] Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // The product of the scales up the hierarchy (exact without skew).
    [[nodiscard]] Vector3 lossyScale() const;

    [[nodiscard]] Vector3 forward() const { return rotation() * Vector3::forward(); }
    [[nodiscard]] Vector3 up() const { return rotation() * Vector3::up(); }
    [[nodiscard]] Vector3 right() const { return rotation() * Vector3::right(); }

    [[nodiscard]] const Matrix4x4& localToWorldMatrix() const;
    [[nodiscard]] const Matrix4x4& worldToLocalMatrix() const;
    [[nodiscard]] Vector3 TransformPoint(Vector3 local) const { return localToWorldMatrix().MultiplyPoint3x4(local); }
    [[nodiscard]] Vector3 InverseTransformPoint(Vector3 world) const;
    [[nodiscard]] Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    [[nodiscard]] Vector3 InverseTransformDirection(Vector3 world) const {
        return Quaternion::Inverse(rotation()) * world;
    }
    [[nodiscard]] Vector3 TransformVector(Vector3 local) const { return localToWorldMatrix().MultiplyVector(local); }

    void Translate(Vector3 offset) { SetPosition(position() + offset); }
    void Rotate(Vector3 eulerDegrees) { SetLocalRotation(localRotation_ * Quaternion::Euler(eulerDegrees)); }
    void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::up());

    // ---- hierarchy ----
    [[nodiscard]] Transform* parent() const { return parent_; }
    // With worldPositionStays the world placement is kept (the local one changes);
    // without it the local placement is kept. A parent inside this object's own
    // subtree is refused.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    [[nodiscard]] int childCount() const { return static_cast<int>(children_.size()); }
    [[nodiscard]] Transform* GetChild(int index) const;
    [[nodiscard]] const std::vector<Transform*>& children() const { return children_; }
    [[nodiscard]] int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // A direct child by name, or a path of names separated by "/" ("desk/Money").
    [[nodiscard]] Transform* Find(std::string_view path) const;
    [[nodiscard]] Transform& root();
    [[nodiscard]] bool IsChildOf(const Transform& ancestor) const;

private:
    friend class GameObject;
    friend class World;

    void MarkDirty();
    void AttachChild(Transform& child, int index);
    void DetachChild(Transform& child);

    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable Matrix4x4 localToWorld_;
    mutable bool dirty_ = true;
    // The inverse of localToWorld_, made when first asked for after it changed.
    mutable Matrix4x4 worldToLocal_;
    mutable bool inverseStale_ = true;
};

}  // namespace engine

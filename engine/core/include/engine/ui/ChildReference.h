#pragma once

#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "engine/LifeToken.h"
#include "engine/Transform.h"

namespace engine::ui {

// A widget's link to a component on its own object or below it (a button's
// target graphic, a slider's fill), kept as a path of child names so that a
// copy of the widget links to its own child, not the original's. A target set
// in code outside the widget's subtree is held by a weak link and is not copied.
template <typename T>
class ChildReference {
public:
    ChildReference() = default;
    ChildReference(const ChildReference& other) : path_(other.path_), hasPath_(other.hasPath_) {}
    ChildReference& operator=(const ChildReference&) = delete;

    // "" is the owner itself, "Fill Area/Fill" a child of a child.
    void SetPath(std::string path) {
        path_ = std::move(path);
        hasPath_ = true;
        target_ = {};
    }
    [[nodiscard]] const std::string& path() const { return path_; }

    void Set(const Transform& owner, T* target) {
        target_ = {};
        path_.clear();
        hasPath_ = false;
        if (target == nullptr) return;
        target_ = target->template WeakAs<T>();
        const Transform* at = &target->transform();
        if (at != &owner && !at->IsChildOf(owner)) return;
        hasPath_ = true;
        for (; at != &owner; at = at->parent()) {
            path_ = path_.empty() ? at->gameObject().name() : at->gameObject().name() + "/" + path_;
        }
    }

    // The target, found again after a copy; none when it is gone or was never set.
    [[nodiscard]] T* Resolve(const Transform& owner) const {
        if (T* linked = target_.get(); linked != nullptr && !linked->destroyed()) return linked;
        if (!hasPath_) return nullptr;
        Transform* at = path_.empty() ? &owner.gameObject().transform() : owner.Find(path_);
        if (at == nullptr) return nullptr;
        T* found = at->gameObject().template GetComponent<T>();
        if (found != nullptr) target_ = found->template WeakAs<T>();
        return found;
    }

private:
    std::string path_;
    bool hasPath_ = false;
    mutable WeakRef<T> target_;
};

}  // namespace engine::ui

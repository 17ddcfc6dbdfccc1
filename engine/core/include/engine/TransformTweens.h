#pragma once

#include <cassert>
#include <functional>

#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/TweenManager.h"
#include "engine/Vector3.h"
#include "engine/World.h"

namespace engine {

// How a rotation tween turns.
enum class RotateMode {
    EulerNumbers,  // each Euler angle is interpolated as a number: +360 on y is one full turn
    Shortest,      // the shorter way from the start rotation to the end rotation, never beyond 360°
};

// Shortcuts for the tweens game code makes most: on a transform (in the
// manager of the transform's world; the tween is dropped safely when the
// object dies, and Kill(transform) finds it), or on any value through a getter
// and a setter in the current world's manager.
namespace Tweens {

[[nodiscard]] inline TweenManager& ManagerOf(const Transform& transform) {
    return TweenManager::Of(transform.gameObject().world());
}

[[nodiscard]] inline TweenManager& CurrentManager() {
    World* world = World::Current();
    assert(world != nullptr && "tweens need a current world");
    return TweenManager::Of(*world);
}

inline Tween OnTransform(Transform& transform, Tween tween) { return tween.SetTarget(&transform).SetLink(transform); }

// World position.
inline Tween Move(Transform& transform, Vector3 position, float duration) {
    Transform* t = &transform;
    return OnTransform(transform, ManagerOf(transform).To([t] { return t->position(); },
                                                          [t](Vector3 v) { t->SetPosition(v); }, position, duration));
}

inline Tween MoveLocal(Transform& transform, Vector3 localPosition, float duration) {
    Transform* t = &transform;
    return OnTransform(transform,
                       ManagerOf(transform).To([t] { return t->localPosition(); },
                                               [t](Vector3 v) { t->SetLocalPosition(v); }, localPosition, duration));
}

// World rotation given as Euler angles.
inline Tween Rotate(Transform& transform, Vector3 eulerAngles, float duration,
                    RotateMode mode = RotateMode::EulerNumbers) {
    Transform* t = &transform;
    TweenManager& manager = ManagerOf(transform);
    if (mode == RotateMode::Shortest) {
        return OnTransform(transform,
                           manager.To([t] { return t->rotation(); }, [t](Quaternion q) { t->SetRotation(q); },
                                      Quaternion::Euler(eulerAngles), duration));
    }
    return OnTransform(transform, manager.To([t] { return t->eulerAngles(); }, [t](Vector3 v) { t->SetEulerAngles(v); },
                                             eulerAngles, duration));
}

inline Tween RotateLocal(Transform& transform, Vector3 localEulerAngles, float duration,
                         RotateMode mode = RotateMode::EulerNumbers) {
    Transform* t = &transform;
    TweenManager& manager = ManagerOf(transform);
    if (mode == RotateMode::Shortest) {
        return OnTransform(transform,
                           manager.To([t] { return t->localRotation(); }, [t](Quaternion q) { t->SetLocalRotation(q); },
                                      Quaternion::Euler(localEulerAngles), duration));
    }
    return OnTransform(transform,
                       manager.To([t] { return t->localEulerAngles(); }, [t](Vector3 v) { t->SetLocalEulerAngles(v); },
                                  localEulerAngles, duration));
}

inline Tween ScaleLocal(Transform& transform, Vector3 localScale, float duration) {
    Transform* t = &transform;
    return OnTransform(transform,
                       ManagerOf(transform).To([t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); },
                                               localScale, duration));
}

// Shakes the local position; it ends where it started.
inline Tween ShakePosition(Transform& transform, const TweenManager::ShakeSettings& settings) {
    Transform* t = &transform;
    return OnTransform(transform, ManagerOf(transform).Shake([t] { return t->localPosition(); },
                                                             [t](Vector3 v) { t->SetLocalPosition(v); }, settings));
}

// Kills the tweens made on `transform` by these shortcuts (or targeted at it).
inline int Kill(Transform& transform, bool complete = false) {
    TweenManager* manager = TweenManager::Find(transform.gameObject().world());
    return manager != nullptr ? manager->KillAll(&transform, complete) : 0;
}

// Any value, in the current world (alpha and colour of widgets, counters).
inline Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
    return CurrentManager().To(std::move(getter), std::move(setter), end, duration);
}
inline Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration) {
    return CurrentManager().To(std::move(getter), std::move(setter), end, duration);
}
inline Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration) {
    return CurrentManager().To(std::move(getter), std::move(setter), end, duration);
}

}  // namespace Tweens
}  // namespace engine

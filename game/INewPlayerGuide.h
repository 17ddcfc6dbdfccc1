#pragma once

#include <string_view>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The new-player guide as the game sees it: the game shows a step (pointing at
// a target, or with the 3D finger), records the steps it sees the player finish
// and hides the guide's 3D finger. The panels' guide implements it.
class INewPlayerGuide {
public:
    virtual ~INewPlayerGuide() = default;

    // Shows the step unless a step is showing already; `target` is what it points at (none: nothing).
    virtual void OnShow(std::string_view guideName, engine::Transform* target) = 0;
    // Records `GuideStr` finished; true only when this call finished it.
    virtual bool GuideFinishCondition(std::string_view GuideStr) = 0;
    // Shows or hides the 3D finger.
    virtual void Set3DFingerActive(bool fingerActive) = 0;
    // The guide's object (shown while a step is on screen).
    [[nodiscard]] virtual engine::GameObject& GuideObject() = 0;
};

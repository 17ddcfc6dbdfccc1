#pragma once

#include <string_view>

namespace engine {
class GameObject;
}

// The new-player guide as the game sees it: the game records the steps it sees
// the player finish and hides the guide's 3D finger. The panels' guide implements it.
class INewPlayerGuide {
public:
    virtual ~INewPlayerGuide() = default;

    // Records `GuideStr` finished; true only when this call finished it.
    virtual bool GuideFinishCondition(std::string_view GuideStr) = 0;
    // Shows or hides the 3D finger.
    virtual void Set3DFingerActive(bool fingerActive) = 0;
    // The guide's object (shown while a step is on screen).
    [[nodiscard]] virtual engine::GameObject& GuideObject() = 0;
};

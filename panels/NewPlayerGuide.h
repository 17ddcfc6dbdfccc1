#pragma once

#include <string_view>

#include "engine/Component.h"
#include "engine/LifeToken.h"
#include "framework/ui/GamePanels.h"
#include "game/INewPlayerGuide.h"

namespace engine {
class Animation;
class ComponentRegistry;
class SpriteRenderer;
class Transform;
}  // namespace engine

// The new-player guide: eight named steps that lead a new player through the
// first plays. Each step is recorded finished once, by the screen that sees the
// player do it; a finished step is never shown again and the record is part of
// the saved progress. A component on the guide object "UINewPlayerGuide",
// which the game controller creates on first use. Main thread only.
//
// LATER(first-play): showing a step with its pointing finger (the guide's screens).
class NewPlayerGuide final : public engine::ComponentT<NewPlayerGuide>, public INewPlayerGuide {
public:
    static constexpr std::string_view kTemplatePath = GamePanels::NewPlayerGuide.path;
    static constexpr std::string_view kFingerParentName = "FingerParent";
    static constexpr std::string_view kFingerPath = "FingerParent/Finger";
    // The scene's 3D finger that shows the cutting stroke over the model.
    static constexpr std::string_view k3DFingerObjectName = "finger";

    NewPlayerGuide() = default;
    // A copy looks its parts up again when it is set up.
    NewPlayerGuide(const NewPlayerGuide& other) : ComponentT(other), INewPlayerGuide(other) {}

    engine::WeakRef<engine::Transform> fingerParent;
    engine::WeakRef<engine::Animation> fingerAnimation;  // the 2D pointing finger
    engine::WeakRef<engine::Transform> _target;          // what the current step points at
    engine::WeakRef<engine::Animation> _3DFinger;
    engine::WeakRef<engine::SpriteRenderer> _3dFingerRenderer;

    // Finds the fingers (each may be missing: the guide then records steps only).
    void Awake() override;

    // Records `GuideStr` finished, hides the fingers and the guide, counts the step
    // and reports its analytics event. True only when this call finished it.
    bool GuideFinishCondition(std::string_view GuideStr = "") override;
    // Shows or hides the 3D finger.
    void Set3DFingerActive(bool fingerActive = true) override;
    [[nodiscard]] engine::GameObject& GuideObject() override { return gameObject(); }
    // Reports the analytics event of a finished step; nothing for a step without one.
    static void GABuried(std::string_view str);

    // Makes "NewPlayerGuide" known to templates and scenes.
    static void RegisterComponent(engine::ComponentRegistry& registry);
};

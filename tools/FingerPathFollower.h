#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/AnimatedFloatTarget.h"
#include "engine/Component.h"
#include "engine/Quaternion.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

// Moves its object along a finger path of the resources ("FingerPathJson/<item>/<item><mesh>",
// PathPlacer), its curve sampled evenly `spacing` apart. The path lies in the object's own
// plane as it was placed: path x along its local right, path y along its local up,
// `unitsPerPathUnit` of its parent's units a path unit, and the path's (0, 0) where the object
// stood. An animation clip moves it through the float "pathProgress", 0 at the path's first
// point and 1 at its last, evenly along the curve between them; so one clip holds the timing of
// the stroke and of whatever else the finger does with it (a press, a lift).
class FingerPathFollower final : public engine::ComponentT<FingerPathFollower>, public engine::AnimatedFloatTarget {
public:
    static constexpr std::string_view kProgressProperty = "pathProgress";

    std::string itemName;
    int itemMeshId = 0;
    float spacing = 0.1f;
    float unitsPerPathUnit = 1.0f;

    // Remembers where the object stands and loads the path; a missing or unreadable file leaves
    // the object where it stands (logged).
    void Awake() override;
    bool SetAnimatedFloat(std::string_view property, float value) override;
    // Puts the object at `progress` (clamped to 0..1) of the way along the path.
    void SetPathProgress(float progress);

    // The path's points as sampled, in path units; empty without a path.
    [[nodiscard]] const std::vector<engine::Vector2>& samples() const { return samples_; }
    // Where a point in path units puts the object (its local position).
    [[nodiscard]] engine::Vector3 LocalPositionOf(engine::Vector2 pathPoint) const;

private:
    void LoadPath();

    std::vector<engine::Vector2> samples_;
    engine::Vector3 origin_;
    engine::Quaternion plane_ = engine::Quaternion::identity();
};

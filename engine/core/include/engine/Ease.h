#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The shape of a tween's progress over its duration. Every curve maps 0 to 0
// and 1 to 1; Back and Elastic overshoot in between.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The eased progress for a linear progress `t` in [0, 1] (clamped).
[[nodiscard]] float ApplyEase(Ease ease, float t);

// The name content uses for an ease ("Linear", "OutQuad", ...).
[[nodiscard]] std::string_view EaseName(Ease ease);
// The ease of that name (as EaseName writes it); none for an unknown name.
[[nodiscard]] std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace engine

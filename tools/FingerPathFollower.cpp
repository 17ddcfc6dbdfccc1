/*
 * Places an object along a sampled finger path according to an animated progress value. Awake must
 * run first: it stores the starting position and rotation and then fills the samples. Later
 * positions are computed from that stored start, not from the current one, so repeated updates
 * don't add up.
 */
#include "tools/FingerPathFollower.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "tools/FingerPathFile.h"
#include "tools/PathPlacer.h"

void FingerPathFollower::Awake() {
    origin_ = transform().localPosition();
    plane_ = transform().localRotation();
    LoadPath();
}

void FingerPathFollower::LoadPath() {
    // Cleared first, so a failed load leaves no samples and SetPathProgress then does nothing.
    samples_.clear();
    const std::optional<TotalFingerPath> read = PathPlacer::ReadFingerPath(itemName, itemMeshId);
    if (!read) {
        engine::Log::Error("FingerPathFollower \"" + gameObject().name() + "\": no finger path \"" +
                           PathPlacer::ResourcePath(itemName, itemMeshId) + "\"; it stays where it stands");
        return;
    }
    samples_ = FingerPathFile::Curve(*read).CalculateEvenlySpacedPoints(spacing);
}

bool FingerPathFollower::SetAnimatedFloat(std::string_view property, float value) {
    if (property != kProgressProperty) return false;
    SetPathProgress(value);
    return true;
}

void FingerPathFollower::SetPathProgress(float progress) {
    if (samples_.empty()) return;
    // The samples lie evenly along the curve: a share of their count is a share of its length.
    const float at =
        std::clamp(std::isfinite(progress) ? progress : 0.0f, 0.0f, 1.0f) * static_cast<float>(samples_.size() - 1);
    // With 11 samples, progress 0.25 gives 2.5, half way between samples 2 and 3. At progress 1
    // both indices are 10, which the min below keeps in range.
    const auto before = static_cast<std::size_t>(std::floor(at));
    const std::size_t after = std::min(before + 1, samples_.size() - 1);
    const float between = at - static_cast<float>(before);
    const engine::Vector2 point = samples_[before] + (samples_[after] - samples_[before]) * between;
    transform().SetLocalPosition(LocalPositionOf(point));
}

engine::Vector3 FingerPathFollower::LocalPositionOf(engine::Vector2 pathPoint) const {
    return origin_ + plane_ * engine::Vector3(pathPoint.x * unitsPerPathUnit, pathPoint.y * unitsPerPathUnit, 0.0f);
}

#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "engine/Vector2.h"

// An editable 2D path of cubic Bezier segments: anchor, control, control, anchor, …
// An open path of n segments holds 3n + 1 points; a closed one 3n, its last segment
// running from the last anchor back to point 0. With automatic control points the
// controls follow the anchors and cannot be moved themselves.
class CurvesPath {
public:
    // Most points CalculateEvenlySpacedPoints gives; a finer sampling than that is refused.
    static constexpr std::size_t kMaxSampledPoints = 1'000'000;

    // One segment around `centre`: (−1, 0), (−0.5, 0.5), (0.5, −0.5), (1, 0) from it.
    explicit CurvesPath(engine::Vector2 centre);

    [[nodiscard]] const std::vector<engine::Vector2>& _points() const { return points; }
    [[nodiscard]] engine::Vector2 operator[](std::size_t i) const { return points[i]; }
    [[nodiscard]] int NumPoints() const { return static_cast<int>(points.size()); }
    [[nodiscard]] int NumSegments() const { return NumPoints() / 3; }
    [[nodiscard]] bool IsClosed() const { return isClosed; }
    // Closing adds the two controls of the segment back to point 0; opening takes them away.
    void SetIsClosed(bool closed);
    [[nodiscard]] bool AutoSetControlPoints() const { return autoSetControlPoints; }
    // Turning it on places every control point at once.
    void SetAutoSetControlPoints(bool automatic);

    // Replaces the points.
    void SvaePath(std::vector<engine::Vector2> _points);
    void AddSegment(engine::Vector2 anchorPos);
    void SplitSegment(engine::Vector2 anchorPos, int segmentIndex);
    // Only while more than two segments are left (more than one on an open path).
    void DeleteSegment(int anchorIndex);
    void MovePoint(int i, engine::Vector2 pos);
    void RemoveAllPoints(const std::vector<engine::Vector2>& resetPos);
    [[nodiscard]] std::array<engine::Vector2, 4> GetPointsInSegment(int i) const;
    // Points `spacing` apart along the curve, from the first point on. A spacing that is not a
    // positive number, or a sampling finer than kMaxSampledPoints, gives the first point alone
    // (logged); so does a path without segments.
    [[nodiscard]] std::vector<engine::Vector2> CalculateEvenlySpacedPoints(float spacing,
                                                                           float resolution = 1.0f) const;
    void AutoSetAllControlPoints();
    void AutoSetAllAffectedControlPoints(int updatedAnchorIndex);
    void AutoSetAnchorControlPoints(int anchorIndex);
    void AutoSetStartAndEndControls();
    // (i + count) mod count: right for i ≥ −count.
    [[nodiscard]] int LoopIndex(int i) const;

private:
    [[nodiscard]] bool Reaches(int i) const { return (i >= 0 && i < NumPoints()) || isClosed; }
    [[nodiscard]] engine::Vector2& At(int i) { return points[static_cast<std::size_t>(LoopIndex(i))]; }

    std::vector<engine::Vector2> points;
    bool isClosed = false;
    bool autoSetControlPoints = false;
};

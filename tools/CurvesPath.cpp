/*
 * Edits a chain of cubic Bezier segments kept in one flat vector and samples it at even distances.
 * Anchors sit at indices divisible by 3 with their controls at the indices beside them, so
 * inserting or deleting an anchor shifts the points by three to keep that rhythm. With automatic
 * controls on, adding, splitting at or moving an anchor re-places the controls around it and then,
 * on an open path, the two outermost ones. Indices that may run past an end go through LoopIndex,
 * which lets a closed path join its last anchor to point 0.
 */
#include "tools/CurvesPath.h"

#include <cmath>
#include <string>

#include "engine/Log.h"
#include "tools/Bezier.h"

namespace {

[[nodiscard]] bool Finite(float value) { return std::isfinite(value); }

}  // namespace

CurvesPath::CurvesPath(engine::Vector2 centre)
    : points{centre + engine::Vector2{-1.0f, 0.0f}, centre + engine::Vector2{-0.5f, 0.5f},
             centre + engine::Vector2{0.5f, -0.5f}, centre + engine::Vector2{1.0f, 0.0f}} {}

// Adding the count first keeps the remainder from going negative: with 6 points, -1 becomes 5 and
// 6 becomes 0. An empty path gives 0 instead of dividing by zero.
int CurvesPath::LoopIndex(int i) const {
    const int count = NumPoints();
    return count > 0 ? (i + count) % count : 0;
}

void CurvesPath::SvaePath(std::vector<engine::Vector2> _points) { points = std::move(_points); }

void CurvesPath::AddSegment(engine::Vector2 anchorPos) {
    const engine::Vector2 last = points.back();
    // The first new control mirrors the old last control across the old end anchor, so the curve
    // runs on without a corner: end (1, 0) and control (0.5, -0.5) give (1.5, 0.5). The path must
    // hold at least two points here.
    points.push_back(last * 2.0f - points[points.size() - 2]);
    points.push_back((points.back() + anchorPos) * 0.5f);
    points.push_back(anchorPos);
    if (autoSetControlPoints) AutoSetAllAffectedControlPoints(NumPoints() - 1);
}

void CurvesPath::SplitSegment(engine::Vector2 anchorPos, int segmentIndex) {
    // Inserts between the segment's two controls, so each stays beside its own anchor. For segment
    // 0 the new points take indices 2 to 4, the new anchor lands on 3 and the old second control
    // moves to 5; the two placeholder controls are filled in below.
    const auto at = points.begin() + 3 * segmentIndex + 2;
    points.insert(at, {engine::Vector2{}, anchorPos, engine::Vector2{}});
    if (autoSetControlPoints) {
        AutoSetAllAffectedControlPoints(3 * segmentIndex + 3);
    } else {
        AutoSetAnchorControlPoints(3 * segmentIndex + 3);
    }
}

void CurvesPath::DeleteSegment(int anchorIndex) {
    if (!(NumSegments() > 2 || (!isClosed && NumSegments() > 1))) return;
    if (anchorIndex == 0) {
        // On a closed path the last point is the control leading into point 0. Anchor 3 is about
        // to become point 0, so its incoming control, point 2, is copied there before the first
        // three points go.
        if (isClosed) points.back() = points[2];
        points.erase(points.begin(), points.begin() + 3);
    } else if (anchorIndex == NumPoints() - 1 && !isClosed) {
        points.erase(points.begin() + anchorIndex - 2, points.begin() + anchorIndex + 1);
    } else {
        points.erase(points.begin() + anchorIndex - 1, points.begin() + anchorIndex + 2);
    }
}

void CurvesPath::MovePoint(int i, engine::Vector2 pos) {
    // Taken before the point is overwritten, since the anchor's two controls are shifted by the
    // same amount below.
    const engine::Vector2 delta = pos - points[static_cast<std::size_t>(i)];
    if (i % 3 != 0 && autoSetControlPoints) return;
    points[static_cast<std::size_t>(i)] = pos;
    if (autoSetControlPoints) {
        AutoSetAllAffectedControlPoints(i);
        return;
    }
    if (i % 3 == 0) {
        if (i + 1 < NumPoints() || isClosed) At(i + 1) += delta;
        if (i - 1 >= 0 || isClosed) At(i - 1) += delta;
        return;
    }
    const bool nextIsAnchor = (i + 1) % 3 == 0;
    const int anchorIndex = nextIsAnchor ? i + 1 : i - 1;
    // The control on the other side of the same anchor: moving point 2 turns point 4 about anchor
    // 3. It keeps its distance from the anchor and only changes direction, so the curve stays
    // smooth there. The end controls of an open path have no such partner.
    const int oppositeIndex = nextIsAnchor ? i + 2 : i - 2;
    if (!Reaches(oppositeIndex)) return;
    const engine::Vector2 anchor = At(anchorIndex);
    const float distance = (anchor - At(oppositeIndex)).magnitude();
    At(oppositeIndex) = anchor + (anchor - pos).normalized() * distance;
}

void CurvesPath::SetIsClosed(bool closed) {
    if (closed == isClosed) return;
    isClosed = closed;
    if (isClosed) {
        // Both new controls mirror existing ones, so the joins are smooth: the first continues
        // past the last anchor, the second leads into point 0. The order matters, because
        // points.back() must still be the last anchor here.
        points.push_back(points.back() * 2.0f - points[points.size() - 2]);
        points.push_back(points[0] * 2.0f - points[1]);
        if (autoSetControlPoints) {
            AutoSetAnchorControlPoints(0);
            AutoSetAnchorControlPoints(NumPoints() - 3);
        }
    } else {
        points.erase(points.end() - 2, points.end());
        if (autoSetControlPoints) AutoSetStartAndEndControls();
    }
}

void CurvesPath::SetAutoSetControlPoints(bool automatic) {
    if (automatic == autoSetControlPoints) return;
    autoSetControlPoints = automatic;
    if (automatic) AutoSetAllControlPoints();
}

void CurvesPath::RemoveAllPoints(const std::vector<engine::Vector2>& resetPos) { points = resetPos; }

std::array<engine::Vector2, 4> CurvesPath::GetPointsInSegment(int i) const {
    return {points[static_cast<std::size_t>(3 * i)], points[static_cast<std::size_t>(3 * i + 1)],
            points[static_cast<std::size_t>(3 * i + 2)], points[static_cast<std::size_t>(LoopIndex(3 * i + 3))]};
}

std::vector<engine::Vector2> CurvesPath::CalculateEvenlySpacedPoints(float spacing, float resolution) const {
    std::vector<engine::Vector2> result;
    if (points.empty()) return result;
    result.push_back(points[0]);
    // The comparisons are negated so that NaN, which compares false with everything, is refused
    // too.
    if (!(spacing > 0.0f) || !Finite(spacing) || !(resolution > 0.0f) || !Finite(resolution)) {
        engine::Log::Error("CurvesPath: spacing " + std::to_string(spacing) + " and resolution " +
                           std::to_string(resolution) + " must be positive numbers; the path is its first point");
        return result;
    }
    engine::Vector2 previous = points[0];
    float carried = 0.0f;
    for (int s = 0; s < NumSegments(); ++s) {
        const auto [p0, p1, p2, p3] = GetPointsInSegment(s);
        const float net = (p0 - p1).magnitude() + (p1 - p2).magnitude() + (p2 - p3).magnitude();
        // A rough curve length, the chord plus half the control polygon. The constructor's segment
        // has chord 2 and polygon about 2.83, so the estimate is about 3.41 and resolution 1 gives
        // 35 steps.
        const float estimate = (p0 - p3).magnitude() + net * 0.5f;
        const double steps = std::ceil(static_cast<double>(estimate) * resolution * 10.0);
        const double spacings = (static_cast<double>(net) + estimate) / spacing;  // more than the points to come
        // Checked as doubles before the cast below, because converting a value outside int's range
        // is undefined.
        if (!std::isfinite(steps) || !std::isfinite(spacings) || steps > static_cast<double>(kMaxSampledPoints) ||
            static_cast<double>(result.size()) + spacings > static_cast<double>(kMaxSampledPoints)) {
            engine::Log::Error(
                "CurvesPath: segment " + std::to_string(s) +
                " would be sampled finer than the most points a path gives; the path is its first point");
            return {points[0]};
        }
        const int n = std::max(1, static_cast<int>(steps));
        float t = 0.0f;
        while (t <= 1.0f) {
            t += 1.0f / static_cast<float>(n);
            const engine::Vector2 q = Bezier::EvaluateCubic(p0, p1, p2, p3, t);
            carried += (previous - q).magnitude();
            // `carried` is the distance walked since the last point given out, and it runs on
            // across segments. One step may cover several spacings: with spacing 1, going from (0,
            // 0) to (2.5, 0) steps back 1.5 and then 0.5 from q, giving (1, 0) and (2, 0), and
            // leaves 0.5 for the next step.
            while (carried >= spacing) {
                carried -= spacing;
                const engine::Vector2 e = q + (previous - q).normalized() * carried;
                result.push_back(e);
                previous = e;
            }
            previous = q;
        }
    }
    return result;
}

void CurvesPath::AutoSetAnchorControlPoints(int anchorIndex) {
    const engine::Vector2 anchor = At(anchorIndex);
    engine::Vector2 dir;
    float distances[2] = {0.0f, 0.0f};
    if (anchorIndex - 3 >= 0 || isClosed) {
        const engine::Vector2 offset = At(anchorIndex - 3) - anchor;
        dir += offset.normalized();
        distances[0] = offset.magnitude();
    }
    if (anchorIndex + 3 < NumPoints() || isClosed) {
        const engine::Vector2 offset = At(anchorIndex + 3) - anchor;
        dir -= offset.normalized();
        // The negative sign puts the second control on the opposite side of the anchor from the
        // first. With neighbours at (-2, 0) and (4, 0) around (0, 0), dir is (-1, 0) and the
        // distances are 2 and -4, so the controls land at (-1, 0) and (2, 0), half way to each
        // neighbour.
        distances[1] = -offset.magnitude();
    }
    dir = dir.normalized();
    for (int k = 0; k < 2; ++k) {
        const int control = anchorIndex - 1 + 2 * k;
        if ((control >= 0 && control < NumPoints()) || isClosed) At(control) = anchor + dir * distances[k] * 0.5f;
    }
}

void CurvesPath::AutoSetStartAndEndControls() {
    if (isClosed || NumPoints() < 4) return;
    const std::size_t count = points.size();
    // Reads the inner controls, points 2 and count - 3, so the anchors' own controls must have
    // been placed first.
    points[1] = (points[0] + points[2]) * 0.5f;
    points[count - 2] = (points[count - 1] + points[count - 3]) * 0.5f;
}

void CurvesPath::AutoSetAllControlPoints() {
    for (int i = 0; i < NumPoints(); i += 3) AutoSetAnchorControlPoints(i);
    AutoSetStartAndEndControls();
}

void CurvesPath::AutoSetAllAffectedControlPoints(int updatedAnchorIndex) {
    // The neighbouring anchors are redone as well, since the direction of their controls depends
    // on where this anchor lies.
    for (int i = updatedAnchorIndex - 3; i <= updatedAnchorIndex + 3; i += 3) {
        if ((i >= 0 && i < NumPoints()) || isClosed) AutoSetAnchorControlPoints(LoopIndex(i));
    }
    AutoSetStartAndEndControls();
}

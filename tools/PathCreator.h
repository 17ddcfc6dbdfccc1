#pragma once

#include <optional>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "tools/CurvesPath.h"

// Owns an editable path (a component); the colours, sizes and flags are the starting
// settings of an editing view.
class PathCreator final : public engine::ComponentT<PathCreator> {
public:
    std::optional<CurvesPath> path;
    engine::Color anchorCol{1, 0, 0, 1};
    engine::Color controlCol = engine::Color::white();
    engine::Color segmentCol{0, 1, 0, 1};
    engine::Color selectedSegmentCol{1, 1, 0, 1};
    float anchorDiameter = 4.0f;
    float controlDiameter = 2.0f;
    bool displayControlPoints = true;
    bool isShowPointNum = false;

    // A new one-segment path around the object's local x and y.
    void CreatePath();
    void Reset() { CreatePath(); }
    // The path, made when there is none yet.
    CurvesPath& Path();
    // The path's points as a scene gives them (anchor, control, control, anchor, …: 3n + 1 for n
    // segments, at least one). Another count, or a coordinate that is not a finite number, keeps
    // the path as it was (logged).
    void SetPoints(std::vector<engine::Vector2> points);
};

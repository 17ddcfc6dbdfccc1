/*
 * Creates a component's curve on first use and replaces its points only with a list that passes
 * every check.
 */
#include "tools/PathCreator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"

void PathCreator::CreatePath() {
    const engine::Vector3 at = transform().localPosition();
    path.emplace(engine::Vector2{at.x, at.y});
}

CurvesPath& PathCreator::Path() {
    if (!path) CreatePath();
    return *path;
}

void PathCreator::SetPoints(std::vector<engine::Vector2> points) {
    const bool finite = std::all_of(points.begin(), points.end(), [](engine::Vector2 point) {
        return std::isfinite(point.x) && std::isfinite(point.y);
    });
    // The remainder test accepts 4, 7 or 10 points and refuses 5 or 6. It runs before Path() is
    // called, so a refused list doesn't even create a path.
    if (points.empty() || points.size() % 3 != 1 || !finite) {
        const std::string problem = !finite ? "a coordinate is not a finite number"
                                            : std::to_string(points.size()) +
                                                  " points make no open path (anchor, control, control, anchor, …: "
                                                  "3n + 1 points)";
        engine::Log::Error("PathCreator \"" + gameObject().name() + "\": " + problem + "; the path stays as it was");
        return;
    }
    Path().SvaePath(std::move(points));
}

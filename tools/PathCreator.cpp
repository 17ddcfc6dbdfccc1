#include "tools/PathCreator.h"

#include "engine/Transform.h"

void PathCreator::CreatePath() {
    const engine::Vector3 at = transform().localPosition();
    path.emplace(engine::Vector2{at.x, at.y});
}

CurvesPath& PathCreator::Path() {
    if (!path) CreatePath();
    return *path;
}

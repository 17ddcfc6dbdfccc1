#pragma once

#include "engine/Component.h"
#include "engine/LifeToken.h"
#include "engine/Transform.h"

namespace Zentrik {

// One pooled object: its transform and its voxel cube component ("Cube"), when it has one.
// Both are watched: a node whose object died reads as empty.
struct DataNode {
    engine::WeakRef<engine::Transform> _objTran;
    engine::WeakRef<engine::Component> _cube;

    [[nodiscard]] bool empty() const { return !_objTran.alive(); }
};

}  // namespace Zentrik

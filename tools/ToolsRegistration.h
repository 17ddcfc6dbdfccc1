#pragma once

#include "engine/ComponentRegistry.h"

// Makes "BezierBase", "FingerPathFollower", "PathCreator", "PathPlacer", "RoadCreator", "TerrainGenerator" and "WaveGenerator"
// known to templates and scenes.
void RegisterToolsComponents(engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance());

/*
 * Ties component names, as templates and scenes write them, to their classes and to the fields
 * that data may set. Each Register call names one class and lists its fields, either by member
 * pointer, which reaches the member directly, or by member function, which runs the class's own
 * code on the value.
 */
#include "tools/ToolsRegistration.h"

#include "tools/BezierBase.h"
#include "tools/FingerPathFollower.h"
#include "tools/PathCreator.h"
#include "tools/PathPlacer.h"
#include "tools/RoadCreator.h"
#include "tools/TerrainGenerator.h"
#include "tools/WaveGenerator.h"

void RegisterToolsComponents(engine::ComponentRegistry& registry) {
    registry.Register<Zentrik::BezierBase>(
        "BezierBase", engine::Field<Zentrik::BezierBase>("jumpHeight", &Zentrik::BezierBase::jumpHeight),
        engine::Field<Zentrik::BezierBase>("moveSpeed", &Zentrik::BezierBase::moveSpeed));
    registry.Register<FingerPathFollower>(
        "FingerPathFollower", engine::Field<FingerPathFollower>("itemName", &FingerPathFollower::itemName),
        engine::Field<FingerPathFollower>("itemMeshId", &FingerPathFollower::itemMeshId),
        engine::Field<FingerPathFollower>("spacing", &FingerPathFollower::spacing),
        engine::Field<FingerPathFollower>("unitsPerPathUnit", &FingerPathFollower::unitsPerPathUnit));
    // Points go in through SetPoints, not straight into a member.
    registry.Register<PathCreator>("PathCreator", engine::Field<PathCreator>("points", &PathCreator::SetPoints));
    registry.Register<PathPlacer>("PathPlacer", engine::Field<PathPlacer>("spacing", &PathPlacer::spacing),
                                  engine::Field<PathPlacer>("resolution", &PathPlacer::resolution));
    // Spacing goes through SetSpacing so that loaded values stay within 0.05 to 1.5; a plain
    // member pointer would bypass that range. The other three fields are reached directly.
    registry.Register<RoadCreator>(
        "RoadCreator", engine::Field<RoadCreator>("spacing", &RoadCreator::SetSpacing, &RoadCreator::Spacing),
        engine::Field<RoadCreator>("roadWidth", &RoadCreator::roadWidth),
        engine::Field<RoadCreator>("autoUpdate", &RoadCreator::autoUpdate),
        engine::Field<RoadCreator>("tiling", &RoadCreator::tiling));
    // Only the switch is exposed: the mesh, points and buffers are produced at run time, from
    // Start when `autoUpdate` is on.
    registry.Register<TerrainGenerator>("TerrainGenerator",
                                        engine::Field<TerrainGenerator>("autoUpdate", &TerrainGenerator::autoUpdate));
    // `autoUpdate` is inherited from TerrainGenerator but is listed again here for this class.
    registry.Register<WaveGenerator>("WaveGenerator",
                                     engine::Field<WaveGenerator>("autoUpdate", &WaveGenerator::autoUpdate));
}

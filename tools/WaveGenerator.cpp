/*
 * Edits the path that the terrain base class looked up, adding, moving and deleting its points.
 * Without a PathCreator the methods do nothing. They change only the path: the mesh follows once
 * CreatePathPoint and then Generator run again.
 */
#include "tools/WaveGenerator.h"

#include "tools/PathCreator.h"

void WaveGenerator::AddWavePoint(engine::Vector2 anchorPos) {
    if (PathCreator* creator = Creator()) creator->Path().AddSegment(anchorPos);
}

void WaveGenerator::MovePoint(int i, engine::Vector2 pos) {
    if (PathCreator* creator = Creator()) creator->Path().MovePoint(i, pos);
}

void WaveGenerator::SpawnWave(engine::Vector2 anchorPos, engine::Vector2 TargetPoints) {
    PathCreator* creator = Creator();
    if (creator == nullptr) return;
    AddWavePoint(anchorPos);
    // The count is read after the segment is added: with 7 points the new anchor is 6 and its
    // control point 5.
    MovePoint(creator->Path().NumPoints() - 2, TargetPoints);
}

void WaveGenerator::SpawnWave(engine::Vector2 anchorPos, const std::vector<engine::Vector2>& TargetPoints) {
    PathCreator* creator = Creator();
    // Checked before adding, so too few targets leave the path untouched.
    if (creator == nullptr || TargetPoints.size() < 2) return;
    AddWavePoint(anchorPos);
    const int count = creator->Path().NumPoints();
    MovePoint(count - 2, TargetPoints[0]);
    MovePoint(count - 3, TargetPoints[1]);
}

void WaveGenerator::RemoveTheLastCycle() {
    PathCreator* creator = Creator();
    if (creator == nullptr) return;
    // Deletes at index 0 each time, so the path is trimmed from its front.
    for (int i = 0; i < 2; ++i) creator->Path().DeleteSegment(0);
}

void WaveGenerator::RemoveFirstPos() {
    PathCreator* creator = Creator();
    if (creator == nullptr) return;
    for (int i = 0; i < 5; ++i) creator->Path().DeleteSegment(0);
}

void WaveGenerator::RemovePointToReStart(const std::vector<engine::Vector2>& resetPos) {
    if (PathCreator* creator = Creator()) creator->Path().RemoveAllPoints(resetPos);
}

#pragma once

#include <vector>

#include "engine/Vector2.h"
#include "tools/TerrainGenerator.h"

// A terrain whose path grows and is trimmed segment by segment, like a wave running on.
class WaveGenerator final : public engine::ComponentT<WaveGenerator, TerrainGenerator> {
public:
    int totalPointCount = 6;
    bool isShowPointNum = false;

    void UpdateBrod() override { TerrainGenerator::UpdateBrod(); }

    void AddWavePoint(engine::Vector2 anchorPos);
    void MovePoint(int i, engine::Vector2 pos);
    // A new segment whose second control point goes to `TargetPoints`.
    void SpawnWave(engine::Vector2 anchorPos, engine::Vector2 TargetPoints);
    // A new segment whose second control point goes to [0] and first to [1].
    void SpawnWave(engine::Vector2 anchorPos, const std::vector<engine::Vector2>& TargetPoints);
    void SpawnWaveOnlyAdd(engine::Vector2 anchorPos) { AddWavePoint(anchorPos); }
    void RemoveTheLastCycle();
    void RemoveFirstPos();
    void RemovePointToReStart(const std::vector<engine::Vector2>& resetPos);
};

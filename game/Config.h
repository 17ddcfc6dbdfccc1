#pragma once

#include <map>
#include <memory>
#include <vector>

#include "data/CuttingState.h"
#include "engine/GameObject.h"
#include "engine/Template.h"

// Static shared state of the cutting game; the part the saves and the SDK see
// (the model to cut next, the vibration cool-down) comes from CuttingState.
struct Config : CuttingState {
    // The engine layer numbers of the game's objects.
    enum Layers : int { Model = 10, Brick = 11, KnifeTrigger = 12, KnifeCollision = 13, Floor = 14 };

    // Declared for the built cuttable models; nothing adds to it.
    static inline std::map<int, engine::GameObject*> spliteModelsArray;
    // The gift model templates, loaded during loading.
    static inline std::vector<std::shared_ptr<const engine::Template>> awardModelsArray;
    static inline int awardModelID = 0;  // index into awardModelsArray of the current gift
    static inline int spliteCurrentLayer = 0;

    // Back to the values of first use (tests, a new run).
    static void Reset() {
        spliteModelsArray.clear();
        awardModelsArray.clear();
        CuttingState::Reset();
        awardModelID = 0;
        spliteCurrentLayer = 0;
    }
};

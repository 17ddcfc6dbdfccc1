#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Template.h"

// Static shared state of the cutting game.
struct Config {
    // The engine layer numbers of the game's objects.
    enum Layers : int { Model = 10, Brick = 11, KnifeTrigger = 12, KnifeCollision = 13, Floor = 14 };

    // Declared for the built cuttable models; nothing adds to it.
    static inline std::map<int, engine::GameObject*> spliteModelsArray;
    // The gift model templates, loaded during loading.
    static inline std::vector<std::shared_ptr<const engine::Template>> awardModelsArray;
    static inline int spliteModelID = 0;  // the cuttable model to cut next; saved with the progress
    static inline int awardModelID = 0;   // index into awardModelsArray of the current gift
    static inline int spliteCurrentLayer = 0;
    static inline float codeDownTime = 0.0f;  // vibration cool-down in seconds

    // Back to the values of first use (tests, a new run).
    static void Reset() {
        spliteModelsArray.clear();
        awardModelsArray.clear();
        spliteModelID = 0;
        awardModelID = 0;
        spliteCurrentLayer = 0;
        codeDownTime = 0.0f;
    }
};

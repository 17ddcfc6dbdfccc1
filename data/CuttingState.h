#pragma once

// The cutting game's state that the saved progress and the SDK supervisor see;
// the game's Config carries it on with the rest of the cutting state.
struct CuttingState {
    static inline int spliteModelID = 0;      // the cuttable model to cut next; saved with the progress
    static inline float codeDownTime = 0.0f;  // vibration cool-down in seconds

    static void Reset() {
        spliteModelID = 0;
        codeDownTime = 0.0f;
    }
};

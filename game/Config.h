#pragma once

// Static shared state of the cutting game.
struct Config {
    static inline int spliteModelID = 0;  // the cuttable model to cut next; saved with the progress
};

#pragma once

// One cuttable model; the row index is the model index.
struct SpliteModelJson {
    int ID = 0;
    int TotalLayer = 0;
    float Scale = 0.0f;
    int ScaleDir = 0;
};

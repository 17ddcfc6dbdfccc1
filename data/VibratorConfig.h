#pragma once

// Vibration length for one voxel layer: row n - 1 belongs to layer n.
struct VibratorConfig {
    int ID = 0;
    int Vib_Time = 0;  // milliseconds
};

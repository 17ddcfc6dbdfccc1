#pragma once

#include <string>

// One problem found in the shipped tables: where it is and what is wrong.
struct ContentProblem {
    std::string file;         // relative to the content folder, e.g. "Configs/Config.json"
    int row = -1;             // row index counted from 0; -1 when the problem is not in a row
    std::string key;          // empty when the problem is not about one key
    std::string message;
    bool blocksStart = true;  // the game cannot run safely on data with this problem

    // "Configs/Config.json, row 3, key \"Value\": <message>"
    [[nodiscard]] std::string ToString() const;
};

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/ContentProblem.h"

// Checks the cuttable models' assets against what the cutting game needs: the
// shared voxel layout (readable, in ascending layer order from 0 without gaps,
// as many cuttable layers as the model table, no more cubes than the cube pool
// holds), a mesh for every cube and a material for every model. Reads the files
// itself; loads nothing into the game.
class ModelContentCheck {
public:
    using Json = nlohmann::ordered_json;

    // The loading sequence fills the cube pool with this many cubes.
    static constexpr int kPooledCubes = 1350;

    explicit ModelContentCheck(std::filesystem::path contentRoot);

    // Appends every problem found to `problems`, layout first.
    void Run(std::vector<ContentProblem>& problems);

private:
    void ReadModelTable();
    void CheckLayout();
    void CheckCube(int row, const Json& cube, int& previousLayer);
    void CheckLayerCount(int highestLayer);
    void CheckMeshes();
    void CheckMaterials();

    // The JSON object of a file under the root; none (reported) when it is missing or unreadable.
    std::optional<Json> ReadObject(const std::string& file);
    void Report(const std::string& file, int row, std::string key, std::string message, bool blocksStart = true);

    std::filesystem::path root_;
    std::vector<ContentProblem>* problems_ = nullptr;
    int modelRows_ = -1;                        // -1 when the model table could not be read
    int cuttableLayers_ = -1;                   // the most TotalLayer of any model
    std::vector<std::pair<int, int>> meshIDs_;  // (meshID, layout row) of every readable cube
};

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/LifeToken.h"
#include "tools/FingerPath.h"
#include "tools/TotalFingerPath.h"

class PathCreator;

// Saves the points of a path as a finger-path file per gift item and mesh, and loads one
// back from the resources ("FingerPathJson/<item>/<item><mesh>").
class PathPlacer final : public engine::ComponentT<PathPlacer> {
public:
    static constexpr std::string_view kResourceFolder = "FingerPathJson/";

    engine::WeakRef<PathCreator> _pathCreator;
    float spacing = 0.1f;
    float resolution = 1.0f;
    std::string path;  // the folder files are saved under (empty: the working folder)
    std::vector<FingerPath> finger;
    std::optional<TotalFingerPath> _fingerData;
    std::string itemName;
    int itemMeshId = 0;
    std::string pathStr = "sdaddsa";
    std::string copyPatnStr;

    // The resource a finger path of that item and mesh is loaded from.
    [[nodiscard]] static std::string ResourcePath(std::string_view item, int meshId);

    // Writes the first path of the scene as `path`<item>/<item><mesh>.json (whole or not at all).
    // False, logged, when there is no item name, no path or the file cannot be written.
    bool SaveFingerPath(const std::string& itemName, int meshId);
    // The finger path of that item and mesh from the resources; none when there is no such file,
    // or when it is unreadable (logged with its problem).
    [[nodiscard]] static std::optional<TotalFingerPath> ReadFingerPath(std::string_view itemName, int meshId);
    // Reads the file of that item and mesh into _fingerData; a missing or unreadable file changes
    // nothing (an unreadable one is logged with its problem). Whether it was read.
    bool LoadFingerPath(const std::string& itemName, int meshId);

    void Awake() override;
};

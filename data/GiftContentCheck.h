#pragma once

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/ContentJsonFile.h"
#include "data/ContentProblem.h"

// Checks the gift models against what the cutting game and the booths need of
// them: one template per award model, in table order by file name; a root name
// with a placement in the gift file, at the same position; an animation player
// whose clip times the reveal; the meshes and materials its renderers name.
// Reads the files itself; builds nothing.
class GiftContentCheck {
public:
    using Json = nlohmann::ordered_json;

    // The folder the loading sequence reads the gift templates from, sorted by file name.
    static constexpr const char* kTemplateFolder = "Prefabs/SpliteController/SpliteAward";
    // The reveal panel opens at the clip's length less this; the gift's two turns take 2 s before it.
    static constexpr float kHandOverLead = 0.5f;
    static constexpr float kRevealTurns = 2.0f;

    explicit GiftContentCheck(std::filesystem::path contentRoot);

    // Appends every problem found to `problems`, template by template.
    void Run(std::vector<ContentProblem>& problems);

private:
    void ReadTables();
    // The template files of the folder, ordered as the game loads them.
    [[nodiscard]] std::vector<std::string> TemplateFiles() const;
    void CheckTemplate(int index, const std::string& file);
    void CheckRootName(int index, const std::string& file, const Json& tree);
    void CheckAnimation(const std::string& file, const Json& tree);
    void CheckClip(const std::string& file, const std::string& clip);
    void CheckRenderers(const std::string& file, const Json& node);

    [[nodiscard]] ContentJsonFile Parse(const std::string& file) const;
    void Report(const std::string& file, std::string key, std::string message, bool blocksStart = true);

    std::filesystem::path root_;
    std::vector<ContentProblem>* problems_ = nullptr;
    int awardModelRows_ = -1;                            // -1 when the award model table could not be read
    std::optional<std::vector<std::string>> giftNames_;  // the gift file's names in order; none when unreadable
    std::map<std::string, std::string> templateOfName_;  // root name -> the first template file with it
    std::set<std::string> checkedResources_;             // meshes and materials shared by several renderers
};

#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "data/ContentProblem.h"

// Validates the shipped tables against what the game needs of them: files,
// row shapes, key kinds, money texts, duplicate ids and names, and the links
// between tables. Reads the files itself; loads nothing into the game.
class ContentCheck {
public:
    using Json = nlohmann::ordered_json;

    explicit ContentCheck(std::filesystem::path contentRoot);

    // Every problem found, in table order.
    [[nodiscard]] std::vector<ContentProblem> Run();

private:
    void CheckConfig();
    void CheckAwardGifts();
    void CheckAwardModels();
    void CheckSpliteModels();
    void CheckEncourage();
    void CheckVibrator();
    void CheckStatistics();
    void CheckUnitWords();
    void CheckLanguage();
    void CheckGiftPlacements();
    void CheckLevelCosts();
    void CheckRemoteControl();

    std::optional<Json> LoadTable(std::string_view resource, bool wantArray, bool blocksStart = true);
    // Each row that is an object, with its index; other rows are reported.
    template <typename Visit>
    void ForEachRow(const std::string& file, const Json& rows, Visit&& visit);

    bool RequireWhole(const std::string& file, int row, const Json& object, const char* key, int* out = nullptr);
    bool RequireNumber(const std::string& file, int row, const Json& object, const char* key, double* out = nullptr);
    bool RequireText(const std::string& file, int row, const Json& object, const char* key, std::string* out = nullptr,
                     bool blocksStart = true);
    void Report(const std::string& file, int row, std::string key, std::string message, bool blocksStart = true);

    std::filesystem::path root_;
    std::vector<ContentProblem> problems_;
    int awardModelRows_ = -1;  // -1 until the award model table was read
    int cuttableLayers_ = 0;   // the most cuttable layers of any model
};

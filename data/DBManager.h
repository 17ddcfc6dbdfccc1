#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "data/BigInteger.h"
#include "data/LanguageInfor.h"
#include "engine/SystemLanguage.h"

// Loads the language, every configuration table and the saved progress into
// GameDataUtils, and writes the progress back. Main thread only.
class DBManager {
public:
    using Json = nlohmann::ordered_json;

    // The whole start-up load, in the order the first run needs: the settings
    // come before the saved progress because a first run starts from them.
    void StartLoading();

    // The JSON array (object) of the text resource at `Path`; none when the
    // resource does not exist, is not JSON or is of the other kind (logged).
    [[nodiscard]] static std::optional<Json> DeserializeObjectJsonArray(std::string_view Path);
    [[nodiscard]] static std::optional<Json> DeserializeObjectJsonObject(std::string_view Path);

    // ---- Language ----
    void ChooseLanguageFirst();
    void ChooseLanguageFirst(engine::SystemLanguage _lang);
    void LoadlanguageInfor();
    [[nodiscard]] LanguageInfor Loadinfor(const Json& jarr) const;

    // ---- Tables ----
    void LoadBigIntIndex();
    void LoadConfig();
    void loadStatisticsData();
    void LoadAwardModelJson();
    void LoadAwardGiftJson();
    void LoadEncourageJson();
    void LoadSpliteJson();
    void LoadGiftData();
    void LoadVibratorJson();
    // Only the level-cost tools load this table.
    void LoadProductionNewMathf();

    // ---- Saved progress ----
    void LoadPlaneAndAwardDic();
    void LoadUserData();
    // Writes "UserData" and "planeAndAwardDic" together (one transaction) once the
    // guide step "OnShelvesBtn" is finished; before that writes nothing and
    // returns true. False when the store could not write (nothing was changed then).
    bool SaveData();
    bool SaveUserData();
    bool SaveDic();
    // The JSON array (object) stored under a preference; none when the text is empty.
    [[nodiscard]] std::optional<Json> isOldUser(std::string_view keyword);
    [[nodiscard]] std::optional<Json> isOldUserJobj(std::string_view keyword);
    void PlayerPrefsCustom(std::string_view key, std::string_view value);

    // ---- Level-cost tools ----
    [[nodiscard]] BigInteger GetEquation(int productionID, int Expand) const;
    // The level-cost table rebuilt from the loaded rows, in the layout of "Configs/ProductionNewMathf".
    [[nodiscard]] Json CreateMathfjson() const;
    // Writes `json` to `path`; false (logged) when the path is empty or the file cannot be written.
    bool SaveLevelUsingPath(const std::filesystem::path& path, std::string_view json) const;

    // The preference key under which an unreadable stored text was copied, for `key`.
    [[nodiscard]] static std::string BackupKeyFor(std::string_view key);

private:
    std::optional<Json> ReadStoredJson(std::string_view keyword, bool wantArray);
    void BackUpUnreadable(std::string_view key, const std::string& raw);
    void ApplyFirstRunValues();
    void ReadUserData(const Json& userData, const std::string& raw);
};

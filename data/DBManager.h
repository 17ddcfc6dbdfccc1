#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "data/BigInteger.h"
#include "data/LanguageInfor.h"
#include "engine/LifeToken.h"
#include "engine/PreferenceStore.h"
#include "engine/Routine.h"
#include "engine/SystemLanguage.h"

namespace engine {
class Component;
class Material;
class World;
}  // namespace engine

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
    // The album of revealed gifts; an older save without it has found nothing.
    void LoadGiftAlbum();
    void LoadUserData();
    // The player state of a first run from the loaded settings, with no booth gifts; no store is read.
    void StartFirstRun();
    // Writes "UserData", "planeAndAwardDic" and the gift album together (one transaction) once the
    // guide step "OnShelvesBtn" is finished; before that writes nothing and
    // returns true. False when the store could not write (nothing was changed then).
    bool SaveData();
    bool SaveUserData();
    bool SaveDic();
    bool SaveGiftAlbum();
    // The JSON array (object) stored under a preference; none when the key is
    // missing, and none when what it holds is not that (logged, and kept under BackupKeyFor).
    [[nodiscard]] std::optional<Json> isOldUser(std::string_view keyword);
    [[nodiscard]] std::optional<Json> isOldUserJobj(std::string_view keyword);
    void PlayerPrefsCustom(std::string_view key, std::string_view value);

    // ---- Level-cost tools ----
    [[nodiscard]] BigInteger GetEquation(int productionID, int Expand) const;
    // The level-cost table rebuilt from the loaded rows, in the layout of "Configs/ProductionNewMathf".
    [[nodiscard]] Json CreateMathfjson() const;
    // Writes `json` to `path` through "<path>.partial" renamed over it, so the old
    // file stays whole when the write fails; false (logged) when the path is
    // empty or the file cannot be written.
    bool SaveLevelUsingPath(const std::filesystem::path& path, std::string_view json) const;

    // The preference key under which an unreadable stored text was copied, for `key`.
    [[nodiscard]] static std::string BackupKeyFor(std::string_view key);

    // ---- Model assets (DBManagerModelAssets.cpp) ----
    // Every model shares voxel layout 0; each model has its own material.
    // Loads layout 0 into GameDataUtils::_cubePositionJsonDic.
    void RequestSpliteModelPositionJson();
    // Starts background reads of the layout and its meshes (when a world runs) so that RequestSpliteModelPositionJson
    // and LoadSpliteModelMesh find them cached.
    void PrefetchLayoutMeshes();
    // Loads the mesh of every cube of layout 0 into GameDataUtils::_cubeMeshDic, once.
    void LoadSpliteModelMesh();
    // Loads the material of the next model in line at once and moves on to the model after it.
    void LoadSpliteModelMaterials();
    // Starts a background load of the next model's material, unless a material load
    // runs or that material is already present. The load is a routine of
    // `routineOwner`, which must live in the world whose frames finish it; when the
    // owner goes first the load is dropped and a later request starts it again.
    void LoadSpliteModelMaterialsAsync(engine::Component& routineOwner);

    // The resource path of model `index`'s material.
    [[nodiscard]] std::string SpliteModelMaterialPath(int index) const;

    // Each moves on to the next model index after a load of its kind, back to 0
    // after the last row of the model table; -1 until first used.
    int spliteModelIndex_Position = -1;
    int spliteModelIndex_Mesh = -1;
    int spliteModelIndex_Materials = -1;
    // Set while a load of that kind runs; a request meanwhile is dropped.
    bool isLoading_Position = false;
    bool isLoading_Mesh = false;
    bool isLoading_Materials = false;
    std::string path = "Prefabs/SpliteController/SpliteModelMaterials/Materials/";

private:
    std::optional<Json> ReadStoredJson(std::string_view keyword, bool wantArray);
    std::optional<Json> ParseStoredJson(std::string_view keyword, const engine::PreferenceStore::Entry& stored,
                                        bool wantArray);
    void BackUpUnreadable(std::string_view key, const std::string& raw);
    void ApplyFirstRunValues();
    void ReadUserData(const Json& userData, const std::string& raw);

    // The model index a load kind starts from: the current model, or 0 when the
    // saved current model is not a row of the model table.
    [[nodiscard]] static int FirstModelIndex();
    [[nodiscard]] static int NextModelIndex(int index);
    static void StoreMaterial(int index, std::shared_ptr<const engine::Material> material);
    // Waits for the background load of model `index`'s material, then stores it.
    static engine::Routine LoadSpiteModelMaterialsIET(engine::WeakRef<DBManager> manager, engine::World& world,
                                                      int index);

    engine::LifeToken life_;  // the background material load checks it after every wait
};

// DBManager's loads of the model assets: the voxel layout, its meshes and the
// material of each cuttable model.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/CuttingState.h"
#include "data/DBManager.h"
#include "data/GameDataUtils.h"
#include "data/JsonReader.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/Resources.h"
#include "engine/World.h"

namespace {

using Json = DBManager::Json;

// Every model is built from this layout; its number is the key of the layout and mesh stores.
constexpr int kSharedLayout = 0;
constexpr const char* kLayoutPath = "Configs/SpliteModelPositionJson/Splite_0";
constexpr const char* kMeshFolder = "Prefabs/SpliteController/SpliteModelMesh/Splite_0/";

std::string MeshPath(int meshID) { return std::string(kMeshFolder) + "mesh" + std::to_string(meshID); }

CubePositionJsonArray ReadLayout(const Json& layout) {
    CubePositionJsonArray cubes;
    const Json* rows = JsonReader::GetJsonArray(layout, "data");
    if (rows == nullptr) {
        engine::Log::Error(std::string("layout \"") + kLayoutPath + "\" has no \"data\" array");
        return cubes;
    }
    cubes.data.reserve(rows->size());
    int index = 0;
    for (const Json& row : *rows) {
        if (!row.is_object()) {
            engine::Log::Error(std::string("layout \"") + kLayoutPath + "\" cube " + std::to_string(index) +
                               " is not an object; skipped");
        } else {
            cubes.data.push_back({JsonReader::GetInt(row, "meshID"), JsonReader::GetInt(row, "layer"),
                                  JsonReader::GetVector3(row, "brickPos"), JsonReader::GetVector3(row, "brickQua"),
                                  JsonReader::GetVector3(row, "brickScale")});
        }
        ++index;
    }
    return cubes;
}

// Clears a load flag when the load ends, also when its routine is stopped half-way.
struct ClearMaterialLoadOnExit {
    engine::WeakRef<DBManager> manager;
    ~ClearMaterialLoadOnExit() {
        if (DBManager* alive = manager.get()) alive->isLoading_Materials = false;
    }
};

}  // namespace

int DBManager::FirstModelIndex() {
    // The cutting game treats a current model past the table's end as model 0;
    // starting the materials from it keeps the first model cut among the first loaded.
    const int rows = static_cast<int>(GameDataUtils::_spliteModelJson.size());
    const int current = CuttingState::spliteModelID;
    return current >= 0 && current < rows ? current : 0;
}

int DBManager::NextModelIndex(int index) {
    const int rows = static_cast<int>(GameDataUtils::_spliteModelJson.size());
    return index + 1 < rows ? index + 1 : 0;
}

std::string DBManager::SpliteModelMaterialPath(int index) const { return path + "Splite_" + std::to_string(index); }

void DBManager::RequestSpliteModelPositionJson() {
    if (isLoading_Position) return;
    if (spliteModelIndex_Position == -1) spliteModelIndex_Position = FirstModelIndex();
    isLoading_Position = true;
    // Read once: the built model is matched to the layout cube by cube for the whole run.
    if (GameDataUtils::_cubePositionJsonDic.count(kSharedLayout) == 0) {
        // Through the resource cache: the loading screen has it read in the background ahead of this.
        const auto layout = engine::Resources::Load<engine::Json>(kLayoutPath);
        if (layout && layout->is_object()) {
            GameDataUtils::_cubePositionJsonDic.emplace(kSharedLayout, ReadLayout(*layout));
        } else {
            engine::Log::Error(std::string("layout \"") + kLayoutPath +
                               "\" is missing, unreadable or not a JSON object; no model can be built");
        }
    }
    PrefetchLayoutMeshes();
    spliteModelIndex_Position = NextModelIndex(spliteModelIndex_Position);
    isLoading_Position = false;
}

void DBManager::PrefetchLayoutMeshes() {
    // The layout and the hundreds of small mesh files it names would take a
    // loading frame past its budget; read in the background ahead of the loads,
    // they are found in the resource cache. Before the layout is loaded, it is
    // read first and its meshes after it.
    engine::World* world = engine::World::Current();
    if (world == nullptr) return;
    const auto layout = GameDataUtils::_cubePositionJsonDic.find(kSharedLayout);
    if (layout != GameDataUtils::_cubePositionJsonDic.end()) {
        std::vector<std::string> paths;
        paths.reserve(layout->second.data.size());
        for (const BuildData& cube : layout->second.data) paths.push_back(MeshPath(cube.meshID));
        (void)engine::Resources::Prefetch<engine::Mesh>(*world, std::move(paths));
        return;
    }
    // The loader belongs to the world: the completion runs only while the world lives.
    engine::Resources::Prefetch<engine::Json>(*world, {kLayoutPath}).OnCompleted([world] {
        const auto json = engine::Resources::Load<engine::Json>(kLayoutPath);
        const Json* rows = json && json->is_object() ? JsonReader::GetJsonArray(*json, "data") : nullptr;
        if (rows == nullptr) return;  // reported when the layout is loaded
        std::vector<std::string> paths;
        paths.reserve(rows->size());
        for (const Json& row : *rows) {
            if (row.is_object()) paths.push_back(MeshPath(JsonReader::GetInt(row, "meshID")));
        }
        (void)engine::Resources::Prefetch<engine::Mesh>(*world, std::move(paths));
    });
}

void DBManager::LoadSpliteModelMesh() {
    if (isLoading_Mesh) return;
    if (spliteModelIndex_Mesh == -1) spliteModelIndex_Mesh = FirstModelIndex();
    if (GameDataUtils::_cubeMeshDic.count(kSharedLayout) != 0) return;
    const auto layout = GameDataUtils::_cubePositionJsonDic.find(kSharedLayout);
    if (layout == GameDataUtils::_cubePositionJsonDic.end()) {
        // Storing an empty mesh map would count as loaded and block the load for good.
        engine::Log::Error("meshes not loaded: layout 0 is not loaded yet");
        return;
    }
    isLoading_Mesh = true;
    std::map<int, std::shared_ptr<const engine::Mesh>> meshes;
    for (const BuildData& cube : layout->second.data) {
        auto mesh = engine::Resources::Load<engine::Mesh>(MeshPath(cube.meshID));
        if (!mesh) engine::Log::Error("meshID错误:" + std::to_string(cube.meshID));
        if (meshes.count(cube.meshID) != 0) {
            engine::Log::Error("重复meshID：" + std::to_string(cube.meshID));
        } else {
            meshes.emplace(cube.meshID, std::move(mesh));
        }
    }
    GameDataUtils::_cubeMeshDic.emplace(kSharedLayout, std::move(meshes));
    spliteModelIndex_Mesh = NextModelIndex(spliteModelIndex_Mesh);
    isLoading_Mesh = false;
}

void DBManager::StoreMaterial(int index, std::shared_ptr<const engine::Material> material) {
    if (!material) {
        engine::Log::Error("material of model " + std::to_string(index) +
                           " is missing; its cubes draw in the default material");
    }
    // The stores only grow: a material already present stays.
    GameDataUtils::_spliteModelMaterials.emplace(index, std::move(material));
}

void DBManager::LoadSpliteModelMaterials() {
    if (isLoading_Materials) return;
    isLoading_Materials = true;
    if (spliteModelIndex_Materials == -1) spliteModelIndex_Materials = FirstModelIndex();
    const int index = spliteModelIndex_Materials;
    if (GameDataUtils::_spliteModelMaterials.count(index) == 0) {
        StoreMaterial(index, engine::Resources::Load<engine::Material>(SpliteModelMaterialPath(index)));
    }
    spliteModelIndex_Materials = NextModelIndex(index);
    isLoading_Materials = false;
}

void DBManager::LoadSpliteModelMaterialsAsync(engine::Component& routineOwner) {
    if (isLoading_Materials) return;
    if (spliteModelIndex_Materials == -1) spliteModelIndex_Materials = FirstModelIndex();
    const int index = spliteModelIndex_Materials;
    if (GameDataUtils::_spliteModelMaterials.count(index) != 0) return;
    isLoading_Materials = true;
    const engine::RoutineHandle load = routineOwner.StartCoroutine(
        LoadSpiteModelMaterialsIET({this, life_.Watch()}, routineOwner.gameObject().world(), index));
    // An owner that is being destroyed refuses the routine before it ever runs.
    if (load.done()) isLoading_Materials = false;
}

engine::Routine DBManager::LoadSpiteModelMaterialsIET(engine::WeakRef<DBManager> manager, engine::World& world,
                                                      int index) {
    const ClearMaterialLoadOnExit clearOnExit{manager};
    const auto request = engine::Resources::LoadAsync<engine::Material>(world, manager->SpliteModelMaterialPath(index));
    co_await engine::WaitFor(request.operation());
    DBManager* alive = manager.get();
    if (alive == nullptr || !request.isDone()) co_return;
    StoreMaterial(index, request.asset());
    alive->spliteModelIndex_Materials = NextModelIndex(index);
}

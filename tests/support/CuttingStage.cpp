/*
 * Builds a playable main scene for a test and takes the process-wide state down again afterwards.
 * The constructor works in dependency order: globals are reset, the content root and a store in a
 * temporary folder are set, the supervisor and its pools are created, the tables are loaded, and
 * only then is the scene loaded. The destructor detaches what outlives the object, since
 * preferences, resources and game data are shared by the whole process.
 */
#include "support/CuttingStage.h"

#include "data/GameDataUtils.h"
#include "framework/services/PoolManager.h"
#include "game/GiftPool.h"
#include "support/GameGlobals.h"

namespace testsupport {

CuttingStage::CuttingStage(const Options& options) : previousRoot_(engine::Resources::Root()) {
    ResetGameGlobals();
    engine::Resources::SetRoot(GIFTCARVER_CONTENT_DIR);
    store_ = engine::PreferenceStore::Open(engine::PreferenceFileIn(saves_.Path()));
    engine::PlayerPrefs::Use(store_.get());
    // Set after the reset, which covers the supervisor's class state, and before the supervisor
    // component is added, so that it meets this backend from the start.
    Zentrik::SDKManager::SDKSupervisorDemo::sdkLogic = options.sdkObject ? options.sdkObject : sdk;
    if (options.registerComponents) options.registerComponents();
    engine::Input::Attach(world);
    engine::ui::EventSystem::Attach(world);

    engine::GameObject& supervisorObject = world.CreateGameObject("SDKSupervisor");
    // The supervisor has to survive the scene load at the end; both pools are its children and
    // stay with it.
    engine::GameObject::DontDestroyOnLoad(supervisorObject);
    supervisor = &supervisorObject.AddComponent<Zentrik::SDKManager::SDKSupervisorDemo>();
    engine::GameObject& poolObject = world.CreateGameObject("CubePool", &supervisorObject.transform());
    pool = &poolObject.AddComponent<CubePool>();
    pool->SetCubePrePath("Prefabs/SpliteController/Cube");
    pool->CreateCube(options.pooledCubes);

    DBManager& data = supervisor->_dBManager;
    data.RequestSpliteModelPositionJson();
    data.LoadSpliteModelMesh();
    // One call for each table entry, so the position table must be loaded first: three entries
    // mean three calls.
    for (std::size_t i = 0; i < GameDataUtils::_spliteModelJson.size(); ++i) data.LoadSpliteModelMaterials();
    Config::awardModelsArray = engine::Resources::LoadAll<engine::Template>(LoadingScene::kAwardModelFolder);
    if (Config::awardModelsArray.empty()) Config::awardModelsArray = StandInGifts();
    engine::GameObject& poolManagerObject = world.CreateGameObject("PoolManager", &supervisorObject.transform());
    poolManagerObject.AddComponent<Zentrik::PoolManager>();
    GiftPool::Fill(Config::awardModelsArray);
    // This runs after the gift pool is filled, so swapping the gift templates here comes too late
    // for that call.
    if (options.adjustTables) options.adjustTables();

    engine::SceneManager::LoadScene("Main");
    world.RunFrame();
}

CuttingStage::~CuttingStage() {
    // The preferences hold a raw pointer to the store, so they let go of it here, before the
    // members are destroyed.
    engine::PlayerPrefs::Use(nullptr);
    ResetGameGlobals();
    engine::Resources::SetRoot(previousRoot_);
}

std::vector<std::shared_ptr<const engine::Template>> CuttingStage::StandInGifts() {
    std::vector<std::shared_ptr<const engine::Template>> gifts;
    for (const std::string& name : kStandInGiftNames) {
        const engine::Json tree = {
            {"name", name},
            {"scale", {0.8, 0.8, 0.8}},
            {"components",
             {{{"type", "MeshRenderer"}, {"mesh", "Cube"}, {"material", "Materials/Display/BoothGold"}},
              {{"type", "Animation"}, {"clips", {"Animations/Scene/CameraMove"}}, {"playAutomatically", false}}}}};
        gifts.push_back(engine::Template::FromJson(tree, "test gift " + name));
    }
    return gifts;
}

}  // namespace testsupport

#include "game/LoadingScene.h"

#include <string>
#include <utility>
#include <vector>

#include "data/DBManager.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Template.h"
#include "engine/TextRasterizer.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/ui/GamePanels.h"
#include "framework/ui/PanelManager.h"
#include "game/Config.h"
#include "game/CubePool.h"
#include "game/GameController.h"
#include "game/GiftPool.h"
#include "game/PlaneManager.h"
#include "sdk/SDKSupervisorDemo.h"

namespace {

using Zentrik::SDKManager::SDKSupervisorDemo;

constexpr int kFullPercentage = 100;
constexpr std::string_view kMoneyCharacters = "0123456789.KMBT";

// The first name of `path` anywhere in the scene, the rest of it below that object.
[[nodiscard]] DBManager* DataManagerOf(SDKSupervisorDemo* supervisor) {
    return supervisor != nullptr ? &supervisor->_dBManager : nullptr;
}

}  // namespace

LoadingScene::LoadingScene(const LoadingScene& other)
    : ComponentT(other),
      sliderPath_(other.sliderPath_),
      supervisorName_(other.supervisorName_),
      startSceneLoad_(other.startSceneLoad_) {}

// ---------------------------------------------------------------- creation

void LoadingScene::Awake() { FindSceneReferences(); }

void LoadingScene::FindSceneReferences() {
    if (!sliderPath_.empty()) {
        engine::Transform* node = gameObject().world().FindByPath(sliderPath_);
        if (auto* slider = node != nullptr ? node->gameObject().GetComponent<engine::ui::Slider>() : nullptr) {
            mySlider = slider->WeakAs<engine::ui::Slider>();
        } else {
            engine::Log::Error("LoadingScene: \"" + sliderPath_ +
                               "\" is not a slider of the scene; the bar stays still");
        }
    }
    if (!supervisorName_.empty()) {
        engine::GameObject* object = engine::GameObject::Find(supervisorName_);
        if (auto* supervisor = object != nullptr ? object->GetComponent<SDKSupervisorDemo>() : nullptr) {
            _SDk = supervisor->WeakAs<SDKSupervisorDemo>();
        } else {
            engine::Log::Error("LoadingScene: \"" + supervisorName_ + "\" carries no SDKSupervisorDemo");
        }
    }

    const engine::ui::Slider* slider = mySlider.get();
    engine::Transform* percent = slider != nullptr ? slider->transform().Find(kPercentTextName) : nullptr;
    if (auto* text = percent != nullptr ? percent->gameObject().GetComponent<engine::ui::Text>() : nullptr) {
        sliderTex = text->WeakAs<engine::ui::Text>();
    } else {
        engine::Log::Error("LoadingScene: the slider has no child \"" + std::string(kPercentTextName) +
                           "\" with a text; the percentage is not shown");
    }
}

void LoadingScene::Start() { StartCoroutine(StartLoading()); }

engine::RoutineHandle LoadingScene::LoadButton() { return StartCoroutine(StartLoading()); }

// ---------------------------------------------------------------- the loading routine

engine::Routine LoadingScene::StartLoading() {
    shown_ = 0;
    target_ = 0;
    sceneLoad_ = startSceneLoad_ ? startSceneLoad_() : engine::SceneManager::LoadSceneAsync(kMainSceneBuildIndex);
    if (sceneLoad_) {
        sceneLoad_->SetAllowSceneActivation(false);
    } else {
        // The loads of the table still run, so the data is ready; the scene stays.
        engine::Log::Error("LoadingScene: the main scene cannot be loaded; the loading screen stays");
    }
    // The layout with its meshes and the gift templates with theirs are read in
    // the background from now on, so that their loads at 20%, 50% and 60% find
    // them ready instead of reading in their frames.
    if (DBManager* data = DataManagerOf(_SDk.get())) data->PrefetchLayoutMeshes();
    (void)engine::Resources::PrefetchFolder<engine::Template>(gameObject().world(), kAwardModelFolder);
    PrefetchMainSceneTemplates();

    // A scene load stops at 0.9 until its activation is allowed; a failed one completes at 1.
    while (sceneLoad_ && sceneLoad_->progress() < kLoadedProgress) {
        target_ = static_cast<int>(sceneLoad_->progress() * 100.0f);
        while (shown_ < target_) {
            while (ShownThisFrame()) co_await engine::EndOfFrame{};
            ShowNextPercentage();
            WarmUpHudTextsWhenReady();
            co_await engine::EndOfFrame{};
        }
        WarmUpHudTextsWhenReady();
        co_await engine::NextFrame{};
    }
    target_ = kFullPercentage;
    while (shown_ < target_) {
        while (ShownThisFrame()) co_await engine::EndOfFrame{};
        ShowNextPercentage();
        WarmUpHudTextsWhenReady();
        co_await engine::EndOfFrame{};
    }
    if (sceneLoad_) sceneLoad_->SetAllowSceneActivation(true);
}

void LoadingScene::PrefetchMainSceneTemplates() {
    // The main scene opens the HUD on its canvas, sets out the booths with their tickets
    // and makes its dialogs as it wakes; read and built now (their pictures decoded on the
    // loader's worker), they are cached when it comes in.
    std::vector<std::string> paths = {std::string(Zentrik::UIBase::PanelManager::kCanvasPath),
                                      std::string(GamePanels::MainHud.path), std::string(PlaneManager::kPlanePath),
                                      std::string(PlaneManager::kTicketPath)};
    for (const PanelAddress& dialog : GameController::kPreloadedDialogs) paths.emplace_back(dialog.path);
    mainSceneTemplates_ = engine::Resources::Prefetch<engine::Template>(gameObject().world(), std::move(paths));
    // It also makes the rest of a gift's road ready (the reveal's burst, the cutting HUD,
    // the guide), so that its first frame only copies them. One read each: where the reads
    // run on the main thread (the browser), each takes a frame of its own.
    for (const std::string_view path :
         {GamePanels::RevealBurst, GamePanels::CuttingHud.path, GamePanels::NewPlayerGuide.path}) {
        (void)engine::Resources::Prefetch<engine::Template>(gameObject().world(), {std::string(path)});
    }
}

void LoadingScene::WarmUpHudTextsWhenReady() {
    if (!mainSceneTemplates_ || !mainSceneTemplates_->isDone()) return;
    const int frame = engine::Time::frameCount();
    if (frame == lastWarmUpFrame_) return;
    lastWarmUpFrame_ = frame;
    // The templates' frame only lists the sizes; each frame after it opens one size.
    if (!hudCharactersBySize_) {
        hudCharactersBySize_ = HudCharactersBySize();
        return;
    }
    if (hudCharactersBySize_->empty()) return;
    const auto next = hudCharactersBySize_->begin();
    engine::TextRasterizer::Shared().WarmUp(next->second, next->first);
    hudCharactersBySize_->erase(next);
}

std::map<int, std::string> LoadingScene::HudCharactersBySize() {
    const auto canvas = engine::Resources::Load<engine::Template>(Zentrik::UIBase::PanelManager::kCanvasPath);
    const auto hud = engine::Resources::Load<engine::Template>(GamePanels::MainHud.path);
    const auto* scaler = canvas != nullptr ? canvas->root().GetComponent<engine::ui::CanvasScaler>() : nullptr;
    if (hud == nullptr || scaler == nullptr) return {};  // the main scene reports what it misses
    // The HUD's counters show money: digits, a point and the units.
    return engine::ui::Text::CharactersBySize(hud->root(), scaler->scaleFactor(), kMoneyCharacters);
}

void LoadingScene::ShowNextPercentage() {
    ++shown_;
    lastShownFrame_ = engine::Time::frameCount();
    SetLoadingPercentage(static_cast<float>(shown_));
}

bool LoadingScene::ShownThisFrame() const { return lastShownFrame_ == engine::Time::frameCount(); }

void LoadingScene::SetLoadingPercentage(float displayProgress) {
    if (engine::ui::Slider* slider = mySlider.get()) slider->SetValue(displayProgress * 0.01f);
    const int percentage = static_cast<int>(displayProgress);
    if (engine::ui::Text* text = sliderTex.get()) text->SetText(std::to_string(percentage) + "%");

    // The heavy work is spread so that no frame carries two of the big loads.
    switch (percentage) {
        case 20:
            if (DBManager* data = DataManagerOf(_SDk.get())) {
                data->RequestSpliteModelPositionJson();
            } else {
                engine::Log::Error("LoadingScene: no SDK supervisor (_SDk) is set; the voxel layout is not loaded");
            }
            CreateCubes(200);
            break;
        case 40:
            CreateCubes(150);
            CreateCubes(200);
            break;
        case 50:
            CreateCubes(100);
            if (DBManager* data = DataManagerOf(SDKSupervisorDemo::_ins)) {
                data->LoadSpliteModelMesh();
            } else {
                engine::Log::Error("LoadingScene: no SDK supervisor; the model meshes are not loaded");
            }
            break;
        case 60:
            LoadAwardModels();
            CreateCubes(200);
            break;
        case 70:
            CreateCubes(200);
            break;
        case 80:
            LoadNextModelMaterial();
            CreateCubes(100);
            break;
        case 90:
            LoadNextModelMaterial();
            CreateCubes(200);
            break;
        default:
            break;
    }
}

void LoadingScene::LoadNextModelMaterial() {
    if (DBManager* data = DataManagerOf(SDKSupervisorDemo::_ins)) {
        data->LoadSpliteModelMaterials();
    } else {
        engine::Log::Error("LoadingScene: no SDK supervisor; a model material is not loaded");
    }
}

void LoadingScene::LoadAwardModels() {
    // A missing folder leaves the gifts empty; there is nothing to report.
    Config::awardModelsArray = engine::Resources::LoadAll<engine::Template>(kAwardModelFolder);
    GiftPool::Fill(Config::awardModelsArray);
}

void LoadingScene::CreateCubes(int count) {
    if (CubePool* pool = CubePool::_instance) {
        pool->CreateCube(count);
    } else {
        engine::Log::Error("LoadingScene: there is no cube pool; " + std::to_string(count) + " cubes are not made");
    }
}

void LoadingScene::RegisterComponent(engine::ComponentRegistry& registry) {
    registry.Register<LoadingScene>("LoadingScene",
                                    engine::Field<LoadingScene>("mySlider", &LoadingScene::SetSliderPath),
                                    engine::Field<LoadingScene>("_SDk", &LoadingScene::SetSupervisorName));
}

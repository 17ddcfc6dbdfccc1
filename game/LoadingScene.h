#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/AsyncOperation.h"
#include "engine/Component.h"
#include "engine/LifeToken.h"
#include "engine/Routine.h"

namespace engine {
class ComponentRegistry;
namespace ui {
class Slider;
class Text;
}  // namespace ui
}  // namespace engine
namespace Zentrik::SDKManager {
class SDKSupervisorDemo;
}

// The loading screen of the loading scene. While the main scene loads in the
// background it climbs its bar one percent per frame from 1% to 100%, and at
// fixed percentages it loads the first model's voxel data, the gift templates
// and fills the cube pool, so that the first cutting game starts without a
// stall. At 100% it lets the main scene in.
class LoadingScene final : public engine::ComponentT<LoadingScene> {
public:
    // Starts the background load of the main scene, its activation not yet allowed by the caller.
    using SceneLoadStarter = std::function<std::optional<engine::AsyncOperation>()>;

    static constexpr int kMainSceneBuildIndex = 1;
    // The child of the slider whose text shows the percentage.
    static constexpr std::string_view kPercentTextName = "Persent";
    static constexpr std::string_view kAwardModelFolder = "Prefabs/SpliteController/SpliteAward";
    // A scene load holds here until its activation is allowed.
    static constexpr float kLoadedProgress = 0.9f;

    LoadingScene() = default;
    // A copy takes the scene settings; the references are found again when it is created.
    LoadingScene(const LoadingScene& other);

    engine::WeakRef<engine::ui::Slider> mySlider;
    engine::WeakRef<engine::ui::Text> sliderTex;  // the text of mySlider's child "Persent"
    engine::WeakRef<Zentrik::SDKManager::SDKSupervisorDemo> _SDk;

    // Finds the slider, its percentage text and the supervisor named in the scene.
    void Awake() override;
    // Starts the loading routine.
    void Start() override;

    // Starts the loading routine; the scene starts it by itself.
    engine::RoutineHandle LoadButton();
    // Shows `displayProgress` (a whole number from 1 to 100) and does the work bound to it.
    void SetLoadingPercentage(float displayProgress);

    [[nodiscard]] int shownPercentage() const { return shown_; }
    // The background load of the main scene; none before the routine starts it (or when it could not).
    [[nodiscard]] const std::optional<engine::AsyncOperation>& sceneLoad() const { return sceneLoad_; }

    // Scene settings: the slider as a path of object names ("LoadingCanvas/Slider",
    // the first name found anywhere in the scene) and the supervisor's object name.
    void SetSliderPath(std::string path) { sliderPath_ = std::move(path); }
    void SetSupervisorName(std::string name) { supervisorName_ = std::move(name); }
    // Replaces the background load of the main scene (tests); set it before the object starts.
    void UseSceneLoad(SceneLoadStarter starter) { startSceneLoad_ = std::move(starter); }

    // Makes "LoadingScene" (fields "mySlider": the slider's path, "_SDk": the
    // supervisor's object name) known to templates and scenes.
    static void RegisterComponent(engine::ComponentRegistry& registry);

private:
    engine::Routine StartLoading();
    // Raises the shown percentage by one and shows it.
    void ShowNextPercentage();
    // Whether this frame showed a percentage already: each percentage gets a frame of its own.
    [[nodiscard]] bool ShownThisFrame() const;
    void FindSceneReferences();
    // Starts reading and building the templates the main scene makes copies of as it wakes.
    void PrefetchMainSceneTemplates();
    // Once they are built: readies the text rasterizer for the main HUD's texts,
    // a font size a frame.
    void WarmUpHudTextsWhenReady();
    [[nodiscard]] static std::map<int, std::string> HudCharactersBySize();
    void LoadAwardModels();
    void LoadNextModelMaterial();
    void CreateCubes(int count);

    std::string sliderPath_;
    std::string supervisorName_;
    SceneLoadStarter startSceneLoad_;
    std::optional<engine::AsyncOperation> sceneLoad_;
    std::optional<engine::AsyncOperation> mainSceneTemplates_;
    std::optional<std::map<int, std::string>> hudCharactersBySize_;  // still to warm up, by pixel size
    int lastWarmUpFrame_ = -1;
    int shown_ = 0;
    int target_ = 0;
    int lastShownFrame_ = -1;
};

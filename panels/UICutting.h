#pragma once

#include <string>
#include <string_view>

#include "engine/LifeToken.h"
#include "framework/ui/BaseView.h"
#include "framework/ui/GamePanels.h"
#include "game/ICuttingHud.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Slider;
class Text;
}  // namespace engine::ui

// The cutting HUD, the panel "UICuttingPanel": a title line with a wish, an
// encouragement or a congratulation, and a slider that fills as cubes are cut.
// The game controller creates it on first use (OpenUICuttingPanel) outside the
// panel history and keeps it. Main thread only.
class UICutting final : public engine::ComponentT<UICutting, Zentrik::UIBase::BaseView>, public ICuttingHud {
public:
    static constexpr std::string_view kPanelName = GamePanels::CuttingHud.name;
    static constexpr std::string_view kPanelPath = GamePanels::CuttingHud.path;

    UICutting() = default;
    // A copy looks its widgets up again when it is set up.
    UICutting(const UICutting& other) : ComponentT(other), ICuttingHud(other) {}

    engine::WeakRef<engine::ui::Text> title;          // "Title"
    engine::WeakRef<engine::ui::Slider> cuttingRate;  // "Slider", 0 … 1: cubes cut / cubes in the model
    engine::WeakRef<engine::GameObject> particle;     // "particle" (found, not used further)

    // Finds the widgets, moves the title below the notch and the banner, and hides the panel.
    void Awake() override;

    void ChangeTitleText(std::string titleText) override;
    // The cutting game's progress, 0 … 1.
    void ChangeSliderValue(float value) override;
    // The slider is hidden while the finished gift rises: a tall gift would cover it.
    void SetSliderShown(bool shown) override;

    void OnExit() override;
    void OnReInit() override;

private:
    void FindWidgets();
    void MoveTitleBelowNotch();
};

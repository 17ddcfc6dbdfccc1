#pragma once

#include <string>

// The cutting HUD as the cutting game sees it: a title line and a slider that
// fills as cubes are cut. The panels' cutting HUD implements it.
class ICuttingHud {
public:
    virtual ~ICuttingHud() = default;

    virtual void ChangeTitleText(std::string titleText) = 0;
    // 0 … 1: cubes cut / cubes in the model.
    virtual void ChangeSliderValue(float value) = 0;
    // Shows the slider while a model is cut; hidden while the finished gift is shown.
    virtual void SetSliderShown(bool shown) = 0;
};

#pragma once

#include <string_view>

#include "engine/Vector2.h"

class NewPlayerGuide;
class UIMain;
class UIShowGift;
namespace engine {
class Transform;
}
namespace engine::ui {
class Button;
}

// What the scripted players look at and where they tap, as a player would.
namespace PointerTaps {

// The panel on top of the panel history is `panelName`.
[[nodiscard]] bool IsCurrentPanel(std::string_view panelName);
// The button is shown and takes presses.
[[nodiscard]] bool IsTappable(const engine::ui::Button* button);
// A tap at the centre of the button's rectangle.
void TapCentreOf(const engine::ui::Button& button);
[[nodiscard]] UIMain* MainHud();
[[nodiscard]] UIShowGift* RevealPanel();

// The guide while it shows a step that points somewhere; none otherwise.
[[nodiscard]] NewPlayerGuide* PointingGuide();
// Where the guide's target shows on the screen: a widget's centre, or a gift in the scene.
[[nodiscard]] bool GuideTargetOnScreen(const NewPlayerGuide& guide, engine::Vector2& point);

}  // namespace PointerTaps

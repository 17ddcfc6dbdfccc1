#pragma once

#include <optional>

#include "engine/Component.h"
#include "engine/LifeToken.h"
#include "engine/Rect.h"
#include "engine/Vector2.h"

namespace engine {
class Camera;
namespace ui {
class CanvasScaler;
}
}  // namespace engine

namespace Zentrik::UIBase {

// Keeps the game framed on any screen (a component on the UI canvas). The phone
// sizes the game knows get their own orthographic size for the main camera and
// use the whole screen; on any other shape the game keeps its portrait frame,
// the canvas scaler's reference shape, as large as fits and centred, with the
// main camera's background colour in the bars (engine::Screen::SetFrame), so
// that the HUD never covers the shelf. A resized window is framed again at once.
class UICanvasAdptiveCom final : public engine::ComponentT<UICanvasAdptiveCom> {
public:
    // Both taken when the object is set up.
    engine::WeakRef<engine::ui::CanvasScaler> scaler;
    engine::WeakRef<engine::Camera> mainCamera;

    // The main camera's orthographic size for the current screen size: the size the
    // table gives, else the size the scene gave the camera.
    void ResetScaler();
    void SetCamera(float value);

    // What the table says for a screen: a size, none for a row that keeps the scene's
    // size; false when the screen is not in the table at all.
    struct KnownScreen {
        bool known = false;
        std::optional<float> orthographicSize;
    };
    [[nodiscard]] static KnownScreen LookUp(int width, int height);
    // The largest rectangle of `shape`'s aspect that fits `screen`, centred, in whole pixels.
    [[nodiscard]] static engine::Rect FrameOfShape(engine::Vector2 screen, engine::Vector2 shape);

    void Awake() override;
    void Start() override;
    // Frames the game again when the screen's size changed.
    void Update() override;

private:
    void FindMainCamera();
    void Adapt();
    void FitFrame();

    std::optional<float> sceneCameraSize_;
    int adaptedWidth_ = 0;
    int adaptedHeight_ = 0;
};

}  // namespace Zentrik::UIBase

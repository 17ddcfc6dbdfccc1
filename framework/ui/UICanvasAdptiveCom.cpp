/*
 * Sets the main camera's orthographic size and the screen frame from the current screen size.
 * Awake collects the scaler and the camera, Start adapts for the first time, and Update adapts
 * again whenever the width or height differs from the pair last handled. Adapt finds the camera
 * before it sets any size, because the scene's own size must be recorded before a table value
 * overwrites it.
 */
#include "framework/ui/UICanvasAdptiveCom.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/ui/CanvasScaler.h"

namespace Zentrik::UIBase {
namespace {

struct ScreenRow {
    int width;
    int height;
    std::optional<float> orthographicSize;  // none: the scene's own size
};

// The phones the game was framed for; the first matching row wins.
constexpr ScreenRow kKnownScreens[] = {
    {720, 1280, std::nullopt},  {750, 1366, std::nullopt}, {720, 1344, 6.0f},  {720, 1384, 6.0f},  {720, 1396, 6.0f},
    {1080, 1920, std::nullopt}, {720, 1520, 6.3f},         {1080, 2160, 6.0f}, {1080, 2248, 6.3f}, {1080, 2316, 6.3f},
    {1080, 2280, 6.0f},         {1125, 2436, 6.3f},        {1440, 2560, 5.2f}, {1440, 2880, 6.0f},
};

// The portrait shape when there is no canvas scaler to give one.
constexpr engine::Vector2 kPortraitShape{1080.0f, 1920.0f};

}  // namespace

UICanvasAdptiveCom::KnownScreen UICanvasAdptiveCom::LookUp(int width, int height) {
    // Both sides must match exactly, so 1280 by 720 does not find the row for 720 by 1280.
    for (const ScreenRow& row : kKnownScreens) {
        if (row.width == width && row.height == height) return {true, row.orthographicSize};
    }
    return {};
}

engine::Rect UICanvasAdptiveCom::FrameOfShape(engine::Vector2 screen, engine::Vector2 shape) {
    // The negated test also catches NaN. Such input gets the whole screen back, which avoids
    // dividing by a zero shape.
    if (!(shape.x > 0.0f && shape.y > 0.0f && screen.x > 0.0f && screen.y > 0.0f)) return {0, 0, screen.x, screen.y};
    // The tighter axis sets the scale. For a 1600 by 2560 screen and a 1080 by 1920 shape it is
    // min(1.48, 1.33), which gives a frame of 1440 by 2560 at x 80, y 0.
    const float scale = std::fmin(screen.x / shape.x, screen.y / shape.y);
    // Rounding could push a side past the screen's edge, so it is capped there.
    const float width = std::fmin(std::round(shape.x * scale), screen.x);
    const float height = std::fmin(std::round(shape.y * scale), screen.y);
    const float x = std::floor((screen.x - width) * 0.5f);
    const float y = std::floor((screen.y - height) * 0.5f);
    return {x, y, width, height};
}

void UICanvasAdptiveCom::Awake() {
    if (auto* own = GetComponent<engine::ui::CanvasScaler>()) scaler = own->WeakAs<engine::ui::CanvasScaler>();
    FindMainCamera();
}

void UICanvasAdptiveCom::FindMainCamera() {
    if (mainCamera.get() != nullptr) return;
    if (engine::Camera* camera = engine::Camera::main()) {
        mainCamera = camera->WeakAs<engine::Camera>();
        // Taken only when a camera is newly found; reading it on a later pass could pick up a size
        // set by SetCamera.
        sceneCameraSize_ = camera->orthographicSize();
    }
}

void UICanvasAdptiveCom::Start() { Adapt(); }

void UICanvasAdptiveCom::Update() {
    if (engine::Screen::width() != adaptedWidth_ || engine::Screen::height() != adaptedHeight_) Adapt();
}

void UICanvasAdptiveCom::Adapt() {
    // Recorded first, so Update does not call Adapt again until the size changes once more.
    adaptedWidth_ = engine::Screen::width();
    adaptedHeight_ = engine::Screen::height();
    FindMainCamera();  // a scene whose camera woke after the canvas
    ResetScaler();
    FitFrame();
}

void UICanvasAdptiveCom::ResetScaler() {
    const KnownScreen known = LookUp(engine::Screen::width(), engine::Screen::height());
    if (known.orthographicSize) {
        SetCamera(*known.orthographicSize);
    } else if (sceneCameraSize_) {
        // A window resized away from a known size gets the scene's framing back.
        SetCamera(*sceneCameraSize_);
    }
}

void UICanvasAdptiveCom::SetCamera(float value) {
    if (engine::Camera* camera = mainCamera.get()) camera->SetOrthographicSize(value);
}

void UICanvasAdptiveCom::FitFrame() {
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    const engine::Camera* camera = mainCamera.get();
    const engine::Color surround = camera != nullptr ? camera->backgroundColor() : engine::Color::black();
    if (LookUp(width, height).known) {
        // A known screen needs no bars, so an empty rectangle replaces any frame set for an
        // earlier size.
        engine::Screen::SetFrame({}, surround);
        return;
    }
    const engine::ui::CanvasScaler* canvasScaler = scaler.get();
    const engine::Vector2 shape = canvasScaler != nullptr ? canvasScaler->referenceResolution() : kPortraitShape;
    engine::Screen::SetFrame(FrameOfShape({static_cast<float>(width), static_cast<float>(height)}, shape), surround);
}

}  // namespace Zentrik::UIBase

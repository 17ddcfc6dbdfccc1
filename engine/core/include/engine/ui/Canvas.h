#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/LifeToken.h"
#include "engine/Rect.h"
#include "engine/UiLayer.h"
#include "engine/Vector2.h"

namespace engine {
class Camera;
class World;
}  // namespace engine

namespace engine::ui {

class Graphic;
class RectTransform;

// A screen-space canvas drawn over the 3D view. Its object's RectTransform
// (added when missing) is the screen's frame (Screen::frame()) in canvas units, scaled by a CanvasScaler
// on the same object (one pixel per unit without one); the canvas places its
// Transform so that world coordinates below it are screen pixels.
//
// Graphics draw in hierarchy order: an object before its children, children in
// sibling order, so a later sibling covers an earlier one. Canvases draw in
// ascending sortingOrder. A canvas below another canvas is part of that one's
// drawing; only root canvases are layers of their own.
class Canvas final : public ComponentT<Canvas>, public UiLayer {
public:
    Canvas() = default;
    // A copy keeps the sorting; the camera is not copied.
    Canvas(const Canvas& other);

    [[nodiscard]] int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    // Kept for the content that names it; a screen-space canvas draws by sortingOrder alone.
    [[nodiscard]] const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
    // The camera the content gives the canvas. The canvas still draws over the
    // whole screen in screen pixels; convert screen points with
    // RectTransform::ScreenPointToLocalPoint, not through this camera.
    [[nodiscard]] Camera* worldCamera() const { return worldCamera_.get(); }
    void SetWorldCamera(Camera* camera);

    // Screen pixels per canvas unit now.
    [[nodiscard]] float scaleFactor() const;
    [[nodiscard]] bool isRootCanvas() const;
    [[nodiscard]] RectTransform& rectTransform();

    // Sizes and places the root rectangle for the current screen and scaler.
    void RefreshScreenLayout();

    [[nodiscard]] int uiSortingOrder() const override { return sortingOrder_; }
    void CollectUi(UiDrawList& out) override;

    // Every graphic this canvas draws, in draw order, with the masks' clip
    // rectangle (width 0: none); nothing for a canvas that is not a root.
    void ForEachGraphic(const std::function<void(Graphic&, const Rect& clip)>& visit);
    // The top-most graphic under the point that catches presses; none when there is none.
    [[nodiscard]] Graphic* Raycast(Vector2 screenPoint);

    // The active, enabled root canvases of `world` in draw order (ascending
    // sortingOrder; equal orders in the order they were enabled). `out` is reused.
    static void ActiveRootCanvases(const World& world, std::vector<Canvas*>& out);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int sortingOrder_ = 0;
    std::string sortingLayerName_ = "Default";
    WeakRef<Camera> worldCamera_;

    static inline std::vector<WeakRef<Canvas>> enabled_;
};

}  // namespace engine::ui

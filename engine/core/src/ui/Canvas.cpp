/*
 * Finds the enabled graphics under a root canvas in draw order and hands each one to a callback
 * with its clip rectangle; drawing and hit testing are both built on that walk. Each walk first
 * refits the root rectangle to the screen frame, so positions are current before a graphic is
 * visited. Canvases enter a shared list when enabled and leave it when disabled, and the roots to
 * draw are picked from it and sorted. A nested canvas yields nothing by itself: its graphics are
 * reached through the root's walk.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

[[nodiscard]] Rect Intersect(const Rect& a, const Rect& b) {
    const float left = std::max(a.x, b.x);
    const float bottom = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width);
    const float top = std::min(a.y + a.height, b.y + b.height);
    return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
}

struct GraphicWalk {
    const std::function<void(Graphic&, const Rect&)>& visit;

    // Depth first, an object before its children, which is the draw order. `clip` is passed by
    // value, so a mask narrows it for its own subtree and leaves the siblings' clip alone. While
    // `clipping` is false the visitor gets an empty Rect, which stands for "not clipped".
    void Visit(Transform& node, bool clipping, Rect clip) {
        GameObject& object = node.gameObject();
        const auto& components = object.components();
        // Index and size are read afresh on each turn, so a component added during a visit leaves
        // no stale iterator behind.
        for (std::size_t i = 0; i < components.size(); ++i) {
            auto* graphic = dynamic_cast<Graphic*>(components[i].get());
            if (graphic != nullptr && graphic->enabled() && !graphic->destroyed()) {
                visit(*graphic, clipping ? clip : Rect{});
            }
        }
        // Applied after the object's own graphics were visited, so a mask clips the children but
        // not a graphic beside it.
        if (const auto* mask = object.GetComponent<RectMask>(); mask != nullptr && mask->enabled()) {
            if (const auto* area = object.GetComponent<RectTransform>()) {
                clip = clipping ? Intersect(clip, area->screenRect()) : area->screenRect();
                clipping = true;
                if (clip.width <= 0.0f || clip.height <= 0.0f) return;  // nothing below shows
            }
        }
        for (Transform* child : node.children()) {
            if (child->gameObject().activeSelf() && !child->gameObject().destroyed()) Visit(*child, clipping, clip);
        }
    }
};

}  // namespace

// The world camera is not carried over, nor is the entry in `enabled_`: a copy gets its own
// through OnEnable.
Canvas::Canvas(const Canvas& other)
    : ComponentT<Canvas>(other), sortingOrder_(other.sortingOrder_), sortingLayerName_(other.sortingLayerName_) {}

void Canvas::SetWorldCamera(Camera* camera) {
    worldCamera_ = camera != nullptr ? camera->WeakAs<Camera>() : WeakRef<Camera>();
}

// The result is positive in every case, so the layout code can divide by it.
float Canvas::scaleFactor() const {
    const auto* scaler = GetComponent<CanvasScaler>();
    const float factor = scaler != nullptr && scaler->enabled() ? scaler->scaleFactor() : 1.0f;
    return factor > 0.0f ? factor : 1.0f;
}

bool Canvas::isRootCanvas() const {
    for (const Transform* at = transform().parent(); at != nullptr; at = at->parent()) {
        if (at->gameObject().GetComponent<Canvas>() != nullptr) return false;
    }
    return true;
}

RectTransform& Canvas::rectTransform() {
    if (auto* existing = GetComponent<RectTransform>()) return *existing;
    return gameObject().AddComponent<RectTransform>();
}

// Makes the root rectangle cover the screen, measured in canvas units: a 1920 x 1080 frame at
// scale 2 gets a sizeDelta of 960 x 540.
void Canvas::RefreshScreenLayout() {
    if (!isRootCanvas()) return;
    RectTransform& root = rectTransform();
    const Rect frame = Screen::frame();
    const Vector2 screen(frame.width, frame.height);
    const float scale = scaleFactor();
    Transform& placement = transform();
    const Vector3 center(frame.center().x, frame.center().y, 0.0f);
    // Written only when they change, so the cached matrices below the canvas stay valid.
    if (placement.position() != center) placement.SetPosition(center);
    if (placement.rotation() != Quaternion::identity()) placement.SetRotation(Quaternion::identity());
    const Transform* parent = placement.parent();
    const Vector3 parentScale = parent != nullptr ? parent->lossyScale() : Vector3::one();
    // Divides the parent's scale away: under a parent scaled by 4, a canvas scale of 2 is written
    // as 0.5.
    const Vector3 localScale(scale / parentScale.x, scale / parentScale.y, 1.0f / parentScale.z);
    if (placement.localScale() != localScale) placement.SetLocalScale(localScale);

    // Written directly because the setters call Sync, which would push the old anchored position
    // back into the Transform. Here the Transform leads and the anchored position is derived from
    // it.
    root.anchorMin_ = Vector2::zero();
    root.anchorMax_ = Vector2::zero();
    root.pivot_ = Vector2(0.5f, 0.5f);
    root.sizeDelta_ = screen / scale;
    const Vector3 local = placement.localPosition();
    const Vector2 reference = root.AnchorReference();
    root.anchoredPosition_ = Vector2(local.x, local.y) - reference;
    // With this state recorded, the next Sync sees no pending move and leaves the placement alone.
    root.synced_ = true;
    root.syncedLocal_ = local;
    root.syncedReference_ = reference;
    root.syncedParent_ = parent;
}

void Canvas::ForEachGraphic(const std::function<void(Graphic&, const Rect& clip)>& visit) {
    if (!isActiveAndEnabled() || !isRootCanvas()) return;
    RefreshScreenLayout();
    GraphicWalk{visit}.Visit(transform(), false, Rect{});
}

void Canvas::CollectUi(UiDrawList& out) {
    const float scale = scaleFactor();
    ForEachGraphic([&](Graphic& graphic, const Rect& clip) {
        UiDrawContext context;
        context.scaleFactor = scale;
        context.clip = clip;
        context.allowance = out.allowance;
        graphic.AppendDrawCommands(out, context);
    });
}

Graphic* Canvas::Raycast(Vector2 screenPoint) {
    Graphic* top = nullptr;  // the last hit in draw order is drawn over the others
    ForEachGraphic([&](Graphic& graphic, const Rect& clip) {
        // Parts cut off by a mask take no hits. A width of 0 means the graphic is not clipped, as
        // a mask with no area ends the walk before its children.
        if (clip.width > 0.0f && !clip.Contains(screenPoint)) return;
        if (graphic.Raycast(screenPoint)) top = &graphic;
    });
    return top;
}

// `out` runs from back to front. The stable sort keeps canvases of equal order in the order they
// were enabled.
void Canvas::ActiveRootCanvases(const World& world, std::vector<Canvas*>& out) {
    out.clear();
    // Must come first, because the loop uses get() without a null check.
    std::erase_if(enabled_, [](const WeakRef<Canvas>& canvas) { return !canvas.alive(); });
    for (const WeakRef<Canvas>& entry : enabled_) {
        Canvas* canvas = entry.get();
        if (&canvas->gameObject().world() != &world || canvas->destroyed()) continue;
        if (canvas->isActiveAndEnabled() && canvas->isRootCanvas()) out.push_back(canvas);
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder_ < b->sortingOrder_; });
}

void Canvas::Awake() { RefreshScreenLayout(); }

void Canvas::OnEnable() {
    // Nested canvases are listed too. Whether one is a root is asked at each query, so
    // re-parenting needs no update here.
    enabled_.push_back(WeakAs<Canvas>());
    RefreshScreenLayout();
}

void Canvas::OnDisable() {
    std::erase_if(enabled_, [this](const WeakRef<Canvas>& canvas) { return !canvas.alive() || canvas.get() == this; });
}

}  // namespace engine::ui

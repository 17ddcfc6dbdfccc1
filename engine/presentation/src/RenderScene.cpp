/*
 * Sorts a world's drawing components into lists by kind for one frame and picks the brightest
 * light. The lists hold plain pointers that own nothing, so they are good only while those
 * components live, and each Gather starts by emptying them.
 */
#include "RenderScene.h"

#include <algorithm>
#include <typeinfo>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/MeshRenderer.h"
#include "engine/ProjectedShadow.h"
#include "engine/UiLayer.h"
#include "engine/World.h"
#include "engine/WorldDrawItem.h"

namespace engine {
namespace {

// Intensity times the strongest channel: intensity 2 with colour (0.5, 0.25, 0) gives 1.
[[nodiscard]] float Brightness(const Light& light) {
    const Color c = light.color();
    return light.intensity() * std::max({c.r, c.g, c.b});
}

}  // namespace

void RenderScene::Gather(const World& world) {
    meshRenderers_.clear();
    renderables_.clear();
    uiLayers_.clear();
    projectedShadows_.clear();
    cameras_.clear();
    light_ = nullptr;
    // Only what draws: parked and idle objects whose renderers are off are not in the list.
    world.ForEachDrawingComponent([this](Component& component) {
        if (component.destroyed() || component.gameObject().destroyed()) return;
        // Most drawing components of a scene are mesh renderers (final): a type check spares them the casts below.
        const std::type_info& type = typeid(component);
        // typeid matches the exact class only; an object of a derived class would go on to the
        // casts below.
        if (type == typeid(MeshRenderer)) {
            meshRenderers_.push_back(static_cast<MeshRenderer*>(&component));
            return;
        }
        if (type == typeid(ProjectedShadow)) {
            projectedShadows_.push_back(static_cast<ProjectedShadow*>(&component));
            return;
        }
        if (type == typeid(Light)) {
            const auto* light = static_cast<const Light*>(&component);
            // The strict comparison keeps the first light visited when two are equally bright.
            if (light_ == nullptr || Brightness(*light) > Brightness(*light_)) light_ = light;
            return;
        }
        if (auto* renderable = dynamic_cast<Renderable*>(&component)) renderables_.push_back(renderable);
        // No return after the previous cast, so a component that is both a Renderable and a
        // UiLayer lands in both lists.
        if (auto* layer = dynamic_cast<UiLayer*>(&component)) uiLayers_.push_back(layer);
    });
    std::stable_sort(uiLayers_.begin(), uiLayers_.end(),
                     [](const UiLayer* a, const UiLayer* b) { return a->uiSortingOrder() < b->uiSortingOrder(); });
    for (Camera* camera : Camera::allCameras()) {
        // The camera list is not limited to one world, so those of other worlds are dropped here;
        // the order is kept.
        if (&camera->gameObject().world() == &world && !camera->destroyed()) cameras_.push_back(camera);
    }
}

}  // namespace engine

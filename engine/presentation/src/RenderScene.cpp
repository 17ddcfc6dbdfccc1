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
    for (const auto& object : world.objects()) {
        if (object->destroyed() || !object->activeInHierarchy()) continue;
        for (const auto& owned : object->components()) {
            Component* component = owned.get();
            if (!component->enabled() || component->destroyed()) continue;
            // Most components of a scene are transforms and mesh renderers (both final):
            // a type check spares them the casts below.
            const std::type_info& type = typeid(*component);
            if (type == typeid(Transform)) continue;
            if (type == typeid(MeshRenderer)) {
                meshRenderers_.push_back(static_cast<MeshRenderer*>(component));
                continue;
            }
            if (type == typeid(ProjectedShadow)) {
                projectedShadows_.push_back(static_cast<ProjectedShadow*>(component));
                continue;
            }
            if (type == typeid(Light)) {
                const auto* light = static_cast<const Light*>(component);
                if (light_ == nullptr || Brightness(*light) > Brightness(*light_)) light_ = light;
                continue;
            }
            if (auto* renderable = dynamic_cast<Renderable*>(component)) renderables_.push_back(renderable);
            if (auto* layer = dynamic_cast<UiLayer*>(component)) uiLayers_.push_back(layer);
        }
    }
    std::stable_sort(uiLayers_.begin(), uiLayers_.end(),
                     [](const UiLayer* a, const UiLayer* b) { return a->uiSortingOrder() < b->uiSortingOrder(); });
    for (Camera* camera : Camera::allCameras()) {
        if (&camera->gameObject().world() == &world && !camera->destroyed()) cameras_.push_back(camera);
    }
}

}  // namespace engine

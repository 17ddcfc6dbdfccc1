#pragma once

#include <vector>

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class ProjectedShadow;
class Renderable;
class UiLayer;
class World;

// The parts of a world that draw in this frame: active, enabled and not being
// destroyed. Gathered once per frame; the lists keep their memory between frames.
class RenderScene {
public:
    void Gather(const World& world);

    [[nodiscard]] const std::vector<MeshRenderer*>& meshRenderers() const { return meshRenderers_; }
    [[nodiscard]] const std::vector<Renderable*>& renderables() const { return renderables_; }
    // In ascending uiSortingOrder; equal orders in creation order.
    [[nodiscard]] const std::vector<UiLayer*>& uiLayers() const { return uiLayers_; }
    [[nodiscard]] const std::vector<ProjectedShadow*>& projectedShadows() const { return projectedShadows_; }
    // Lowest depth first.
    [[nodiscard]] const std::vector<Camera*>& cameras() const { return cameras_; }
    // The brightest light; none when the world has no enabled light.
    [[nodiscard]] const Light* light() const { return light_; }

private:
    std::vector<MeshRenderer*> meshRenderers_;
    std::vector<Renderable*> renderables_;
    std::vector<UiLayer*> uiLayers_;
    std::vector<ProjectedShadow*> projectedShadows_;
    std::vector<Camera*> cameras_;
    const Light* light_ = nullptr;
};

}  // namespace engine

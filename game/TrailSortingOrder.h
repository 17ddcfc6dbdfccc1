#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/TrailRenderer.h"
#include "engine/ui/ChildReference.h"

namespace engine {
class ComponentRegistry;
}

// Draws a trail in front of or behind other sorted renderers: when enabled, the
// trail renderer takes the sorting order the scene gives.
class TrailSortingOrder final : public engine::ComponentT<TrailSortingOrder> {
public:
    TrailSortingOrder() = default;
    TrailSortingOrder(const TrailSortingOrder& other) = default;

    // The trail, by the path of child names from this object ("" is this object).
    engine::ui::ChildReference<engine::TrailRenderer> m_TrailRanderer;
    int m_SortingOrder = 0;

    void SetTrailPath(std::string path) { m_TrailRanderer.SetPath(std::move(path)); }
    void SetSortingOrder(int order) { m_SortingOrder = order; }

    void OnEnable() override;

    // Makes "TrailSortingOrder" (fields "m_TrailRanderer": a child path, "m_SortingOrder") known to templates.
    static void RegisterComponent(engine::ComponentRegistry& registry);
};

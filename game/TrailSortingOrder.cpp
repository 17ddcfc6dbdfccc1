/*
 * On each enable, resolves the trail's path from this object and hands the trail the configured
 * sorting order.
 */
#include "game/TrailSortingOrder.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

void TrailSortingOrder::OnEnable() {
    engine::TrailRenderer* trail = m_TrailRanderer.Resolve(transform());
    if (trail == nullptr) {
        engine::Log::Warning("TrailSortingOrder: \"" + gameObject().name() + "\" has no trail at \"" +
                             m_TrailRanderer.path() + "\"");
        return;
    }
    // Applied only here, so an order set while the component is enabled reaches the trail at the
    // next enable.
    trail->SetSortingOrder(m_SortingOrder);
}

void TrailSortingOrder::RegisterComponent(engine::ComponentRegistry& registry) {
    registry.Register<TrailSortingOrder>(
        "TrailSortingOrder", engine::Field<TrailSortingOrder>("m_TrailRanderer", &TrailSortingOrder::SetTrailPath),
        engine::Field<TrailSortingOrder>("m_SortingOrder", &TrailSortingOrder::SetSortingOrder));
}

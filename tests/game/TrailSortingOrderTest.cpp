/*
 * Two copies made from one template must each end up with sorting order 7 on their own Tail child,
 * while the template's trail keeps the 0 it was written with.
 */
#include <gtest/gtest.h>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/TrailRenderer.h"
#include "engine/World.h"
#include "game/TrailSortingOrder.h"

namespace {

// A copy sorts its own trail, found by the path the template gives.
TEST(TrailSortingOrderTest, ACopySortsItsOwnTrailWhenEnabled) {
    // The tree below names the component by its type string, so the registration comes before
    // FromJson reads it.
    TrailSortingOrder::RegisterComponent(engine::ComponentRegistry::Instance());
    const engine::Json tree = {
        {"name", "Comet"},
        {"components", {{{"type", "TrailSortingOrder"}, {"m_TrailRanderer", "Tail"}, {"m_SortingOrder", 7}}}},
        {"children", {{{"name", "Tail"}, {"components", {{{"type", "TrailRenderer"}, {"sortingOrder", 0}}}}}}}};
    const auto comet = engine::Template::FromJson(tree, "test comet");
    ASSERT_NE(comet, nullptr);

    engine::World world;
    engine::GameObject& first = comet->Instantiate(world);
    engine::GameObject& second = comet->Instantiate(world);
    // No frame has run since the copies were made, so the order must already be applied by the
    // time Instantiate returns.
    for (engine::GameObject* copy : {&first, &second}) {
        const auto* trail = copy->transform().Find("Tail")->gameObject().GetComponent<engine::TrailRenderer>();
        ASSERT_NE(trail, nullptr);
        EXPECT_EQ(trail->sortingOrder(), 7);
    }
    EXPECT_EQ(
        comet->root().transform().Find("Tail")->gameObject().GetComponent<engine::TrailRenderer>()->sortingOrder(), 0)
        << "the template itself never runs";
}

}  // namespace

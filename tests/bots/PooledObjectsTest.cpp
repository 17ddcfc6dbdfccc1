#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "app/GameStartup.h"
#include "bots/RoadDemo.h"
#include "framework/services/PoolManager.h"
#include "game/Config.h"
#include "support/CuttingStage.h"

namespace {

testsupport::CuttingStage::Options GameOptions() {
    testsupport::CuttingStage::Options options;
    options.registerComponents = &GameStartup::RegisterComponents;
    return options;
}

// The first gift's road opens every panel of the road for the first time (the
// cutting HUD, the reveal panel with its burst, the guide) and makes the model's
// node; from then on a gift's road runs on pooled objects alone: cubes from the
// cube pool, gifts from the object pool, given back when a full shelf pushes them off.
TEST(PooledObjectsTest, AfterTheFirstGiftTheRoadCreatesNoObjectsAndReplacedGiftsGoBackToThePool) {
    testsupport::CuttingStage stage{GameOptions()};
    ASSERT_NE(Zentrik::PoolManager::_ins, nullptr);
    EXPECT_EQ(Zentrik::PoolManager::_ins->PoolObjKeyName().size(), Config::awardModelsArray.size())
        << "one pool per gift model, made while loading";

    constexpr int kGifts = 10;
    RoadDemo demo(kGifts);
    std::optional<std::uint64_t> afterFirstGift;
    for (int frame = 0; frame < RoadDemo::kStepFrameLimit * kGifts && !demo.finished(); ++frame) {
        demo.Step();
        stage.world.RunFrame();
        if (!afterFirstGift && demo.reports().size() == 1) afterFirstGift = stage.world.createdObjectCount();
    }
    ASSERT_FALSE(demo.failure().has_value()) << *demo.failure();
    ASSERT_EQ(demo.reports().size(), static_cast<std::size_t>(kGifts));
    ASSERT_TRUE(afterFirstGift.has_value());
    EXPECT_EQ(stage.world.createdObjectCount() - *afterFirstGift, 0u) << "objects created by gifts 2 to 10";

    std::size_t waiting = 0;
    for (const auto& [type, queue] : Zentrik::PoolManager::_ins->MDipachDir()) {
        for (const Zentrik::DataNode& node : queue._tempOverallEntitys) {
            ASSERT_FALSE(node.empty());
            EXPECT_FALSE(node._objTran->gameObject().activeSelf()) << type << " waits hidden";
            ++waiting;
        }
    }
    // Three booths hold three gifts; the seven pushed off came back to their pools.
    EXPECT_EQ(waiting, Config::awardModelsArray.size() - 3);
}

}  // namespace

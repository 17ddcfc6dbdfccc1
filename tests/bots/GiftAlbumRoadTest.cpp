/*
 * Plays the road demo for two gifts from a first run's empty album, then looks up each gift the
 * demo reported in the album and compares price and quality. The demo's report is the expected
 * value, the album the one under test.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/GameStartup.h"
#include "bots/RoadDemo.h"
#include "data/GameDataUtils.h"
#include "support/CuttingStage.h"

namespace {

testsupport::CuttingStage::Options GameOptions() {
    testsupport::CuttingStage::Options options;
    options.registerComponents = &GameStartup::RegisterComponents;
    return options;
}

TEST(GiftAlbumRoadTest, EveryRevealedGiftIsInTheAlbumWithItsPriceAndQuality) {
    testsupport::CuttingStage stage{GameOptions()};
    ASSERT_EQ(GameDataUtils::giftAlbum.size(), 0u) << "a first run has found nothing";
    RoadDemo demo(2);
    for (int frame = 0; frame < RoadDemo::kStepFrameLimit * 2 && !demo.finished(); ++frame) {
        demo.Step();
        stage.world.RunFrame();
    }
    ASSERT_FALSE(demo.failure().has_value()) << *demo.failure();
    ASSERT_EQ(demo.reports().size(), 2u);
    EXPECT_EQ(GameDataUtils::giftAlbum.size(), 2u) << "two gift models, each once in a cycle";
    for (const RoadDemo::GiftReport& report : demo.reports()) {
        // "怀表 (PocketWatch)": the model is in the parentheses.
        const std::size_t open = report.giftName.find('(');
        ASSERT_NE(open, std::string::npos) << report.giftName;
        // The 2 taken off stands for the two parentheses. In the example the opening one is at
        // byte 7, after two three-byte characters and a space, and the name is 20 bytes long, so
        // 20 - 7 - 2 = 11 bytes are kept: PocketWatch.
        const std::string model = report.giftName.substr(open + 1, report.giftName.size() - open - 2);
        const GiftAlbum::Entry* entry = GameDataUtils::giftAlbum.Find(model);
        ASSERT_NE(entry, nullptr) << model;
        EXPECT_EQ(entry->bestPrice, report.price);
        EXPECT_EQ(entry->quality, report.quality);
    }
}

}  // namespace

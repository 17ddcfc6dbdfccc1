/*
 * Tests the gift album from the player's side: a tap on the HUD's button opens the panel, and the
 * checks read the texts its rows show. The fixture fills the shared Config::awardModelsArray,
 * whose size gives the total in the title and the index of the last row, while
 * GameDataUtils::giftAlbum holds the finds, recorded before the panel opens. Because the list
 * builds fewer rows than there are gifts, one test drags it to the end and checks which rows exist
 * then.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "HudScene.h"
#include "data/GameDataUtils.h"
#include "engine/Application.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/ScrollRect.h"
#include "game/Config.h"
#include "panels/GiftAlbumCell.h"
#include "panels/GiftAlbumList.h"
#include "panels/UIGiftAlbum.h"

namespace {

using hudtest::HudScene;

class UIGiftAlbumTest : public HudScene {
protected:
    UIGiftAlbumTest() {
        Config::awardModelsArray = engine::Resources::LoadAll<engine::Template>("Prefabs/SpliteController/SpliteAward");
    }

    // Goes through the real button, then looks the panel up by name. A function that returns a
    // value cannot use gtest's ASSERT macros, so a failed step gives null and each test asserts
    // the result before going on.
    UIGiftAlbum* OpenAlbum() {
        engine::Transform* button = hud->transform().Find("Top/album");
        EXPECT_NE(button, nullptr) << "the HUD has an album button";
        if (button == nullptr) return nullptr;
        Tap(button->gameObject().GetComponent<engine::ui::Button>());
        engine::GameObject* panel = engine::GameObject::Find(UIGiftAlbum::kPanelName);
        return panel != nullptr ? panel->GetComponent<UIGiftAlbum>() : nullptr;
    }

    [[nodiscard]] static std::string TextOf(const engine::Transform& row, std::string_view child) {
        const engine::Transform* node = row.Find(child);
        const auto* text = node != nullptr ? node->gameObject().GetComponent<engine::ui::Text>() : nullptr;
        return text != nullptr ? text->text() : "<none>";
    }

    // Keeps a picture of the album where GIFTCARVER_ALBUM_PICTURE names a file (under a display).
    void KeepPicture() {
        const char* file = std::getenv("GIFTCARVER_ALBUM_PICTURE");
        const char* display = std::getenv("DISPLAY");
        // An unset or empty DISPLAY counts as no display, so an ordinary run returns here before
        // an Application is made.
        if (file == nullptr || display == nullptr || *display == '\0') return;
        engine::WindowSettings settings;
        settings.attachInput = false;
        engine::Application application(world, settings);
        for (int frame = 0; frame < 3; ++frame) application.Step();
        if (std::optional<engine::Image> picture = application.StepAndCapture()) picture->SavePng(file);
    }
};

TEST_F(UIGiftAlbumTest, TheHudButtonOpensEveryGiftKindNoneFoundOnAFirstRun) {
    UIGiftAlbum* album = OpenAlbum();
    ASSERT_NE(album, nullptr);
    ASSERT_NE(album->List(), nullptr);
    EXPECT_EQ(album->List()->CellData().size(), Config::awardModelsArray.size());
    EXPECT_EQ(TextOf(album->transform(), "Window/Title"),
              "礼物图鉴  0/" + std::to_string(Config::awardModelsArray.size()));
    const auto& cells = album->List()->CurrentCells();
    ASSERT_FALSE(cells.empty());
    EXPECT_EQ(TextOf(cells[0]->transform(), "State"), GiftAlbumCell::kNotFoundText);
    EXPECT_LT(cells.size(), Config::awardModelsArray.size()) << "only the rows in view and a margin are made";
}

TEST_F(UIGiftAlbumTest, FoundGiftsShowTheirNameRarityAndBestPrice) {
    // Three records of two names make the title count 2, and the duck keeps 375000000 although
    // 120000000 is recorded after it.
    GameDataUtils::giftAlbum.Record("RubberDuck", BigInteger(375000000), "优秀", "5BD45B");
    GameDataUtils::giftAlbum.Record("RubberDuck", BigInteger(120000000), "普通", "A0A0A0");  // a cheaper one later
    GameDataUtils::giftAlbum.Record("TeddyBear", BigInteger(150000000), "普通", "A0A0A0");
    UIGiftAlbum* album = OpenAlbum();
    ASSERT_NE(album, nullptr);
    EXPECT_EQ(TextOf(album->transform(), "Window/Title"),
              "礼物图鉴  2/" + std::to_string(Config::awardModelsArray.size()));
    const auto& cells = album->List()->CurrentCells();
    ASSERT_GE(cells.size(), 3u);
    // The bear is expected first although it was recorded last and is worth less, so the rows
    // follow neither the order of finding nor a falling price.
    EXPECT_EQ(TextOf(cells[0]->transform(), "Name"), "泰迪熊");
    EXPECT_EQ(TextOf(cells[1]->transform(), "Name"), "小黄鸭");
    EXPECT_EQ(TextOf(cells[1]->transform(), "Rarity"), "<color=#5BD45B>优秀</color>");
    EXPECT_EQ(TextOf(cells[1]->transform(), "State"),
              GiftAlbumCell::kBestPriceLabel + GameDataUtils::getUnitOnePointString(BigInteger(375000000)));
    EXPECT_EQ(TextOf(cells[2]->transform(), "State"), GiftAlbumCell::kNotFoundText);
    KeepPicture();
}

TEST_F(UIGiftAlbumTest, DraggingTheListShowsTheLastGiftsWithTheSameRows) {
    UIGiftAlbum* album = OpenAlbum();
    ASSERT_NE(album, nullptr);
    auto* scroll = album->List()->GetComponent<Zentrik::UIBase::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    const std::size_t rows = album->List()->CurrentCells().size();
    // Position 0 is the end of the list; the cap of 100 steps ends the loop even if that position
    // is not reached.
    for (int step = 0; step < 100 && scroll->normalizedPosition().y > 0.0f; ++step) scroll->ScrollBy({0, 60});
    EXPECT_EQ(album->List()->CurrentCells().back()->dataIndex, static_cast<int>(Config::awardModelsArray.size()) - 1);
    // The view and its margins on both sides, over rows a cell and a gap apart, and one row cut at each end.
    const GiftAlbumList& list = *album->List();
    const float view = list.GetComponent<engine::ui::RectTransform>()->size().y + 2 * list.activePadding;
    // For example, 1000 units over rows 150 apart give 6.67, cut to 6, and the 2 added makes 8
    // rows at most.
    const auto most = static_cast<std::size_t>(view / (list.defaultCellSize + list.spacing)) + 2;
    EXPECT_GE(rows, 6u);
    EXPECT_LE(album->List()->CurrentCells().size(), most);
}

TEST_F(UIGiftAlbumTest, TheCloseButtonHandsBackToTheHud) {
    UIGiftAlbum* album = OpenAlbum();
    ASSERT_NE(album, nullptr);
    engine::Transform* close = album->transform().Find("Window/Close");
    ASSERT_NE(close, nullptr);
    Tap(close->gameObject().GetComponent<engine::ui::Button>());
    EXPECT_FALSE(album->gameObject().activeInHierarchy());
}

}  // namespace

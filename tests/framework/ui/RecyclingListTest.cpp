/*
 * Checks a scroll list that shows many items with a few reused cells. The fixture builds the view,
 * its content and an inactive cell template, and the tests feed items to the list, scroll or start
 * a cell move, and read back which items the live cells hold. Cells are 200 long with gaps of 20,
 * so item i starts 220 * i from the start of the content; most expected numbers follow from that.
 * A last test runs the sample table list in a world of its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/BaseCell.h"
#include "framework/ui/BaseController.h"
#include "framework/ui/ExampleCell.h"
#include "framework/ui/ExampleTableController.h"
#include "framework/ui/ScrollRect.h"

namespace {

using Zentrik::UIBase::BaseCell;
using Zentrik::UIBase::BaseController;
using Zentrik::UIBase::ReuseType;
using Zentrik::UIBase::ScrollRect;

// Keeps the text it was last given, so a test can tell the item a cell really shows from the index
// it claims.
class NameCell final : public engine::ComponentT<NameCell, BaseCell<std::string>> {
public:
    void UpdateContent(const std::string& item) override {
        shown = item;
        ++updates;
    }
    std::string shown;
    int updates = 0;
};

// Adds nothing to the controller; it makes a concrete component type out of it for string items.
class NameList final : public engine::ComponentT<NameList, BaseController<std::string>> {};

std::vector<std::string> Items(int count) {
    std::vector<std::string> items;
    for (int i = 0; i < count; ++i) items.push_back("item " + std::to_string(i));
    return items;
}

// A vertical list 600 x 1000 with its content and a hidden cell template; cells 200 long, 20 apart.
class RecyclingListTest : public ::testing::Test {
protected:
    RecyclingListTest() {
        engine::GameObject& view = world.CreateGameObject("List");
        view.AddComponent<engine::ui::RectTransform>().SetSizeDelta({600, 1000});
        engine::GameObject& content = world.CreateGameObject("Content", &view.transform());
        content.AddComponent<engine::ui::RectTransform>();
        engine::GameObject& cell = world.CreateGameObject("Cell", &view.transform());
        // The template is there to be copied. Left active, it would stand in the view as a cell of
        // its own.
        cell.SetActive(false);
        cell.AddComponent<engine::ui::RectTransform>().SetSizeDelta({0, 200});  // the template has a cell's size
        cell.AddComponent<NameCell>();
        scroll = &view.AddComponent<ScrollRect>();
        list = &view.AddComponent<NameList>();
        // A weak handle: the world keeps ownership of the template.
        list->cellObject = cell.Weak();
        contentRect = content.GetComponent<engine::ui::RectTransform>();
    }

    // The items the live cells show, head first (hidden cells left out).
    [[nodiscard]] std::vector<int> ShownIndices() const {
        std::vector<int> indices;
        for (auto* cell : list->CurrentCells()) {
            if (cell->gameObject().activeSelf()) indices.push_back(cell->dataIndex);
        }
        return indices;
    }

    engine::World world;
    // These three point at components owned by world and go with it.
    ScrollRect* scroll = nullptr;
    NameList* list = nullptr;
    engine::ui::RectTransform* contentRect = nullptr;
};

TEST_F(RecyclingListTest, AHundredItemsMakeALongContentAndFiveCellsAtFirst) {
    list->SetCellData(Items(100));
    // 100 cells of 200 make 20000 and the 99 gaps of 20 make 1980, together 21980.
    EXPECT_FLOAT_EQ(contentRect->size().y, 21980.0f);
    // The cells start at 0, 220, 440, 660 and 880; a sixth would start at 1100, past the view's
    // 1000.
    EXPECT_EQ(ShownIndices(), (std::vector<int>{0, 1, 2, 3, 4}));
    const auto* first = static_cast<NameCell*>(list->CurrentCells()[0]);
    EXPECT_EQ(first->shown, "item 0");
    EXPECT_FLOAT_EQ(list->CurrentCells()[1]->Top(), -220.0f) << "the second cell starts one cell and a gap down";
}

TEST_F(RecyclingListTest, AShortListFillsTheViewAndHidesTheCellsWithoutItems) {
    list->SetCellData(Items(3));
    // Three items need only 3 * 200 + 2 * 20 = 640, so the view's own length is used.
    EXPECT_FLOAT_EQ(contentRect->size().y, 1000.0f) << "never shorter than the view";
    // Five cells are made to fill the view, and the two without an item are hidden.
    EXPECT_EQ(list->CurrentCells().size(), 5u);
    EXPECT_EQ(ShownIndices(), (std::vector<int>{0, 1, 2}));
}

TEST_F(RecyclingListTest, ScrollingToTheEndAndBackShowsEveryItemOnceInOrderWithTheSameCells) {
    struct Case {
        int items;
        float step;  // canvas units a scroll step moves
        float activePadding;
    };
    // The cases share one list, so each one starts from what the case before it left behind and
    // also checks that new items replace the old ones cleanly.
    for (const Case& c : {Case{100, 37.0f, 0.0f}, Case{1000, 250.0f, 200.0f}, Case{7, 90.0f, 0.0f}}) {
        SCOPED_TRACE(std::to_string(c.items) + " items, steps of " + std::to_string(c.step));
        list->activePadding = c.activePadding;
        list->SetCellData(Items(c.items));
        // A view 1000 long over cells 220 apart meets at most six cells (and the margins' worth
        // more); once that many are made the count holds for the whole way.
        const std::size_t most = 6 + static_cast<std::size_t>(2 * c.activePadding / 220.0f + 1.0f);
        std::size_t cells = 0;
        std::vector<int> seen;
        // Runs after each scroll step. It checks the cells at that moment and adds newly met items
        // to seen in the order they first appear.
        const auto record = [&] {
            const std::vector<int> shown = ShownIndices();
            EXPECT_EQ(std::set<int>(shown.begin(), shown.end()).size(), shown.size()) << "an item shown twice";
            EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
            for (int index : shown) {
                if (std::find(seen.begin(), seen.end(), index) == seen.end()) seen.push_back(index);
            }
            EXPECT_LE(list->CurrentCells().size(), most);
            // Off the first screen the list has all the cells it will ever need.
            if (cells == 0 && scroll->content->anchoredPosition().y > 1000.0f) cells = list->CurrentCells().size();
            if (cells != 0) {
                EXPECT_EQ(list->CurrentCells().size(), cells) << "no cell is made or lost while scrolling";
            }
        };
        // The position is 1 at the start and 0 at the end. The step limit ends the loop if the
        // list gets stuck; 100 items need about 570 steps of 37, since 21980 - 1000 = 20980.
        for (int step = 0; step < 40000 && scroll->normalizedPosition().y > 0.0f; ++step) {
            scroll->ScrollBy({0, c.step});
            record();
        }
        std::vector<int> all(static_cast<std::size_t>(c.items));
        for (int i = 0; i < c.items; ++i) all[static_cast<std::size_t>(i)] = i;
        seen.insert(seen.begin(), 0);  // the first item, on screen before the first step
        // The first record usually holds item 0 already, and then the inserted 0 stands twice in a
        // row; unique keeps one.
        seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
        EXPECT_EQ(seen, all) << "every item, in order";
        for (int step = 0; step < 40000 && scroll->normalizedPosition().y < 1.0f; ++step) {
            scroll->ScrollBy({0, -c.step});
            record();
        }
        EXPECT_EQ(ShownIndices().front(), 0) << "back at the start";
    }
}

TEST_F(RecyclingListTest, NewItemsDuringACellMoveChangeNothing) {
    list->SetCellData(Items(10));
    list->MoveCellWithAnim(2);
    ASSERT_TRUE(list->IsAnimPlaying());
    // Refused because the move is still playing, so the ten old items stay.
    list->SetCellDataNotCreate(Items(4));
    EXPECT_EQ(list->CellData().size(), 10u);
    world.RunFrames(30);  // the move's time, 0.15 s × 1.5, is over
    EXPECT_FALSE(list->IsAnimPlaying());
    EXPECT_TRUE(scroll->enabled());
    // The same call as before, now taken, which shows that the running move was what held it back.
    list->SetCellDataNotCreate(Items(4));
    EXPECT_EQ(list->CellData().size(), 4u);
    EXPECT_EQ(ShownIndices(), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(RecyclingListTest, AReversedListStartsAtTheBottomAndGrowsUp) {
    list->scrollReverse = true;
    list->SetCellData(Items(20));
    ASSERT_EQ(ShownIndices(), (std::vector<int>{0, 1, 2, 3, 4}));
    // In a reversed list the distances are measured upwards from the bottom edge of the content,
    // so item 1 has its lower edge at 200 + 20 = 220.
    EXPECT_FLOAT_EQ(list->CurrentCells()[0]->Bottom(), 0.0f);
    EXPECT_FLOAT_EQ(list->CurrentCells()[1]->Bottom(), 220.0f);
    // Scrolls towards position 1, the opposite end from where a reversed list starts. The content
    // is 20 * 200 + 19 * 20 = 4380 long, so the way is 3380, or 68 steps of 50, well under the
    // limit.
    for (int step = 0; step < 200 && scroll->normalizedPosition().y < 1.0f; ++step) scroll->ScrollBy({0, -50});
    ASSERT_FALSE(ShownIndices().empty());
    EXPECT_EQ(ShownIndices().back(), 19) << "the top of the content shows the last item";
}

TEST(ExampleListTest, TheSampleTableListShowsItsItemsWhenItStarts) {
    engine::World world;
    engine::GameObject& view = world.CreateGameObject("List");
    view.AddComponent<engine::ui::RectTransform>().SetSizeDelta({400, 500});
    world.CreateGameObject("Content", &view.transform()).AddComponent<engine::ui::RectTransform>();
    engine::GameObject& cell = world.CreateGameObject("Cell", &view.transform());
    cell.SetActive(false);
    cell.AddComponent<engine::ui::RectTransform>().SetSizeDelta({0, 200});
    cell.AddComponent<Zentrik::UIBase::ExampleCell>();
    view.AddComponent<ScrollRect>();
    auto& list = view.AddComponent<Zentrik::UIBase::ExampleTableController>();
    // The template and the items are set before the first frame, because the list fills itself
    // when it starts.
    list.cellObject = cell.Weak();
    list.table.items = {{"a"}, {"b"}, {"c"}};
    world.RunFrame();
    EXPECT_EQ(list.CellData().size(), 3u);
    // The view of 500 holds two whole cells of 200 and the beginning of a third, so the three
    // items need three cells.
    EXPECT_EQ(list.CurrentCells().size(), 3u);
}

}  // namespace

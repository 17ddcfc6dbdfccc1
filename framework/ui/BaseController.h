#pragma once

#include <cassert>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/LifeToken.h"
#include "engine/Log.h"
#include "engine/TransformTweens.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "framework/services/LogicScheduler.h"
#include "framework/ui/BaseCell.h"
#include "framework/ui/ListDirection.h"
#include "framework/ui/ScrollRect.h"

namespace Zentrik::UIBase {

// A scrolling list that shows any number of items with only the cells that fit
// the visible area plus `activePadding` on both sides: a cell that scrolls out at
// one end moves to the other end and shows the next item. On the scroll view's
// object, beside its ScrollRect (listed before it); derive through
// engine::ComponentT<MyList, BaseController<Item>>. `cellObject` is the cell's
// template object (it carries a BaseCell<Item>), usually a hidden child of the list.
//
// Positions along the scroll axis are measured from the content's start edge,
// growing into the list: the top of a vertical list (its bottom when reversed),
// the left of a horizontal one (its right when reversed).
template <typename T>
class BaseController : public engine::Component {
public:
    using Callback = std::function<void()>;
    using Cell = BaseCell<T>;

    Direction scrollDirection = Direction::Vertical;
    bool scrollReverse = false;
    engine::WeakRef<engine::GameObject> cellObject;
    // Where the cell template is below the list, when `cellObject` is not set ("CellTemplate").
    std::string cellObjectPath;
    float defaultCellSize = 200.0f;
    float spacing = 20.0f;
    ListPadding contentPadding;
    float activePadding = 0.0f;
    ReuseType _reuseType = ReuseType::SetActive;
    float untilAnimSpeed = 0.15f;
    // Where MoveCellWithAnim waits; without one the wait is a tween's delay.
    LogicScheduler* scheduler = nullptr;

    [[nodiscard]] const std::vector<Cell*>& CurrentCells() const { return Cells; }
    [[nodiscard]] bool IsAnimPlaying() const { return isAnimPlaying; }
    [[nodiscard]] const std::vector<T>& CellData() const { return cellData; }
    // Replaces the items and starts again from the first.
    void SetCellData(std::vector<T> items) {
        cellData = std::move(items);
        ReloadData(true);
    }
    // Replaces the items and shows them in the cells there are; not while the list is hidden or moving a cell.
    void SetCellDataNotCreate(std::vector<T> newCelllist) {
        if (!gameObject().activeInHierarchy() || isAnimPlaying) return;
        cellData = std::move(newCelllist);
        ReloadData(false);
    }
    // The cell's length along the scroll axis.
    [[nodiscard]] virtual float GetCellSize(int /*index*/) const { return defaultCellSize; }

    void ReloadData(bool isReset = false) {
        if (!Ready()) return;
        if (isReset) AnchorContent();
        SetContentLength(ContentLength());
        if (!isReset) {
            UpdateCells();
            FillCells();
            return;
        }
        for (Cell* cell : Cells) {
            cell->gameObject().SetActive(false);
            engine::GameObject::Destroy(cell->gameObject());
        }
        Cells.clear();
        scrollRect->StopMovement();
        scrollPosition = StartPosition();
        scrollRect->SetNormalizedPosition(StartPosition());  // tells OnScrolled, which fills the list
    }

    // Moves the cell that shows `dataIndex` out of its place: the cells after it close
    // the gap, and it goes to the tail; `_cb` runs once the move's time is over.
    void MoveCellWithAnim(int dataIndex, Callback _cb = {}) {
        if (!Ready()) return;
        scrollRect->SetEnabled(false);
        isAnimPlaying = true;
        Cell* chosen = nullptr;
        for (std::size_t i = 0; i < Cells.size(); ++i) {
            if (i > 0) Cells[i]->dataIndex = Cells[i - 1]->dataIndex + 1;
            if (Cells[i]->dataIndex == dataIndex && chosen == nullptr) chosen = Cells[i];
        }
        CloseGapAfter(chosen);
        if (chosen == nullptr) {
            engine::Log::Error("Error ---- MoveCellIndexToLast (ChooseCell); NULL");
        } else if (chosen->dataIndex != 0) {
            MoveCellIndexToLast(*chosen);
        }
        auto finish = [self = this->template WeakAs<BaseController<T>>(), cb = std::move(_cb)] {
            BaseController<T>* list = self.get();
            if (list == nullptr) return;
            if (list->scrollRect != nullptr) list->scrollRect->SetEnabled(true);
            if (cb) cb();
            list->isAnimPlaying = false;
        };
        const float wait = untilAnimSpeed * 1.5f;
        if (scheduler != nullptr) {
            scheduler->Schedule(std::move(finish), wait);
        } else {
            auto progress = std::make_shared<float>(0.0f);
            engine::Tweens::To([progress] { return *progress; }, [progress](float at) { *progress = at; }, 1.0f, wait)
                .SetLink(*this)
                .OnComplete(std::move(finish));
        }
    }

    // Stops the scrolling and goes back to the start of the axis.
    void ReductionContentRectTransform() {
        if (!Ready()) return;
        scrollRect->StopMovement();
        engine::Vector2 at = contentRectTransform->anchoredPosition();
        (scrollDirection == Direction::Vertical ? at.y : at.x) = 0.0f;
        contentRectTransform->SetAnchoredPosition(at);
    }

    void Awake() override { Ready(); }

protected:
    BaseController() = default;
    // A copy keeps the settings and the items; what the list finds and makes is its own.
    BaseController(const BaseController& other)
        : engine::Component(other),
          scrollDirection(other.scrollDirection),
          scrollReverse(other.scrollReverse),
          cellObject(other.cellObject),
          cellObjectPath(other.cellObjectPath),
          defaultCellSize(other.defaultCellSize),
          spacing(other.spacing),
          contentPadding(other.contentPadding),
          activePadding(other.activePadding),
          _reuseType(other._reuseType),
          untilAnimSpeed(other.untilAnimSpeed),
          cellData(other.cellData) {}

    engine::ui::RectTransform* rectTransform = nullptr;
    ScrollRect* scrollRect = nullptr;
    engine::ui::RectTransform* contentRectTransform = nullptr;
    engine::Vector2 scrollPosition;
    std::vector<Cell*> Cells;
    bool isAnimPlaying = false;
    std::vector<T> cellData;

private:
    [[nodiscard]] bool vertical() const { return scrollDirection == Direction::Vertical; }

    // Takes the list's rectangle, scroll view and content once, anchors the content and listens.
    bool Ready() {
        if (contentRectTransform != nullptr) return true;
        rectTransform = GetComponent<engine::ui::RectTransform>();
        scrollRect = GetComponent<ScrollRect>();
        if (!cellObject.alive() && !cellObjectPath.empty()) {
            if (engine::Transform* cell = transform().Find(cellObjectPath)) cellObject = cell->gameObject().Weak();
        }
        contentRectTransform = scrollRect != nullptr ? scrollRect->content.get() : nullptr;
        if (rectTransform == nullptr || contentRectTransform == nullptr) {
            engine::Log::Error("BaseController: \"" + gameObject().name() +
                               "\" needs a RectTransform and a ScrollRect with a content; the list stays empty");
            contentRectTransform = nullptr;
            return false;
        }
        AnchorContent();
        scrollRect->AddValueChanged([self = this->template WeakAs<BaseController<T>>()](engine::Vector2 position) {
            if (BaseController<T>* list = self.get()) list->OnScrolled(position);
        });
        return true;
    }

    // The content hangs from the start edge of the axis, at position 0 (set-up, and every reset,
    // so that settings changed after set-up count).
    void AnchorContent() {
        scrollRect->vertical = vertical();
        scrollRect->horizontal = !vertical();
        const engine::Vector2 edge = vertical() ? engine::Vector2{0.5f, scrollReverse ? 0.0f : 1.0f}
                                                : engine::Vector2{scrollReverse ? 1.0f : 0.0f, 0.5f};
        contentRectTransform->SetAnchorMin(vertical() ? engine::Vector2{0.0f, edge.y} : engine::Vector2{edge.x, 0.0f});
        contentRectTransform->SetAnchorMax(vertical() ? engine::Vector2{1.0f, edge.y} : engine::Vector2{edge.x, 1.0f});
        contentRectTransform->SetPivot(edge);
        contentRectTransform->SetSizeDelta({0.0f, 0.0f});
        contentRectTransform->SetAnchoredPosition({0.0f, 0.0f});
        scrollPosition = StartPosition();
    }

    [[nodiscard]] engine::Vector2 StartPosition() const {
        if (vertical()) return {0.0f, scrollReverse ? 0.0f : 1.0f};
        return {scrollReverse ? 1.0f : 0.0f, 0.0f};
    }
    [[nodiscard]] float StartPadding() const {
        if (vertical()) return scrollReverse ? contentPadding.bottom : contentPadding.top;
        return scrollReverse ? contentPadding.right : contentPadding.left;
    }
    [[nodiscard]] float EndPadding() const {
        if (vertical()) return scrollReverse ? contentPadding.top : contentPadding.bottom;
        return scrollReverse ? contentPadding.left : contentPadding.right;
    }
    [[nodiscard]] float VisibleLength() const { return vertical() ? rectTransform->size().y : rectTransform->size().x; }
    [[nodiscard]] float ContentLength() const {
        float length = StartPadding() + EndPadding();
        for (int i = 0; i < static_cast<int>(cellData.size()); ++i) length += GetCellSize(i);
        if (!cellData.empty()) length += spacing * static_cast<float>(cellData.size() - 1);
        return length > VisibleLength() ? length : VisibleLength();
    }
    void SetContentLength(float length) {
        contentRectTransform->SetSizeDelta(vertical() ? engine::Vector2{0.0f, length} : engine::Vector2{length, 0.0f});
    }
    // How far the content has scrolled from its start.
    [[nodiscard]] float ScrolledOffset() const {
        const engine::Vector2 at = contentRectTransform->anchoredPosition();
        if (vertical()) return scrollReverse ? -at.y : at.y;
        return scrollReverse ? at.x : -at.x;
    }
    [[nodiscard]] float ActiveHeadEdge() const { return ScrolledOffset() - activePadding; }
    [[nodiscard]] float ActiveTailEdge() const { return ScrolledOffset() + VisibleLength() + activePadding; }

    [[nodiscard]] float HeadOf(const Cell& cell) const {
        if (vertical()) return scrollReverse ? cell.Bottom() : -cell.Top();
        return scrollReverse ? -cell.Right() : cell.Left();
    }
    [[nodiscard]] float TailOf(const Cell& cell) const {
        if (vertical()) return scrollReverse ? cell.Top() : -cell.Bottom();
        return scrollReverse ? -cell.Left() : cell.Right();
    }
    [[nodiscard]] float SizeOf(const Cell& cell) const { return vertical() ? cell.Height() : cell.Width(); }
    [[nodiscard]] float CellsHeadEdge() const { return Cells.empty() ? StartPadding() : HeadOf(*Cells.front()); }
    [[nodiscard]] float CellsTailEdge() const { return Cells.empty() ? EndPadding() : TailOf(*Cells.back()); }

    void PlaceHeadAt(Cell& cell, float head) const {
        if (vertical()) {
            scrollReverse ? cell.SetBottom(head) : cell.SetTop(-head);
        } else {
            scrollReverse ? cell.SetRight(-head) : cell.SetLeft(head);
        }
    }
    void PlaceAfter(Cell& cell, const Cell* previous) const {
        PlaceHeadAt(cell, previous != nullptr ? TailOf(*previous) + spacing : StartPadding());
        SetCrossInsets(cell);
    }
    void PlaceBefore(Cell& cell, const Cell& next) const {
        PlaceHeadAt(cell, HeadOf(next) - spacing - SizeOf(cell));
        SetCrossInsets(cell);
    }
    void SetCrossInsets(Cell& cell) const {
        if (vertical()) {
            cell.SetOffsetHorizontal(contentPadding.left, contentPadding.right);
        } else {
            cell.SetOffsetVertical(contentPadding.top, contentPadding.bottom);
        }
    }

    [[nodiscard]] bool InRange(int index) const { return index >= 0 && index < static_cast<int>(cellData.size()); }
    [[nodiscard]] int LastIndex() const { return static_cast<int>(cellData.size()) - 1; }

    Cell* CreateCell(int index) {
        engine::GameObject* source = cellObject.get();
        if (source == nullptr) {
            engine::Log::Error("BaseController: \"" + gameObject().name() + "\" has no cell template");
            return nullptr;
        }
        engine::GameObject& copy = gameObject().world().Instantiate(*source, &contentRectTransform->transform());
        copy.SetActive(true);
        Cell* cell = copy.GetComponent<Cell>();
        if (cell == nullptr) {
            engine::Log::Error("BaseController: the cell template of \"" + gameObject().name() + "\" has no cell");
            engine::GameObject::Destroy(copy);
            return nullptr;
        }
        if (cell->rectTransform == nullptr) cell->rectTransform = copy.GetComponent<engine::ui::RectTransform>();
        cell->SetController(this);
        cell->SetAnchors(contentRectTransform->anchorMin(), contentRectTransform->anchorMax());
        UpdateCell(*cell, index);
        PlaceAfter(*cell, Cells.empty() ? nullptr : Cells.back());
        Cells.push_back(cell);
        return cell;
    }

    void UpdateCell(Cell& cell, int index) {
        cell.dataIndex = index;
        if (InRange(index)) {
            vertical() ? cell.SetHeight(GetCellSize(index)) : cell.SetWidth(GetCellSize(index));
            cell.UpdateContent(cellData[static_cast<std::size_t>(index)]);
        }
        if (_reuseType == ReuseType::SetActive) cell.gameObject().SetActive(InRange(index));
    }

    void UpdateCells() {
        for (std::size_t i = 0; i < Cells.size(); ++i) {
            const int index = i == 0 ? Cells[0]->dataIndex : Cells[i - 1]->dataIndex + 1;
            UpdateCell(*Cells[i], index);
            PlaceAfter(*Cells[i], i == 0 ? nullptr : Cells[i - 1]);
        }
    }

    void FillCells() {
        if (Cells.empty() && CreateCell(0) == nullptr) return;
        if (Cells.back()->dataIndex >= LastIndex()) return;
        while (ActiveTailEdge() >= CellsTailEdge() + spacing) {
            if (CreateCell(Cells.back()->dataIndex + 1) == nullptr) return;
        }
    }

    void OnScrolled(engine::Vector2 pos) {
        const engine::Vector3 scale = transform().localScale();
        if (scale.x <= 0.0f || scale.y <= 0.0f) return;
        ReuseCells({pos.x - scrollPosition.x, pos.y - scrollPosition.y});
        FillCells();
        scrollPosition = pos;
    }

    void ReuseCells(engine::Vector2 delta) {
        if (Cells.empty()) return;
        if (scrollReverse) delta = {-delta.x, -delta.y};
        const bool towardsTail = vertical() ? delta.y < 0.0f : delta.x > 0.0f;
        const bool towardsHead = vertical() ? delta.y > 0.0f : delta.x < 0.0f;
        if (towardsTail) {
            while ((!vertical() || Cells.back()->dataIndex < LastIndex()) &&
                   ActiveHeadEdge() >= CellsHeadEdge() + SizeOf(*Cells.front())) {
                MoveCellFirstToLast();
            }
        } else if (towardsHead) {
            // Strictly past the view: a cell that starts right at its end is one FillCells would make
            // again, and the list would grow a cell each time the two met.
            while ((!vertical() || Cells.front()->dataIndex > 0) &&
                   ActiveTailEdge() < CellsTailEdge() - SizeOf(*Cells.back())) {
                MoveCellLastToFirst();
            }
        }
    }

    void MoveCellFirstToLast() {
        Cell* cell = Cells.front();
        cell->OnReuse();
        Cells.erase(Cells.begin());
        const Cell* tail = Cells.empty() ? nullptr : Cells.back();
        UpdateCell(*cell, tail != nullptr ? tail->dataIndex + 1 : cell->dataIndex + 1);
        if (tail != nullptr) {
            PlaceAfter(*cell, tail);
        } else {
            PlaceHeadAt(*cell, TailOf(*cell) + spacing);
        }
        Cells.push_back(cell);
    }

    void MoveCellLastToFirst() {
        Cell* cell = Cells.back();
        cell->OnReuse();
        Cells.pop_back();
        const Cell* head = Cells.empty() ? nullptr : Cells.front();
        UpdateCell(*cell, head != nullptr ? head->dataIndex - 1 : cell->dataIndex - 1);
        if (head != nullptr) {
            PlaceBefore(*cell, *head);
        } else {
            PlaceHeadAt(*cell, HeadOf(*cell) - spacing - SizeOf(*cell));
        }
        Cells.insert(Cells.begin(), cell);
    }

    void CloseGapAfter(const Cell* chosen) {
        bool after = false;
        for (std::size_t i = 0; i < Cells.size(); ++i) {
            if (after && i > 0) {
                if (vertical()) {
                    Cells[i]->SetTopWithAnim(Cells[i - 1]->Top(), untilAnimSpeed);
                } else {
                    PlaceAfter(*Cells[i], Cells[i - 1]);
                }
            }
            if (Cells[i] == chosen) after = true;
        }
    }

    void MoveCellIndexToLast(Cell& cell) {
        std::erase(Cells, &cell);
        UpdateCell(cell, Cells.empty() ? cell.dataIndex : Cells.back()->dataIndex + 1);
        PlaceAfter(cell, Cells.empty() ? nullptr : Cells.back());
        Cells.push_back(&cell);
    }
};

}  // namespace Zentrik::UIBase

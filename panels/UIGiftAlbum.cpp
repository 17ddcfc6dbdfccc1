/*
 * Builds the album's rows from the gift models and the player's finds and puts them on screen.
 * Awake finds the list, the title and the close button; OnEnter plays the window's pop and calls
 * Refresh, which takes fresh rows from Items, writes the count into the title and hands the rows
 * to the list. Items reads the shared tables in Config and GameDataUtils, so those must be filled
 * before the album opens.
 */
#include "panels/UIGiftAlbum.h"

#include <string>

#include "data/GameDataUtils.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/FindWidget.h"
#include "framework/ui/HCTweenScale.h"
#include "framework/ui/PanelManager.h"
#include "game/Config.h"
#include "game/GameController.h"
#include "panels/GiftAlbumList.h"

namespace {

constexpr std::string_view kWindowPath = "Window";
constexpr std::string_view kListPath = "Window/List";
constexpr std::string_view kTitlePath = "Window/Title";
constexpr std::string_view kClosePath = "Window/Close";

// The colour of the model's largest part (the most vertices), as a swatch.
engine::Color SwatchOf(const engine::Template& model) {
    engine::Color swatch = engine::Color::grey();
    // Starts below zero so that a part without a mesh, counted as 0 vertices, can still give its
    // colour. With parts of 200, 500 and 500 vertices the second one wins, as an equal count does
    // not replace it. A model without any material stays grey.
    int largest = -1;
    for (const auto* renderer : model.root().GetComponentsInChildren<engine::MeshRenderer>(true)) {
        const int vertices = renderer->mesh() != nullptr ? renderer->mesh()->vertexCount() : 0;
        if (renderer->sharedMaterial() == nullptr || vertices <= largest) continue;
        largest = vertices;
        swatch = renderer->sharedMaterial()->color();
    }
    return swatch;
}

}  // namespace

std::vector<GiftAlbumItem> UIGiftAlbum::Items() {
    std::vector<GiftAlbumItem> items;
    for (const auto& model : Config::awardModelsArray) {
        if (model == nullptr) continue;
        GiftAlbumItem item;
        item.model = model->name();
        const auto info = GameDataUtils::_GiftData.find(item.model);
        // A model without a row in the gift table is listed under its model name.
        item.name = info != GameDataUtils::_GiftData.end() ? info->second.chinsesName : item.model;
        item.swatch = SwatchOf(*model);
        // The rest of the item is filled for gifts the album has recorded; otherwise it keeps
        // GiftAlbumItem's defaults.
        if (const GiftAlbum::Entry* found = GameDataUtils::giftAlbum.Find(item.model)) {
            item.found = true;
            item.quality = found->quality;
            item.qualityColor = found->color;
            item.bestPrice = GameDataUtils::getUnitOnePointString(found->bestPrice);
        }
        items.push_back(std::move(item));
    }
    return items;
}

void UIGiftAlbum::Awake() {
    const auto find = [this]<typename T>(std::string_view path, engine::WeakRef<T>& field) {
        field = Zentrik::UIBase::FindWidget<T>(transform(), path, "UIGiftAlbum", "the album goes without it");
    };
    find(kListPath, list_);
    find(kTitlePath, title_);
    find(kClosePath, closeButton_);
    if (engine::ui::Button* button = closeButton_.get()) {
        // The listener holds a weak reference, so a click that comes after the album is gone does
        // nothing.
        button->onClick().AddListener([self = WeakAs<UIGiftAlbum>()] {
            if (UIGiftAlbum* album = self.get()) album->Close();
        });
    }
    if (GiftAlbumList* list = list_.get()) {
        // Points into the controller, so the pointer is good for as long as the controller lives.
        if (GameController* controller = GameController::_instance) list->scheduler = &controller->mLogicScheduler;
    }
}

void UIGiftAlbum::OnEnter() {
    BaseView::OnEnter();
    // The window pops in each time the album opens.
    if (engine::Transform* window = transform().Find(kWindowPath)) {
        if (auto* pop = window->gameObject().GetComponent<Zentrik::UIBase::HCTweenScale>()) pop->PlayForward();
    }
    Refresh();
}

void UIGiftAlbum::Refresh() {
    std::vector<GiftAlbumItem> items = Items();
    // Counted before the rows are moved into the list, since items must not be read after that. 3
    // finds among 12 kinds give "礼物图鉴  3/12".
    std::size_t found = 0;
    for (const GiftAlbumItem& item : items) found += item.found ? 1 : 0;
    if (engine::ui::Text* title = title_.get()) {
        title->SetText(std::string(kTitle) + "  " + std::to_string(found) + "/" + std::to_string(items.size()));
    }
    if (GiftAlbumList* list = list_.get()) list->SetCellData(std::move(items));
}

void UIGiftAlbum::Close() {
    if (engine::ui::Button* button = closeButton_.get()) GameController::ButtonFeedback(button->transform(), true);
    if (GameController* controller = GameController::_instance) controller->SoundPlay("Button");
    // Closes whichever panel the manager holds as current, so this relies on the album being that
    // panel.
    if (auto* manager = Zentrik::UIBase::PanelManager::instance()) manager->CloseCurrentPanel();
}

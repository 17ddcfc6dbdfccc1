#pragma once

#include <string_view>
#include <vector>

#include "engine/LifeToken.h"
#include "framework/ui/BaseView.h"
#include "framework/ui/GamePanels.h"
#include "panels/GiftAlbumItem.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui
class GiftAlbumList;

// The gift album "UIGiftAlbumPanel": every gift kind of the tables in one scrolling
// list, found ones with their name, colour, the rarity of the best find and the best
// price seen, the others as silhouettes; the title counts how many are found. Opened
// from the main HUD's album button, closed with its close button. Main thread only.
class UIGiftAlbum final : public engine::ComponentT<UIGiftAlbum, Zentrik::UIBase::BaseView> {
public:
    static constexpr std::string_view kPanelName = GamePanels::GiftAlbum.name;
    static constexpr std::string_view kPanelPath = GamePanels::GiftAlbum.path;
    static constexpr std::string_view kTitle = "礼物图鉴";

    UIGiftAlbum() = default;
    // A copy looks its widgets up again when it is set up.
    UIGiftAlbum(const UIGiftAlbum& other) : ComponentT(other) {}

    // The gift kinds in model order, with what the album has recorded of each.
    [[nodiscard]] static std::vector<GiftAlbumItem> Items();

    void Awake() override;
    // Shows the album as it is now, from the top.
    void OnEnter() override;
    void Refresh();
    [[nodiscard]] GiftAlbumList* List() const { return list_.get(); }

private:
    void Close();

    engine::WeakRef<GiftAlbumList> list_;              // "Window/List"
    engine::WeakRef<engine::ui::Text> title_;          // "Window/Title"
    engine::WeakRef<engine::ui::Button> closeButton_;  // "Window/Close"
};

#pragma once

#include "engine/LifeToken.h"
#include "framework/ui/BaseCell.h"
#include "panels/GiftAlbumItem.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

// A row of the gift album: the model's colour swatch, its name, the rarity of the best
// find in its colour and the best price, or "未发现" greyed out while not found yet.
class GiftAlbumCell final : public engine::ComponentT<GiftAlbumCell, Zentrik::UIBase::BaseCell<GiftAlbumItem>> {
public:
    static constexpr const char* kNotFoundText = "未发现";
    static constexpr const char* kBestPriceLabel = "最高 ";
    // The swatch of a gift not found yet: a silhouette.
    static constexpr engine::Color kUnknownSwatch{0.32f, 0.27f, 0.25f, 1.0f};

    GiftAlbumCell() = default;
    // A copy looks its widgets up again when it is set up.
    GiftAlbumCell(const GiftAlbumCell& other) : ComponentT(other) {}

    void Awake() override;
    void UpdateContent(const GiftAlbumItem& item) override;

private:
    engine::WeakRef<engine::ui::Image> swatch_;  // "Swatch"
    engine::WeakRef<engine::ui::Text> name_;     // "Name"
    engine::WeakRef<engine::ui::Text> rarity_;   // "Rarity"
    engine::WeakRef<engine::ui::Text> state_;    // "State"
};

/*
 * Fills one row of the gift album: Awake looks up the four widgets by child name, and
 * UpdateContent writes an item into them. Rows are recycled, so every widget is written for found
 * and unfound gifts alike; skipping one would leave the previous gift's text or colour standing.
 */
#include "panels/GiftAlbumCell.h"

#include <string>
#include <string_view>

#include "engine/RichText.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/FindWidget.h"

namespace {

constexpr engine::Color kFoundText{0.36f, 0.22f, 0.13f, 1.0f};
constexpr engine::Color kNotFoundTextColor{0.62f, 0.55f, 0.5f, 1.0f};

void SetText(engine::ui::Text* text, std::string value, engine::Color color) {
    if (text == nullptr) return;
    text->SetText(std::move(value));
    text->SetColor(color);
}

}  // namespace

void GiftAlbumCell::Awake() {
    BaseCell::Awake();
    // The widget type is deduced from the field passed in, so each line needs only the child's
    // name.
    const auto find = [this]<typename T>(std::string_view path, engine::WeakRef<T>& field) {
        field = Zentrik::UIBase::FindWidget<T>(transform(), path, "GiftAlbumCell", "the row goes without it");
    };
    find("Swatch", swatch_);
    find("Name", name_);
    find("Rarity", rarity_);
    find("State", state_);
}

void GiftAlbumCell::UpdateContent(const GiftAlbumItem& item) {
    if (engine::ui::Image* swatch = swatch_.get()) swatch->SetColor(item.found ? item.swatch : kUnknownSwatch);
    SetText(name_.get(), item.found ? item.name : "？？？", item.found ? kFoundText : kNotFoundTextColor);
    // The rarity's colour travels inside the rich text, so the label's own colour stays white.
    SetText(rarity_.get(), item.found ? engine::RichText::Colored(item.qualityColor, item.quality) : "",
            engine::Color::white());
    SetText(state_.get(), item.found ? std::string(kBestPriceLabel) + item.bestPrice : kNotFoundText,
            item.found ? kFoundText : kNotFoundTextColor);
}

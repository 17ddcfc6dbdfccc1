#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/LifeToken.h"

namespace engine {
class ComponentRegistry;
class TextMesh;
}  // namespace engine

// The price card in front of a booth: a 3D text "price" that shows the price
// of the gift on the booth in its rarity colour, or nothing while the booth is empty.
class TicketItem final : public engine::ComponentT<TicketItem> {
public:
    static constexpr std::string_view kPriceChildName = "price";

    TicketItem() = default;
    // A copy finds its own text when it is set up.
    TicketItem(const TicketItem& other) : ComponentT(other) {}

    engine::WeakRef<engine::TextMesh> price;

    void Awake() override;

    // Rich text: "<color=#RRGGBB>12.3K</color>".
    void SetPriceText(std::string priceStr);
    // Shows the price text at the size the template gives it, or hides it (character size 0).
    void SetPriceShown(bool shown);
    [[nodiscard]] bool PriceShown() const;
    // The text shown now (empty without a price text).
    [[nodiscard]] std::string PriceText() const;

    // Makes "TicketItem" known to templates.
    static void RegisterComponent(engine::ComponentRegistry& registry);

private:
    float shownCharacterSize_ = 1.0f;
};

/*
 * Looks up the price text once at set-up and then reaches it through a weak reference, so later
 * calls do nothing, or report hidden and empty, when the text was not found or is gone. Showing
 * and hiding change only the character size, so the text can be set while hidden.
 */
#include "game/TicketItem.h"

#include <utility>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TextMesh.h"
#include "engine/Transform.h"

void TicketItem::Awake() {
    engine::Transform* child = transform().Find(kPriceChildName);
    auto* text = child != nullptr ? child->gameObject().GetComponent<engine::TextMesh>() : nullptr;
    if (text == nullptr) {
        engine::Log::Error("TicketItem: \"" + gameObject().name() + "\" has no child \"" +
                           std::string(kPriceChildName) + "\" with a TextMesh; its price stays unseen");
        return;
    }
    price = text->WeakAs<engine::TextMesh>();
    // Kept before any hiding, which sets the size to 0; showing needs the template's value back.
    shownCharacterSize_ = text->characterSize();
}

void TicketItem::SetPriceShown(bool shown) {
    if (engine::TextMesh* text = price.get()) text->SetCharacterSize(shown ? shownCharacterSize_ : 0.0f);
}

bool TicketItem::PriceShown() const {
    const engine::TextMesh* text = price.get();
    return text != nullptr && text->characterSize() > 0.0f;
}

void TicketItem::SetPriceText(std::string priceStr) {
    if (engine::TextMesh* text = price.get()) text->SetText(std::move(priceStr));
}

std::string TicketItem::PriceText() const {
    const engine::TextMesh* text = price.get();
    return text != nullptr ? text->text() : std::string();
}

void TicketItem::RegisterComponent(engine::ComponentRegistry& registry) { registry.Register<TicketItem>("TicketItem"); }

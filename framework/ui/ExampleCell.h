#pragma once

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseCell.h"
#include "framework/ui/ExampleItem.h"

namespace Zentrik::UIBase {

// The sample list's cell: shows the item's name in its text "label" (a child of that name,
// or the text on the cell itself).
class ExampleCell final : public engine::ComponentT<ExampleCell, BaseCell<ExampleItem>> {
public:
    void UpdateContent(const ExampleItem& item) override {
        engine::ui::Text* label = nullptr;
        if (engine::Transform* child = transform().Find("label"))
            label = child->gameObject().GetComponent<engine::ui::Text>();
        if (label == nullptr) label = GetComponent<engine::ui::Text>();
        if (label != nullptr) label->SetText(item.name);
    }
};

}  // namespace Zentrik::UIBase

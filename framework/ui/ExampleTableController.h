#pragma once

#include "framework/ui/BaseController.h"
#include "framework/ui/ExampleItem.h"
#include "framework/ui/ExampleTable.h"

namespace Zentrik::UIBase {

// The sample list that shows its table's items when it starts.
class ExampleTableController final : public engine::ComponentT<ExampleTableController, BaseController<ExampleItem>> {
public:
    ExampleTable table;

    void Start() override { SetCellData(table.items); }
};

}  // namespace Zentrik::UIBase

#pragma once

#include <vector>

#include "framework/ui/ExampleItem.h"

namespace Zentrik::UIBase {

// The sample list's data: its items.
struct ExampleTable {
    std::vector<ExampleItem> items;
};

}  // namespace Zentrik::UIBase

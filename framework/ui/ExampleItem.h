#pragma once

#include <string>

namespace Zentrik::UIBase {

// The sample list's item: a name.
struct ExampleItem {
    std::string name;
};

}  // namespace Zentrik::UIBase

#pragma once

#include "framework/ui/BaseController.h"
#include "framework/ui/ExampleItem.h"

namespace Zentrik::UIBase {

// The bare sample list.
class ExampleController final : public engine::ComponentT<ExampleController, BaseController<ExampleItem>> {};

}  // namespace Zentrik::UIBase

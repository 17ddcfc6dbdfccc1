#pragma once

#include <cstdint>

namespace Zentrik::UIBase {

// What happens to the current panel when another one opens.
enum class OpenPanelType : std::int32_t {
    Open_Mul = 0,                  // hidden and remembered in the history
    Open_Single = 1,               // hidden and remembered, then the history is cut back to "BuildFuncPanel"
    Open_Single_WithFunction = 2,  // untouched: neither hidden nor remembered
    Open_NotDisable = 3,           // stays visible and is remembered in the history
};

}  // namespace Zentrik::UIBase

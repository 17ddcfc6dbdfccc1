#pragma once

#include "engine/ComponentRegistry.h"

namespace Zentrik::UIBase {

// Makes the nine tween components known to templates, each with "easeStyle" (an ease's name,
// "OutBack"), "IsStartRun", "style" ("Once", "Loop", "Repeatedly", "PingPong") and its own
// start, end and duration fields under their names ("StartAlpha", "Form", "formScale", ...).
void RegisterTweenComponents(engine::ComponentRegistry& registry);

}  // namespace Zentrik::UIBase

#pragma once

#include "engine/ComponentRegistry.h"

// Makes the panels' components known to templates: "UIMain", "UICutting", "UIShowGift", "NewPlayerGuide",
// "CircleGuidanceController", "GuidanceEventPenetrate", "UIMoneyTrail" (field "framesBehind") and "testGrey" (fields
// "ontest", "isText"). Called at start-up, before any panel template is loaded, and by tests.
void RegisterPanelComponents(engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance());

// Every component the shipped scenes and templates name: the game's (RegisterGameComponents) and the panels'.
void RegisterAllComponents(engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance());

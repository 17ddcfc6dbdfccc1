#pragma once

#include "engine/ComponentRegistry.h"

// Makes "TKitBaseSprite" and "TkitTextMesh" known to templates and scenes.
void RegisterVisualComponents(engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance());

/*
 * Registers MapRoot by name; the component has no other out-of-line code.
 */
#include "game/MapRoot.h"

#include "engine/ComponentRegistry.h"

void MapRoot::RegisterComponent(engine::ComponentRegistry& registry) { registry.Register<MapRoot>("MapRoot"); }

/*
 * Registers the marker component by name, with no fields to set.
 */
#include "game/KnifeTrigger.h"

#include "engine/ComponentRegistry.h"

void KnifeTrigger::RegisterComponent(engine::ComponentRegistry& registry) {
    registry.Register<KnifeTrigger>("KnifeTrigger");
}

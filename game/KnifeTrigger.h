#pragma once

#include "engine/Component.h"

namespace engine {
class ComponentRegistry;
}

// Marks the knife's cutting trigger; cubes recognise the knife by its layer.
class KnifeTrigger final : public engine::ComponentT<KnifeTrigger> {
public:
    // Makes "KnifeTrigger" known to templates and scenes.
    static void RegisterComponent(engine::ComponentRegistry& registry);
};

#pragma once

#include "engine/Component.h"

namespace engine {
class ComponentRegistry;
}

// The root of the main scene's map, held by the game controller, which initialises it.
class MapRoot final : public engine::ComponentT<MapRoot> {
public:
    MapRoot() = default;

    // The map needs no set-up of its own yet.
    void initMapRoot() {}

    // Makes "MapRoot" known to templates and scenes.
    static void RegisterComponent(engine::ComponentRegistry& registry);
};

#pragma once

#include <filesystem>

#include "data/GameDataUtils.h"
#include "engine/ComponentRegistry.h"
#include "engine/MeshRenderer.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "game/Config.h"
#include "game/Cube.h"
#include "game/CubePool.h"

namespace testsupport {

// The game's cube components known to templates, the shipped content as the
// resource root and a fresh world; the previous root and clean static data come
// back afterwards.
class CubeWorld {
public:
    CubeWorld() : previousRoot_(engine::Resources::Root()) {
        auto& registry = engine::ComponentRegistry::Instance();
        // The renderer registers itself once it is wired into the engine's registry.
        if (registry.Find("MeshRenderer") == nullptr) registry.Register<engine::MeshRenderer>("MeshRenderer");
        Cube::RegisterComponent(registry);
        CubePool::RegisterComponent(registry);
        GameDataUtils::ResetToFirstUse();
        Config::Reset();
        engine::Resources::SetRoot(GIFTCARVER_CONTENT_DIR);
    }
    ~CubeWorld() {
        engine::Resources::SetRoot(previousRoot_);
        GameDataUtils::ResetToFirstUse();
        Config::Reset();
    }
    CubeWorld(const CubeWorld&) = delete;
    CubeWorld& operator=(const CubeWorld&) = delete;

    engine::World world;

private:
    std::filesystem::path previousRoot_;
};

inline constexpr const char* kCubeTemplate = "Prefabs/SpliteController/Cube";

}  // namespace testsupport

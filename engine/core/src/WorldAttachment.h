#pragma once

#include <iterator>
#include <map>
#include <memory>

#include "engine/World.h"

namespace engine {

// One T per world, made on first use. The world owns it through a BeginFrame
// hook that calls T::OnBeginFrame(), so it dies with its world; a later world at
// the same address gets a fresh one. Main thread only.
template <typename T>
T& AttachedTo(World& world) {
    static std::map<const World*, std::weak_ptr<T>> attached;
    for (auto it = attached.begin(); it != attached.end();) {
        it = it->second.expired() ? attached.erase(it) : std::next(it);
    }
    if (const auto found = attached.find(&world); found != attached.end()) {
        if (const auto live = found->second.lock()) return *live;
    }
    auto made = std::make_shared<T>(world);
    attached[&world] = made;
    world.AddFrameHook(FramePhase::BeginFrame, [made] {
        // A hook added while this one runs may move the hook list: hold our own reference.
        const std::shared_ptr<T> self = made;
        self->OnBeginFrame();
    });
    return *made;
}

}  // namespace engine

#pragma once

#include <memory>

namespace engine {

class World;

// The physics of one world: rigid bodies, colliders, triggers and ray casts,
// stepped at a fixed rate by the frame loop.
class Physics {
public:
    explicit Physics(World& world);
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    // One fixed step of `seconds`; trigger-enter events are delivered at its end.
    void Step(float seconds);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine

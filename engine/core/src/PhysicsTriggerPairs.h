#pragma once

#include <cstdint>
#include <vector>

#include "engine/LifeToken.h"

class btDispatcher;

namespace engine {

class Collider;
class PhysicsBody;

// The pairs with a trigger in them that touch after a step, and those of them
// that did not touch after the step before: the trigger-enter events.
class PhysicsTriggerPairs {
public:
    struct Entered {
        WeakRef<Collider> first;
        WeakRef<Collider> second;
        std::uint32_t firstSerial = 0;
        std::uint32_t secondSerial = 0;
    };

    // Reads the contacts of the last step.
    void Collect(btDispatcher& dispatcher);
    [[nodiscard]] const std::vector<Entered>& entered() const { return entered_; }

private:
    struct Touch {
        std::uint64_t key;
        PhysicsBody* first;
        PhysicsBody* second;
        friend bool operator<(const Touch& a, const Touch& b) { return a.key < b.key; }
    };

    std::vector<Touch> touching_;
    std::vector<std::uint64_t> touchingBefore_;
    std::vector<std::uint64_t> touchingNow_;
    std::vector<Entered> entered_;
};

}  // namespace engine

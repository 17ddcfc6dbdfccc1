#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

// The enabled components that have work in one per-frame hook, in the order
// the world walks them: by their object's place in the world, then by the
// order they were added to it. Idle and parked objects are not in it, so they
// cost nothing per frame.
//
// The walk may change the list: a component that comes in behind the one being
// called is called in the same walk, one that comes in before it waits for the
// next; one that leaves is not called any more.
class FrameWorkList {
public:
    // The place of a component in the walk.
    [[nodiscard]] static std::uint64_t KeyOf(std::uint32_t objectOrder, std::uint32_t addedOrder) {
        return (std::uint64_t{objectOrder} << 32) | addedOrder;
    }

    void Add(Component& component, std::uint64_t key);
    void Remove(const Component& component, std::uint64_t key);
    [[nodiscard]] std::size_t size() const { return entries_.size() - holes_; }

    // Calls `hook` with every component of the list.
    template <typename Hook>
    void Walk(Hook&& hook) {
        walking_ = true;
        for (walkAt_ = 0; walkAt_ < entries_.size(); ++walkAt_) {
            if (Component* component = entries_[walkAt_].component) hook(*component);
        }
        walking_ = false;
        Compact();
    }
    // Calls `visit` with every component of the list; `visit` must not change the list.
    template <typename Visit>
    void ForEach(Visit&& visit) const {
        for (const Entry& entry : entries_) {
            if (entry.component != nullptr) visit(*entry.component);
        }
    }

private:
    struct Entry {
        std::uint64_t key;
        Component* component;  // none: left during a walk
    };

    void Compact();

    std::vector<Entry> entries_;
    std::size_t walkAt_ = 0;
    std::size_t holes_ = 0;
    bool walking_ = false;
};

}  // namespace engine

/*
 * Keeps components in one vector sorted by key, and lets them join or leave while it is being
 * walked. A removal during a walk leaves a null hole, so positions stay put, and Compact drops the
 * holes later.
 */
#include "engine/FrameWorkList.h"

#include <algorithm>
#include <cassert>

namespace engine {
namespace {

struct KeyBelow {
    template <typename Entry>
    bool operator()(const Entry& entry, std::uint64_t key) const {
        return entry.key < key;
    }
};

}  // namespace

void FrameWorkList::Add(Component& component, std::uint64_t key) {
    auto at = std::lower_bound(entries_.begin(), entries_.end(), key, KeyBelow{});
    if (at != entries_.end() && at->key == key) {
        // It left during this walk and comes back at its old place.
        assert(at->component == nullptr && "a component is in a frame list once");
        if (at->component == nullptr) --holes_;
        at->component = &component;
        return;
    }
    const auto index = static_cast<std::size_t>(at - entries_.begin());
    entries_.insert(at, Entry{key, &component});
    // The insertion pushed the entry at walkAt_ one place right, so the index follows it;
    // otherwise the walk would meet the same entry twice.
    if (walking_ && index <= walkAt_) ++walkAt_;
}

void FrameWorkList::Remove(const Component& component, std::uint64_t key) {
    const auto at = std::lower_bound(entries_.begin(), entries_.end(), key, KeyBelow{});
    // Removing something absent, or a key held by another component, does nothing.
    if (at == entries_.end() || at->key != key || at->component != &component) return;
    if (walking_) {
        at->component = nullptr;
        ++holes_;
        return;
    }
    entries_.erase(at);
}

void FrameWorkList::Compact() {
    if (holes_ == 0) return;
    // Erasing shifts later positions, so this must not run during a walk. The key order survives.
    std::erase_if(entries_, [](const Entry& entry) { return entry.component == nullptr; });
    holes_ = 0;
}

}  // namespace engine

#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/services/ScheduleUnit.h"

namespace Zentrik {

// The logic scheduler's entries in run order: a doubly linked list over a pool of nodes, so that
// an entry leaves or moves to the end in constant time through its handle, and a walk that stays
// on course while entries leave, move to the end or are added during it.
class ScheduleList {
public:
    using Handle = std::int32_t;
    static constexpr Handle kNone = -1;

    // Links a new entry at the end and returns its handle.
    [[nodiscard]] Handle PushBack(ScheduleUnit unit);
    // Moves a linked entry to the end.
    void MoveToBack(Handle handle);
    // Takes a linked entry out of the order; its unit stays readable until Release.
    void Unlink(Handle handle);
    // Gives an unlinked entry's node back to the pool; the handle may be reused afterwards.
    void Release(Handle handle);

    [[nodiscard]] bool IsLinked(Handle handle) const { return mNodes[Index(handle)].linked; }
    // Valid until the next PushBack.
    [[nodiscard]] ScheduleUnit& Unit(Handle handle) { return mNodes[Index(handle)].unit; }
    [[nodiscard]] const ScheduleUnit& Unit(Handle handle) const { return mNodes[Index(handle)].unit; }
    [[nodiscard]] std::size_t Size() const { return mSize; }

    // A walk visits the linked entries front to back. An entry that leaves before it is reached is
    // skipped; one that moves to the end, or is added, is reached at its new place.
    void BeginWalk();
    // The next entry of the walk, or kNone once it has passed the end.
    [[nodiscard]] Handle NextInWalk() {
        const Handle current = mWalkNext;
        if (current != kNone) mWalkNext = mNodes[Index(current)].next;
        return current;
    }
    void EndWalk();

private:
    struct Node {
        ScheduleUnit unit;
        Handle previous = kNone;
        Handle next = kNone;
        bool linked = false;
    };

    [[nodiscard]] static std::size_t Index(Handle handle) { return static_cast<std::size_t>(handle); }
    [[nodiscard]] Handle TakeFreeNode();
    void LinkAtBack(Handle handle);

    std::vector<Node> mNodes;
    Handle mHead = kNone;
    Handle mTail = kNone;
    // Released nodes, chained through `next`.
    Handle mFree = kNone;
    std::size_t mSize = 0;
    bool mWalking = false;
    // The entry the walk reaches next; kNone while it stands past the end.
    Handle mWalkNext = kNone;
};

}  // namespace Zentrik

/*
 * Keeps entries in a vector and links them by index, so the links stay right when the vector grows
 * and moves its nodes. An entry enters through PushBack and leaves through Unlink followed by
 * Release, which chains its node for reuse.
 */
#include "framework/services/ScheduleList.h"

#include <cassert>
#include <utility>

namespace Zentrik {

ScheduleList::Handle ScheduleList::PushBack(ScheduleUnit unit) {
    const Handle handle = TakeFreeNode();
    // Indexed after TakeFreeNode has returned, since that call may reallocate the vector.
    mNodes[Index(handle)].unit = std::move(unit);
    LinkAtBack(handle);
    return handle;
}

void ScheduleList::MoveToBack(Handle handle) {
    // If the walk's next entry is the tail, Unlink leaves the walk past the end and LinkAtBack
    // points it at the same entry again, so it is still visited.
    Unlink(handle);
    LinkAtBack(handle);
}

void ScheduleList::Unlink(Handle handle) {
    Node& node = mNodes[Index(handle)];
    assert(node.linked && "ScheduleList::Unlink: the entry is not in the list");
    // Must come before node.next is cleared. With A, B, C linked and B next in the walk, unlinking
    // B makes C next.
    if (mWalking && mWalkNext == handle) mWalkNext = node.next;
    if (node.previous != kNone) {
        mNodes[Index(node.previous)].next = node.next;
    } else {
        mHead = node.next;
    }
    if (node.next != kNone) {
        mNodes[Index(node.next)].previous = node.previous;
    } else {
        mTail = node.previous;
    }
    node.previous = kNone;
    node.next = kNone;
    node.linked = false;
    --mSize;
}

void ScheduleList::Release(Handle handle) {
    Node& node = mNodes[Index(handle)];
    assert(!node.linked && "ScheduleList::Release: unlink the entry first");
    // Clearing the callback frees what it captured now, not when the node is reused.
    node.unit.callback = nullptr;
    node.unit.key.clear();
    node.next = mFree;
    mFree = handle;
}

void ScheduleList::BeginWalk() {
    assert(!mWalking && "ScheduleList::BeginWalk: a walk is already running");
    mWalking = true;
    mWalkNext = mHead;
}

void ScheduleList::EndWalk() {
    mWalking = false;
    mWalkNext = kNone;
}

ScheduleList::Handle ScheduleList::TakeFreeNode() {
    if (mFree == kNone) {
        mNodes.emplace_back();
        return static_cast<Handle>(mNodes.size() - 1);
    }
    const Handle handle = mFree;
    // The node's next still holds the old chain link here; LinkAtBack overwrites it.
    mFree = mNodes[Index(handle)].next;
    return handle;
}

void ScheduleList::LinkAtBack(Handle handle) {
    Node& node = mNodes[Index(handle)];
    node.previous = mTail;
    node.next = kNone;
    node.linked = true;
    if (mTail != kNone) {
        mNodes[Index(mTail)].next = handle;
    } else {
        mHead = handle;
    }
    mTail = handle;
    ++mSize;
    // A walk standing past the end goes on with what is added behind it.
    if (mWalking && mWalkNext == kNone) mWalkNext = handle;
}

}  // namespace Zentrik

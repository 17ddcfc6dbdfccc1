/*
 * Records the head's position once per LateUpdate while playing and sets each follower to an older
 * record, so the children retrace the head's path.
 */
#include "panels/UIMoneyTrail.h"

#include <algorithm>
#include <cstddef>

#include "engine/GameObject.h"
#include "engine/Transform.h"

void UIMoneyTrail::Awake() { ShowParts(false); }

void UIMoneyTrail::Play() {
    playing_ = true;
    path_.assign(1, transform().position());
    ShowParts(true);
    PlaceFollowers();
}

void UIMoneyTrail::Stop() {
    playing_ = false;
    path_.clear();
    ShowParts(false);
}

void UIMoneyTrail::LateUpdate() {
    if (!playing_) return;
    const int followers = std::max(0, transform().childCount() - 1);
    // With 4 children and framesBehind 3, the 3 followers need 3 * 3 + 1 = 10 records: index 0 for
    // the newest, index 9 for the furthest follower.
    const std::size_t kept = static_cast<std::size_t>(followers * std::max(1, framesBehind) + 1);
    path_.push_front(transform().position());
    while (path_.size() > kept) path_.pop_back();
    PlaceFollowers();
}

void UIMoneyTrail::ShowParts(bool shown) const {
    for (engine::Transform* part : transform().children()) part->gameObject().SetActive(shown);
}

void UIMoneyTrail::PlaceFollowers() const {
    if (path_.empty()) return;
    const int followers = transform().childCount() - 1;
    const int lag = std::max(1, framesBehind);
    for (int i = 0; i < followers; ++i) {
        // The child just before the head follows closest.
        engine::Transform* follower = transform().GetChild(followers - 1 - i);
        // Soon after Play the history is shorter than the lag, so the index stops at the oldest
        // record.
        const std::size_t back = std::min(path_.size() - 1, static_cast<std::size_t>((i + 1) * lag));
        follower->SetPosition(path_[back]);
    }
}

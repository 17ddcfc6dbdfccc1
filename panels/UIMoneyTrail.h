#pragma once

#include <deque>

#include "engine/Component.h"
#include "engine/Vector3.h"

// The HUD's flying-money trail. The object itself is the head of the trail;
// while it plays, its last child shows the head and the children before it
// follow the way the head went, each `framesBehind` frames further back. It
// draws in the UI canvas, which world-space particles do not reach.
class UIMoneyTrail final : public engine::ComponentT<UIMoneyTrail> {
public:
    UIMoneyTrail() = default;
    // A copy starts stopped.
    UIMoneyTrail(const UIMoneyTrail& other) : ComponentT(other), framesBehind(other.framesBehind) {}

    int framesBehind = 3;

    [[nodiscard]] bool isPlaying() const { return playing_; }
    // Shows the trail gathered where the object stands now.
    void Play();
    // Hides the trail.
    void Stop();

    void Awake() override;
    void LateUpdate() override;

private:
    void ShowParts(bool shown) const;
    void PlaceFollowers() const;

    bool playing_ = false;
    std::deque<engine::Vector3> path_;  // the head's world positions, newest first
};

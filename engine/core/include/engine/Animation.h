#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AnimationClip.h"
#include "engine/Component.h"

namespace engine {

// Plays animation clips on its object and the children the clips name. Each
// clip has a state (time, speed, wrap mode); one state plays at a time and is
// advanced by Time::deltaTime × speed and sampled in this component's Update.
// A clip started during a frame shows its first frame at once and starts
// advancing in the next frame. A negative speed plays backward.
//
// Events of the clip fire after the frame is sampled, for each event time the
// playback passed this frame: (previous time, new time] forward, [new, previous)
// backward; a looping clip wraps once per frame at most. They go to the
// AnimationEventReceiver components of this object.
class Animation final : public ComponentT<Animation> {
public:
    class State {
    public:
        [[nodiscard]] const std::string& name() const { return name_; }
        [[nodiscard]] const AnimationClip& clip() const { return *clip_; }
        [[nodiscard]] float length() const { return clip_->length(); }
        [[nodiscard]] float time() const { return time_; }
        void SetTime(float seconds) { time_ = seconds; }
        // Time as a share of the length (0 for an empty clip).
        [[nodiscard]] float normalizedTime() const;
        void SetNormalizedTime(float share) { time_ = share * length(); }
        [[nodiscard]] float speed() const { return speed_; }
        void SetSpeed(float speed) { speed_ = speed; }
        [[nodiscard]] WrapMode wrapMode() const { return wrapMode_; }
        void SetWrapMode(WrapMode mode) { wrapMode_ = mode; }
        [[nodiscard]] bool playing() const { return playing_; }

    private:
        friend class Animation;
        State(std::string name, std::shared_ptr<const AnimationClip> clip);

        std::string name_;
        std::shared_ptr<const AnimationClip> clip_;
        float time_ = 0.0f;
        float speed_ = 1.0f;
        WrapMode wrapMode_ = WrapMode::Once;
        bool playing_ = false;
        int playFrame_ = -1;  // the frame it was started in is not advanced
        bool reportedMissing_ = false;
    };

    Animation() = default;
    // A copy keeps the clips and settings, stopped at time 0; float bindings stay with the original.
    Animation(const Animation& other);

    // Adds `clip` under `name` (the clip's own name when empty), replacing a
    // clip of that name. The first clip added is the default clip.
    void AddClip(std::shared_ptr<const AnimationClip> clip, std::string name = {});
    void SetDefaultClip(std::string_view name);
    // The default clip; none without clips.
    [[nodiscard]] const AnimationClip* clip() const;
    // The state of a clip ("" is the default clip); none when there is no such
    // clip. Valid until the next AddClip.
    [[nodiscard]] State* GetState(std::string_view name = {});
    [[nodiscard]] const State* GetState(std::string_view name = {}) const;
    [[nodiscard]] int clipCount() const { return static_cast<int>(states_.size()); }
    // Plays the default clip forward each time the object becomes active.
    void SetPlayAutomatically(bool play) { playAutomatically_ = play; }
    [[nodiscard]] bool playAutomatically() const { return playAutomatically_; }

    // Forward from the start (speed 1, time 0); stops the other clips. False
    // (and a warning) when there is no such clip.
    bool Play(std::string_view name = {});
    // Backward from the end (speed -1, time = length).
    bool PlayBackward(std::string_view name = {});
    // From the state's current time at its current speed.
    bool Resume(std::string_view name = {});
    // Shows the first (last) frame and stops there.
    bool StopAtFirstFrame(std::string_view name = {});
    bool StopAtLastFrame(std::string_view name = {});
    // Stops every clip where it is.
    void Stop();
    // Applies the playing clip's current time now.
    void Sample();
    [[nodiscard]] bool isPlaying() const;
    [[nodiscard]] bool IsPlaying(std::string_view name) const;

    // Routes the float channel `property` of the curves on `path` to `setter`
    // (before any AnimatedFloatTarget of the target object). The setter must
    // not bind again.
    void BindFloat(std::string path, std::string property, std::function<void(float)> setter);

    void OnEnable() override;
    void Update() override;

private:
    struct FloatBinding {
        std::string path;
        std::string property;
        std::function<void(float)> setter;
    };

    [[nodiscard]] State* Require(std::string_view name);
    void StartPlaying(State& state);
    void StopOthers(const State& playing);
    void Advance(State& state);
    void SampleState(State& state);
    void ApplyFloat(Transform& target, const AnimationClip::Binding& binding, float value, State& state);
    void ReportMissing(State& state, std::string_view path, std::string_view property = {});
    void FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom);

    std::vector<std::unique_ptr<State>> states_;
    int defaultState_ = -1;
    bool playAutomatically_ = false;
    std::vector<FloatBinding> floatBindings_;
};

}  // namespace engine

/*
 * Plays clips on a game object by keeping one state per clip with its time, speed and wrap mode,
 * and writing the clip's curves to the object and its children. Starting or stopping at an end
 * goes through StopOthers, so a newly started clip silences the rest. Each Update advances the
 * playing state, samples it, and then fires the events the step passed over. Sampling finds its
 * targets by child path and hands float channels to bound setters first, then to components.
 * Events come last because receivers may change the clips while they run.
 */
#include "engine/Animation.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

#include "engine/AnimatedFloatTarget.h"
#include "engine/AnimationEventReceiver.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace engine {
namespace {

// The vector the binding's curves make at `time`; axes without a curve keep `current`.
template <typename ReadCurrent>
Vector3 Blend(const AnimationClip& clip, const AnimationClip::Binding& binding, float time, ReadCurrent read) {
    // Each entry of axisCurve is an index into the clip's curves, negative for an axis without
    // one. With {3, -1, -1}, x comes from curve 3 while y and z keep what read() returned.
    const auto& axes = binding.axisCurve;
    const bool everyAxis = std::all_of(axes.begin(), axes.end(), [](int curve) { return curve >= 0; });
    Vector3 value = everyAxis ? Vector3() : read();  // a partial rotation must start from the current angles
    for (int axis = 0; axis < 3; ++axis) {
        const int curve = axes[static_cast<std::size_t>(axis)];
        if (curve >= 0) value[axis] = clip.curves()[static_cast<std::size_t>(curve)].Evaluate(time);
    }
    return value;
}

// Tells whether an event lies in the span a step covered, in either direction. The start is
// normally left out because the previous step already fired it as its end: steps 0.2 to 0.5 and
// 0.5 to 0.8 fire an event at 0.5 once. An empty span holds nothing unless includeFrom is set, so
// a clip clamped at its end does not repeat its last event every frame.
bool InWindow(float eventTime, float from, float to, bool includeFrom) {
    if (to > from) return (includeFrom ? eventTime >= from : eventTime > from) && eventTime <= to;
    if (to < from) return eventTime >= to && (includeFrom ? eventTime <= from : eventTime < from);
    return includeFrom && eventTime == from;
}

}  // namespace

// ---------------------------------------------------------------- state

Animation::State::State(std::string name, std::shared_ptr<const AnimationClip> clip)
    : name_(std::move(name)), clip_(std::move(clip)), wrapMode_(clip_->wrapMode()) {}

// A clip of length 0 gives 0 rather than a division by zero; 0.5 seconds into a clip of 2 gives
// 0.25.
float Animation::State::normalizedTime() const {
    const float clipLength = length();
    return clipLength > 0.0f ? time_ / clipLength : 0.0f;
}

// ---------------------------------------------------------------- clips

Animation::Animation(const Animation& other)
    : ComponentT<Animation>(other), defaultState_(other.defaultState_), playAutomatically_(other.playAutomatically_) {
    // The clips are shared, but each copy gets states of its own. Time, speed and the playing flag
    // are not carried over, nor are the float setters, which would still act on the original's
    // objects.
    for (const auto& state : other.states_) {
        auto copy = std::unique_ptr<State>(new State(state->name_, state->clip_));
        copy->wrapMode_ = state->wrapMode_;
        states_.push_back(std::move(copy));
    }
}

void Animation::AddClip(std::shared_ptr<const AnimationClip> clip, std::string name) {
    assert(clip != nullptr && "AddClip needs a clip");
    // The name must be read before the clip pointer is moved into the state below.
    if (name.empty()) name = clip->name();
    auto state = std::unique_ptr<State>(new State(name, std::move(clip)));
    // A clip added under a name already in use takes over that slot, so the index in defaultState_
    // still points at the same name. The old State is destroyed, and pointers to it from GetState
    // dangle.
    const auto same = std::find_if(states_.begin(), states_.end(), [&](const auto& s) { return s->name_ == name; });
    if (same != states_.end()) {
        *same = std::move(state);
        return;
    }
    states_.push_back(std::move(state));
    // The first clip added becomes the default; a negative index means there is none.
    if (defaultState_ < 0) defaultState_ = 0;
}

void Animation::SetDefaultClip(std::string_view name) {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i]->name_ == name) {
            defaultState_ = static_cast<int>(i);
            return;
        }
    }
    Log::Warning("animation of \"" + gameObject().name() + "\" has no clip \"" + std::string(name) +
                 "\" to make its default");
}

const AnimationClip* Animation::clip() const {
    const State* state = GetState();
    return state != nullptr ? state->clip_.get() : nullptr;
}

Animation::State* Animation::GetState(std::string_view name) {
    // Shares the const lookup. The cast only takes off the const that as_const added, as this
    // overload runs on a non-const object.
    return const_cast<State*>(std::as_const(*this).GetState(name));
}

const Animation::State* Animation::GetState(std::string_view name) const {
    // An empty name selects the default clip, or nothing when no default exists.
    if (name.empty()) return defaultState_ >= 0 ? states_[static_cast<std::size_t>(defaultState_)].get() : nullptr;
    for (const auto& state : states_) {
        if (state->name_ == name) return state.get();
    }
    return nullptr;
}

// GetState for callers that need the clip: a miss is logged, and they return false without
// touching what is playing.
Animation::State* Animation::Require(std::string_view name) {
    State* state = GetState(name);
    if (state == nullptr) {
        Log::Warning("animation of \"" + gameObject().name() + "\" has no clip \"" + std::string(name) + "\"");
    }
    return state;
}

// There is one setter for each path and property, and binding the pair again replaces it. An empty
// setter still occupies its entry, so ApplyFloat then drops the value instead of asking the
// components.
void Animation::BindFloat(std::string path, std::string property, std::function<void(float)> setter) {
    for (auto& binding : floatBindings_) {
        if (binding.path == path && binding.property == property) {
            binding.setter = std::move(setter);
            return;
        }
    }
    floatBindings_.push_back({std::move(path), std::move(property), std::move(setter)});
}

// ---------------------------------------------------------------- playing

bool Animation::Play(std::string_view name) {
    State* state = Require(name);
    if (state == nullptr) return false;
    // Time and speed are set before StartPlaying, which samples at once. Resetting the speed also
    // undoes an earlier PlayBackward.
    state->time_ = 0.0f;
    state->speed_ = 1.0f;
    StartPlaying(*state);
    return true;
}

bool Animation::PlayBackward(std::string_view name) {
    State* state = Require(name);
    if (state == nullptr) return false;
    state->time_ = state->length();
    state->speed_ = -1.0f;
    StartPlaying(*state);
    return true;
}

bool Animation::Resume(std::string_view name) {
    State* state = Require(name);
    if (state == nullptr) return false;
    // Time and speed stay as they were, so a clip stopped halfway through a backward run goes on
    // backward. A Once clip that already ran out finishes again on its next Advance.
    StartPlaying(*state);
    return true;
}

bool Animation::StopAtFirstFrame(std::string_view name) {
    State* state = Require(name);
    if (state == nullptr) return false;
    StopOthers(*state);
    // Update skips a state that is not playing, so the pose has to be sampled here to show.
    state->playing_ = false;
    state->time_ = 0.0f;
    SampleState(*state);
    return true;
}

bool Animation::StopAtLastFrame(std::string_view name) {
    State* state = Require(name);
    if (state == nullptr) return false;
    StopOthers(*state);
    state->playing_ = false;
    state->time_ = state->length();
    SampleState(*state);
    return true;
}

void Animation::Stop() {
    // Times and poses are left alone, which lets Resume continue from the same point.
    for (auto& state : states_) state->playing_ = false;
}

void Animation::Sample() {
    for (auto& state : states_) {
        if (state->playing_) SampleState(*state);
    }
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const auto& state) { return state->playing_; });
}

bool Animation::IsPlaying(std::string_view name) const {
    const State* state = GetState(name);
    return state != nullptr && state->playing_;
}

// Sampling here shows the starting pose without waiting for Update. Recording the frame keeps an
// Update later in the same frame from moving past that pose before it was seen.
void Animation::StartPlaying(State& state) {
    StopOthers(state);
    state.playing_ = true;
    state.playFrame_ = Time::frameCount();
    SampleState(state);
}

void Animation::StopOthers(const State& playing) {
    for (auto& state : states_) {
        if (state.get() != &playing) state->playing_ = false;
    }
}

void Animation::OnEnable() {
    // Play rewinds, so enabling the object again starts the default clip from the beginning. The
    // index test avoids a warning when there are no clips.
    if (playAutomatically_ && defaultState_ >= 0) Play();
}

void Animation::Update() {
    for (auto& state : states_) {
        if (state->playing_) {
            Advance(*state);  // event receivers may change the clips: nothing of the list is used after
            return;
        }
    }
}

void Animation::Advance(State& state) {
    const float length = state.length();
    const float previous = state.time_;
    if (state.playFrame_ != Time::frameCount()) state.time_ += Time::deltaTime() * state.speed_;
    // The time before clamping or wrapping is kept, since only it still shows whether and in which
    // direction the clip moved.
    const float advanced = state.time_;
    bool finished = false;
    bool wrapped = false;
    switch (state.wrapMode_) {
        case WrapMode::Once:
            // The end that counts depends on the direction; otherwise a backward run, which starts
            // at the full length, would finish at once.
            if (state.speed_ > 0.0f && state.time_ >= length) {
                state.time_ = length;
                finished = true;
            } else if (state.speed_ < 0.0f && state.time_ <= 0.0f) {
                state.time_ = 0.0f;
                finished = true;
            }
            break;
        case WrapMode::ClampForever:
            // The state keeps playing at the clamped end, so its pose is written every frame and
            // isPlaying() stays true until something stops it.
            state.time_ = std::clamp(state.time_, 0.0f, length);
            break;
        case WrapMode::Loop:
            if (length <= 0.0f) {
                state.time_ = 0.0f;
            } else if (state.time_ >= length || state.time_ < 0.0f) {
                // fmod keeps the sign of the time, hence the correction below. With length 2, a
                // time of 2.2 becomes 0.2, while -0.2 stays -0.2 and then becomes 1.8.
                state.time_ = std::fmod(state.time_, length);
                if (state.time_ < 0.0f) state.time_ += length;
                wrapped = true;
            }
            break;
    }
    // Copied because a receiver may call AddClip and replace the state, after which `state` must
    // not be read.
    const float now = state.time_;
    const std::shared_ptr<const AnimationClip> clip = state.clip_;  // lives on through the callbacks
    SampleState(state);
    // Cleared before the events fire, so that a receiver that starts this clip again is not
    // stopped by it.
    if (finished) state.playing_ = false;

    if (clip->events().empty() || advanced == previous) return;
    if (!wrapped) {
        FireEvents(*clip, previous, now, false);
    } else if (advanced > previous) {
        // A forward wrap covers two spans. From 1.9 to 2.2 in a clip of 2, events after 1.9 up to
        // 2 fire first, then those from 0 to 0.2, with 0 included because no earlier step reached
        // it.
        FireEvents(*clip, previous, length, false);
        FireEvents(*clip, 0.0f, now, true);
    } else {
        // The mirror case: from 0.1 back to -0.2 in a clip of 2, events below 0.1 down to 0 fire,
        // then those from 2 down to 1.8.
        FireEvents(*clip, previous, 0.0f, false);
        FireEvents(*clip, length, now, true);
    }
}

void Animation::FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom) {
    for (const auto& event : clip.events()) {
        if (!InWindow(event.time, from, to, includeFrom)) continue;
        const auto& components = gameObject().components();
        for (std::size_t i = 0; i < components.size(); ++i) {  // receivers may add components
            Component* component = components[i].get();
            // An earlier receiver may have destroyed this component while it is still in the list.
            if (component->destroyed()) continue;
            if (auto* receiver = dynamic_cast<AnimationEventReceiver*>(component))
                receiver->OnAnimationEvent(event.name);
        }
    }
}

// ---------------------------------------------------------------- sampling

void Animation::SampleState(State& state) {
    const AnimationClip& clip = *state.clip_;
    const float time = state.time_;
    for (const auto& binding : clip.bindings()) {
        // An empty path is the animation's own object. Paths are looked up on every sample, so a
        // child replaced by another of the same name is picked up.
        Transform* target = binding.path.empty() ? &transform() : transform().Find(binding.path);
        if (target == nullptr) {
            ReportMissing(state, binding.path);
            continue;
        }
        switch (binding.channel) {
            case AnimationClip::Channel::LocalPosition:
                target->SetLocalPosition(Blend(clip, binding, time, [target] { return target->localPosition(); }));
                break;
            case AnimationClip::Channel::LocalEulerAngles:
                target->SetLocalEulerAngles(
                    Blend(clip, binding, time, [target] { return target->localEulerAngles(); }));
                break;
            case AnimationClip::Channel::LocalScale:
                target->SetLocalScale(Blend(clip, binding, time, [target] { return target->localScale(); }));
                break;
            case AnimationClip::Channel::Active: {
                // Visibility is a curve read in steps, without blending between keys; values above
                // 0.5 show the object.
                const bool show = clip.curves()[static_cast<std::size_t>(binding.curve)].EvaluateStepped(time) > 0.5f;
                if (target->gameObject().activeSelf() != show) target->gameObject().SetActive(show);
                break;
            }
            case AnimationClip::Channel::Float:
                ApplyFloat(*target, binding, clip.curves()[static_cast<std::size_t>(binding.curve)].Evaluate(time),
                           state);
                break;
        }
    }
}

void Animation::ApplyFloat(Transform& target, const AnimationClip::Binding& binding, float value, State& state) {
    // A bound setter takes precedence, and the components are then not asked.
    for (const auto& bound : floatBindings_) {
        if (bound.path == binding.path && bound.property == binding.property) {
            if (bound.setter) bound.setter(value);
            return;
        }
    }
    const auto& components = target.gameObject().components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* component = components[i].get();
        if (component->destroyed()) continue;
        auto* taker = dynamic_cast<AnimatedFloatTarget*>(component);
        // The first component that accepts the property ends the search; one that returns false
        // passes it on to the next.
        if (taker != nullptr && taker->SetAnimatedFloat(binding.property, value)) return;
    }
    ReportMissing(state, binding.path, binding.property);
}

void Animation::ReportMissing(State& state, std::string_view path, std::string_view property) {
    // The flag covers missing children and missing properties alike, so only the first problem of
    // a state is logged.
    if (state.reportedMissing_) return;  // once per clip, not every frame
    state.reportedMissing_ = true;
    std::string what =
        property.empty() ? "names no child \"" + std::string(path) + "\""
                         : "has nothing that takes \"" + std::string(property) + "\" on \"" + std::string(path) + "\"";
    Log::Warning("animation of \"" + gameObject().name() + "\": clip \"" + state.name_ + "\" " + what);
}

}  // namespace engine

#pragma once

#include <array>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What a clip does when its time passes its end (or its start, played backward).
enum class WrapMode {
    Once,          // stops at the last frame it reached
    Loop,          // starts over from the other end
    ClampForever,  // holds the end frame and keeps playing
};

// Key-framed properties of an object and its children over time, played by an
// Animation component. A clip is data; players share it.
//
// JSON form (what FromJson reads):
//   {
//     "name": "GiftReveal",          optional
//     "length": 1.0,                 seconds; the last key's time when absent
//     "wrapMode": "once",            "once" (default), "loop" or "clampForever"
//     "curves": [
//       {"path": "", "property": "localPosition.y", "keys": [[0, 0], [1, 2]]},
//       {"path": "Lid", "property": "localEulerAngles.x", "keys": [[0, 0, 0, 90], [1, 90, 90, 0]]},
//       {"path": "Lid/Glow", "property": "active", "keys": [[0, 0], [0.5, 1]]},
//       {"path": "Title", "property": "alpha", "keys": [[0, 0], [0.3, 1]]}
//     ],
//     "events": [{"time": 1.0, "name": "OnAnimationClipFinish"}]
//   }
// path: a child of the player's object by names separated by "/"; "" (or no
//   path) is the player's own object.
// property: localPosition.x|y|z, localEulerAngles.x|y|z (degrees),
//   localScale.x|y|z, active (stepped: a value above 0.5 shows the object from
//   that key to the next), or any other name, a float channel handed to the
//   player's bindings or to AnimatedFloatTarget components of the target.
// keys: [time, value] in time order, joined by straight lines; a segment
//   between two keys written [time, value, inSlope, outSlope] (slopes in value
//   per second) is a cubic Hermite curve. Before the first key and after the
//   last the curve holds their values.
// events: fire when playback passes their time (see Animation).
class AnimationClip {
public:
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
        float inSlope = 0.0f;
        float outSlope = 0.0f;
        bool hasSlopes = false;
    };
    struct Curve {
        std::string path;
        std::string property;
        std::vector<Key> keys;

        [[nodiscard]] float Evaluate(float time) const;
        // The value of the last key at or before `time` (the first key before it).
        [[nodiscard]] float EvaluateStepped(float time) const;
    };
    struct Event {
        float time = 0.0f;
        std::string name;
    };
    enum class Channel { LocalPosition, LocalEulerAngles, LocalScale, Active, Float };
    // The curves that drive one property of one target, as the player applies them.
    struct Binding {
        std::string path;
        Channel channel = Channel::Float;
        std::string property;                      // the float channel's name
        std::array<int, 3> axisCurve{-1, -1, -1};  // vector channels: the curve of x, y, z
        int curve = -1;                            // active and float channels
    };

    AnimationClip() = default;
    // Curves whose property or keys are not usable are logged and left out.
    // Without `length` the clip lasts until its last key.
    AnimationClip(std::string name, std::vector<Curve> curves, std::optional<float> length = std::nullopt,
                  WrapMode wrapMode = WrapMode::Once, std::vector<Event> events = {});

    // A clip read from the JSON form above; bad curves and events are logged
    // (naming `source`) and left out. None when the document is not a clip.
    [[nodiscard]] static std::optional<AnimationClip> FromJson(const nlohmann::json& json,
                                                               std::string_view source = {});
    [[nodiscard]] static std::optional<AnimationClip> FromJson(const nlohmann::ordered_json& json,
                                                               std::string_view source = {});
    [[nodiscard]] static std::optional<AnimationClip> FromText(std::string_view text, std::string_view source = {});

    [[nodiscard]] const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    [[nodiscard]] float length() const { return length_; }
    [[nodiscard]] WrapMode wrapMode() const { return wrapMode_; }
    [[nodiscard]] const std::vector<Curve>& curves() const { return curves_; }
    [[nodiscard]] const std::vector<Event>& events() const { return events_; }
    [[nodiscard]] const std::vector<Binding>& bindings() const { return bindings_; }

private:
    template <typename Json>
    [[nodiscard]] static std::optional<AnimationClip> Read(const Json& json, std::string_view source);
    void Init(std::vector<Curve> curves, std::optional<float> length, std::string_view source);

    std::string name_;
    std::vector<Curve> curves_;
    std::vector<Binding> bindings_;
    std::vector<Event> events_;
    float length_ = 0.0f;
    WrapMode wrapMode_ = WrapMode::Once;
};

[[nodiscard]] std::optional<WrapMode> WrapModeFromName(std::string_view name);

}  // namespace engine

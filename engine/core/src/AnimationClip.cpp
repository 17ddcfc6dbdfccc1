/*
 * Turns clip JSON, or curves handed to the constructor, into a checked clip, and samples its
 * curves at a given time. Text passes through FromText, FromJson and Read, which test the shape of
 * the JSON. Init, which the constructor also uses, then tests the values, groups the curves into
 * bindings, settles the length and sorts the events. A bad curve or event is logged and dropped
 * while the rest of the clip still loads. Init works on events_ in place, so that member has to be
 * filled before the call.
 */
#include "engine/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/JsonText.h"
#include "engine/Log.h"

namespace engine {
namespace {

struct PropertyTarget {
    AnimationClip::Channel channel;
    // Stays -1 for Active and Float, which use a binding's single curve; 0, 1 or 2 selects the
    // slot in its axisCurve.
    int axis = -1;
};

// No name here is the start of another, so at most one entry matches and their order does not
// matter.
constexpr std::pair<std::string_view, AnimationClip::Channel> kVectorProperties[] = {
    {"localPosition", AnimationClip::Channel::LocalPosition},
    {"localEulerAngles", AnimationClip::Channel::LocalEulerAngles},
    {"localScale", AnimationClip::Channel::LocalScale},
};

// None for a transform property with a bad axis ("localPosition.w").
std::optional<PropertyTarget> ParseProperty(std::string_view property) {
    if (property == "active") return PropertyTarget{AnimationClip::Channel::Active};
    for (const auto& [prefix, channel] : kVectorProperties) {
        // substr cuts the count to what is there, so a property shorter than the prefix simply
        // compares unequal.
        if (property.substr(0, prefix.size()) != prefix) continue;
        const std::string_view rest = property.substr(prefix.size());
        if (rest == ".x") return PropertyTarget{channel, 0};
        if (rest == ".y") return PropertyTarget{channel, 1};
        if (rest == ".z") return PropertyTarget{channel, 2};
        // Refuses "localScale" and "localScale.w". A longer word such as "localScaleFactor" has
        // neither an empty rest nor a dot here, so it goes on and ends up as a Float property.
        if (rest.empty() || rest.front() == '.') return std::nullopt;
    }
    if (property.empty()) return std::nullopt;
    return PropertyTarget{AnimationClip::Channel::Float};
}

// Refusing an empty list is what lets Init call keys.back(). Equal times are allowed: two keys at
// one time make the value jump there.
bool KeysInOrder(const std::vector<AnimationClip::Key>& keys) {
    if (keys.empty()) return false;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        // The negated >= also rejects a NaN time, because every comparison with NaN is false.
        if (!(keys[i].time >= keys[i - 1].time)) return false;
    }
    // Slopes are tested even on keys without hasSlopes, so keys built in code must keep them
    // finite too.
    return std::all_of(keys.begin(), keys.end(), [](const AnimationClip::Key& k) {
        return std::isfinite(k.time) && std::isfinite(k.value) && std::isfinite(k.inSlope) && std::isfinite(k.outSlope);
    });
}

std::string Where(std::string_view source) { return "animation clip \"" + std::string(source) + "\""; }

// Cubic blend in which s runs from 0 at a to 1 at b. Slopes are in value per second, so they are
// scaled by the span to fit s. With keys (0, 0) and (2, 4), time 1 gives s = 0.5 and, with both
// slopes 0, the value 2; an outSlope of 2 on a adds 0.125 * 2 * 2 = 0.5. The span must be above 0.
float Hermite(const AnimationClip::Key& a, const AnimationClip::Key& b, float time) {
    const float span = b.time - a.time;
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    return (2.0f * s3 - 3.0f * s2 + 1.0f) * a.value + (s3 - 2.0f * s2 + s) * span * a.outSlope +
           (-2.0f * s3 + 3.0f * s2) * b.value + (s3 - s2) * span * b.inSlope;
}

}  // namespace

// Matches the exact spelling and case. The caller picks the fallback for an unknown name; Read
// falls back to Once.
std::optional<WrapMode> WrapModeFromName(std::string_view name) {
    if (name == "once") return WrapMode::Once;
    if (name == "loop") return WrapMode::Loop;
    if (name == "clampForever") return WrapMode::ClampForever;
    return std::nullopt;
}

// ---------------------------------------------------------------- curves

float AnimationClip::Curve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    // Outside the keys the first or last value holds. After these two returns a finite time lies
    // between the first and last key, so the search below finds a key that has another before it.
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key later than time. With keys at 0, 1, 1 and 2, time 1 gives the second key
    // at 1 as a and the key at 2 as b, so the later of two equal keys counts from that moment on.
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& key) { return t < key.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    // Keeps a zero or negative span out of the divisions below. With sorted keys the search
    // already gives a.time <= time < b.time.
    if (b.time <= a.time) return b.value;
    // Both ends need slopes for the cubic; otherwise the pair is joined by a straight line. Keys
    // (1, 10) and (3, 20) at time 1.5 give 10 + 10 * 0.5 / 2 = 12.5.
    if (a.hasSlopes && b.hasSlopes) return Hermite(a, b, time);
    return a.value + (b.value - a.value) * (time - a.time) / (b.time - a.time);
}

// Holds the value of the last key at or before time, without blending. Keys (0, 1) and (2, 0) give
// 1 until just before 2, and 0 from 2 on.
float AnimationClip::Curve::EvaluateStepped(float time) const {
    if (keys.empty()) return 0.0f;
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& key) { return t < key.time; });
    return next == keys.begin() ? keys.front().value : (next - 1)->value;
}

// ---------------------------------------------------------------- clip

AnimationClip::AnimationClip(std::string name, std::vector<Curve> curves, std::optional<float> length,
                             WrapMode wrapMode, std::vector<Event> events)
    : name_(std::move(name)), events_(std::move(events)), wrapMode_(wrapMode) {
    // The parameter name has been moved from by now, so the member is passed as the source shown
    // in messages.
    Init(std::move(curves), length, name_);
}

void AnimationClip::Init(std::vector<Curve> curves, std::optional<float> length, std::string_view source) {
    // Only accepted curves raise this, so a skipped curve does not lengthen the clip. Without any
    // curve it stays 0.
    float lastKey = 0.0f;
    for (std::size_t i = 0; i < curves.size(); ++i) {
        Curve& curve = curves[i];
        const auto target = ParseProperty(curve.property);
        if (!target) {
            Log::Error(Where(source) + ": curve " + std::to_string(i) + " has an unknown property \"" + curve.property +
                       "\"; skipped");
            continue;
        }
        if (!KeysInOrder(curve.keys)) {
            Log::Error(Where(source) + ": curve " + std::to_string(i) + " (" + curve.property +
                       ") needs finite keys in time order; skipped");
            continue;
        }
        lastKey = std::max(lastKey, curve.keys.back().time);
        // Position in curves_, not in the incoming list: if curve 0 was skipped, curve 1 is stored
        // at index 0.
        const int index = static_cast<int>(curves_.size());
        // Axis curves with the same path and channel share one binding, so localPosition.x and
        // localPosition.y fill two slots of it. The axis test makes the search fail for Active and
        // Float, which get a binding for each curve.
        auto binding = std::find_if(bindings_.begin(), bindings_.end(), [&](const Binding& b) {
            return b.path == curve.path && b.channel == target->channel && target->axis >= 0;
        });
        if (binding == bindings_.end()) {
            Binding added;
            added.path = curve.path;
            added.channel = target->channel;
            if (target->channel == Channel::Float) added.property = curve.property;
            bindings_.push_back(std::move(added));
            // push_back may move the vector's storage, so the iterator is taken afresh.
            binding = bindings_.end() - 1;
        }
        if (target->axis >= 0) {
            binding->axisCurve[static_cast<std::size_t>(target->axis)] = index;  // a later curve of an axis wins
        } else {
            binding->curve = index;
        }
        // Moved only now, since the steps above still read its path, property and keys. It lands
        // at index because nothing was added to curves_ in between.
        curves_.push_back(std::move(curve));
    }
    // NaN and infinity fail as well, as does the -1 that Read passes for a length that is not a
    // number.
    if (length && !(std::isfinite(*length) && *length >= 0.0f)) {
        Log::Error(Where(source) + ": length must be a number of seconds, 0 or more; the last key's time is used");
        length.reset();
    }
    // A given length wins even when it is shorter than the keys: length 1 with a last key at 2
    // gives 1.
    length_ = length.value_or(lastKey);
    // Has to run before the sort, because a NaN time would break the strict ordering that
    // stable_sort requires.
    std::erase_if(events_, [&](const Event& event) {
        if (std::isfinite(event.time) && !event.name.empty()) return false;
        Log::Error(Where(source) + ": an event needs a time and a name; skipped");
        return true;
    });
    // Events at the same time keep the order in which they were listed.
    std::stable_sort(events_.begin(), events_.end(), [](const Event& a, const Event& b) { return a.time < b.time; });
}

// ---------------------------------------------------------------- JSON

namespace {

template <typename Json>
std::optional<AnimationClip::Key> ReadKey(const Json& key) {
    if (!key.is_array() || (key.size() != 2 && key.size() != 4)) return std::nullopt;
    // Tested before reading, as get<float> throws on text or null.
    if (!std::all_of(key.begin(), key.end(), [](const Json& number) { return number.is_number(); })) {
        return std::nullopt;
    }
    AnimationClip::Key read;
    read.time = key[0].template get<float>();
    read.value = key[1].template get<float>();
    // [0.5, 3, 0, 2] reads as time 0.5, value 3, inSlope 0 and outSlope 2. A key of two numbers
    // keeps the default slopes, and Evaluate draws a straight line beside it.
    if (key.size() == 4) {
        read.inSlope = key[2].template get<float>();
        read.outSlope = key[3].template get<float>();
        read.hasSlopes = true;
    }
    return read;
}

template <typename Json>
std::optional<AnimationClip::Curve> ReadCurve(const Json& json, std::size_t index, std::string_view source) {
    const std::string where = Where(source) + ": curve " + std::to_string(index);
    if (!json.is_object()) {
        Log::Error(where + " is not an object; skipped");
        return std::nullopt;
    }
    AnimationClip::Curve curve;
    // A curve without a path is accepted and keeps an empty one; only a path of the wrong kind
    // drops the curve.
    const auto path = json.find("path");
    if (path != json.end()) {
        if (!path->is_string()) {
            Log::Error(where + ": path must be text; skipped");
            return std::nullopt;
        }
        curve.path = path->template get<std::string>();
    }
    const auto property = json.find("property");
    if (property == json.end() || !property->is_string()) {
        Log::Error(where + ": property must be text; skipped");
        return std::nullopt;
    }
    // Any text passes here; Init decides whether it names a usable property.
    curve.property = property->template get<std::string>();
    const auto keys = json.find("keys");
    if (keys == json.end() || !keys->is_array()) {
        Log::Error(where + " (" + curve.property + "): keys must be a list; skipped");
        return std::nullopt;
    }
    for (const auto& key : *keys) {
        auto read = ReadKey(key);
        // One bad key drops the whole curve, not just that key.
        if (!read) {
            Log::Error(where + " (" + curve.property +
                       "): a key must be [time, value] or [time, value, inSlope, outSlope]; skipped");
            return std::nullopt;
        }
        curve.keys.push_back(*read);
    }
    return curve;
}

}  // namespace

// A template because json and ordered_json are separate types. Only a root that is not an object
// yields no clip; each field below has a fallback when it is absent or of the wrong kind.
template <typename Json>
std::optional<AnimationClip> AnimationClip::Read(const Json& json, std::string_view source) {
    if (!json.is_object()) {
        Log::Error(Where(source) + " is not a JSON object");
        return std::nullopt;
    }
    std::string name;
    if (const auto found = json.find("name"); found != json.end() && found->is_string()) {
        name = found->template get<std::string>();
    }
    std::optional<float> length;
    if (const auto found = json.find("length"); found != json.end()) {
        if (found->is_number()) {
            length = found->template get<float>();
        } else {
            length = -1.0f;  // reported by the clip
        }
    }
    WrapMode wrapMode = WrapMode::Once;
    if (const auto found = json.find("wrapMode"); found != json.end()) {
        const auto mode = found->is_string() ? WrapModeFromName(found->template get<std::string>()) : std::nullopt;
        if (mode) {
            wrapMode = *mode;
        } else {
            Log::Error(Where(source) + ": wrapMode must be \"once\", \"loop\" or \"clampForever\"; once is used");
        }
    }
    std::vector<AnimationClip::Curve> curves;
    if (const auto found = json.find("curves"); found != json.end()) {
        if (found->is_array()) {
            for (std::size_t i = 0; i < found->size(); ++i) {
                if (auto curve = ReadCurve((*found)[i], i, source)) curves.push_back(std::move(*curve));
            }
        } else {
            Log::Error(Where(source) + ": curves must be a list; the clip has none");
        }
    }
    std::vector<AnimationClip::Event> events;
    if (const auto found = json.find("events"); found != json.end()) {
        if (found->is_array()) {
            for (const auto& event : *found) {
                AnimationClip::Event read;
                read.time = std::nanf("");  // an event without a usable time is reported by the clip
                // Even an entry that is no object is pushed, with a NaN time and no name, so that
                // Init reports and removes it.
                if (event.is_object()) {
                    if (const auto time = event.find("time"); time != event.end() && time->is_number()) {
                        read.time = time->template get<float>();
                    }
                    if (const auto text = event.find("name"); text != event.end() && text->is_string()) {
                        read.name = text->template get<std::string>();
                    }
                }
                events.push_back(std::move(read));
            }
        } else {
            Log::Error(Where(source) + ": events must be a list; the clip has none");
        }
    }
    AnimationClip clip;
    // Without a name the last part of the source is used: "clips/door/open" gives "open". With no
    // slash, rfind returns npos, and npos + 1 wraps to 0, which keeps the whole source.
    clip.name_ = name.empty() ? std::string(source.substr(source.rfind('/') + 1)) : std::move(name);
    clip.wrapMode_ = wrapMode;
    clip.events_ = std::move(events);
    clip.Init(std::move(curves), length, source);
    return clip;
}

std::optional<AnimationClip> AnimationClip::FromJson(const nlohmann::json& json, std::string_view source) {
    return Read(json, source);
}

std::optional<AnimationClip> AnimationClip::FromJson(const nlohmann::ordered_json& json, std::string_view source) {
    return Read(json, source);
}

std::optional<AnimationClip> AnimationClip::FromText(std::string_view text, std::string_view source) {
    std::string problem;
    const auto json = ParsePlainJson(text, &problem);
    if (!json) {
        // The problem text completes the sentence begun here, so it has to read well after "is".
        Log::Error(Where(source) + " is " + problem);
        return std::nullopt;
    }
    return FromJson(*json, source);
}

}  // namespace engine

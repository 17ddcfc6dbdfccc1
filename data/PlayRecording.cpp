/*
 * Turns a recorded play into replay text and back, and computes the version string of a content
 * folder. Writing and reading mirror each other: ToText puts out the magic line, the header and
 * one line per event through AppendEvent, and FromText takes them apart in the same order through
 * ReadHeader and ParseEvent. Both carry the previous event's frame along, since a line holds only
 * the distance to it. Reading is strict: the first malformed part ends it with a reason, and no
 * half-read recording is returned. A change to an event's form has to be made on both sides.
 */
#include "data/PlayRecording.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>

#include "data/Fingerprint.h"
#include "engine/JsonText.h"
#include "engine/KeyCode.h"
#include "engine/TextFile.h"

namespace {

using Json = nlohmann::ordered_json;
using Kind = engine::InputEvent::Kind;

// std::to_chars ignores the locale, so a float gets a point and never a comma, and Parse can read
// it back on every machine. It writes no terminating zero, hence the append up to `end`.
void AppendNumber(std::string& out, auto value) {
    char digits[32];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    if (error == std::errc()) out.append(digits, end);
}

// A line starts with the frames since the event before (0 for one of the same frame): shorter than the frame itself.
void AppendEvent(std::string& out, const PlayRecording::Event& event, std::int32_t previousFrame) {
    // Events must come in frame order: frames 120, 120 and 125 are written as 120, 0 and 5. A
    // negative distance would be refused by ParseEvent.
    AppendNumber(out, event.frame - previousFrame);
    if (event.kind == PlayRecording::Event::Kind::Screen) {
        out += " s ";
        AppendNumber(out, event.width);
        out += ' ';
        AppendNumber(out, event.height);
        out += '\n';
        return;
    }
    const engine::InputEvent& input = event.input;
    switch (input.kind) {
        case Kind::PointerMove:
            out += " m ";
            AppendNumber(out, input.position.x);  // the shortest text that reads back as the same float
            out += ' ';
            AppendNumber(out, input.position.y);
            break;
        case Kind::PointerDown:
        case Kind::PointerUp:
            out += input.kind == Kind::PointerDown ? " d " : " u ";
            AppendNumber(out, input.button);
            break;
        case Kind::KeyDown:
        case Kind::KeyUp:
            out += input.kind == Kind::KeyDown ? " kd " : " ku ";
            // Keys are stored by their enum number, so renumbering KeyCode would change what
            // existing replays press.
            AppendNumber(out, static_cast<int>(input.key));
            break;
        case Kind::ApplicationFocus:
        case Kind::ApplicationPause:
            out += input.kind == Kind::ApplicationFocus ? " f " : " p ";
            out += input.flag ? '1' : '0';
            break;
        case Kind::ApplicationQuit:
            out += " q";
            break;
        case Kind::FrameBreak:
            return;  // never applied, never recorded
    }
    out += '\n';
}

// The words of one line.
std::vector<std::string_view> Words(std::string_view line) {
    // The words are views into the line and live only as long as the text behind it. Several
    // spaces in a row separate like one; any other character, a tab included, stays part of a
    // word.
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// True only when the whole word is the number: "12x", an empty word and a value too large for T
// all fail. After a failure `value` may still have been changed, as "12x" stores 12, so callers
// must drop it.
template <typename T>
bool Parse(std::string_view word, T& value) {
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return error == std::errc() && end == word.data() + word.size();
}

bool ParseFlag(std::string_view word, bool& flag) {
    if (word != "0" && word != "1") return false;
    flag = word == "1";
    return true;
}

bool ScreenSideOk(std::int32_t side) { return side >= 1 && side <= PlayRecording::kMaxScreenSide; }

// One event line; false when it is not one.
bool ParseEvent(std::string_view line, std::int32_t previousFrame, PlayRecording::Event& event) {
    // `event` must be freshly made: the input branches set only the input's kind and rely on
    // event.kind still being Input.
    const std::vector<std::string_view> w = Words(line);
    std::int32_t delta = 0;
    // The word count is tested first because w[0] and w[1] are read next. The last test keeps the
    // sum below from overflowing; previousFrame is never negative, since it starts at 0 and only
    // grows.
    if (w.size() < 2 || !Parse(w[0], delta) || delta < 0 || delta > INT32_MAX - previousFrame) return false;
    event.frame = previousFrame + delta;
    const std::string_view code = w[1];
    engine::InputEvent& input = event.input;
    // Each branch asks for its exact word count, which guards the w[2] and w[3] reads and also
    // refuses a line with extra words.
    if (code == "s" && w.size() == 4) {
        event.kind = PlayRecording::Event::Kind::Screen;
        return Parse(w[2], event.width) && Parse(w[3], event.height) && ScreenSideOk(event.width) &&
               ScreenSideOk(event.height);
    }
    if (code == "m" && w.size() == 4) {
        input.kind = Kind::PointerMove;
        // std::from_chars also accepts "inf" and "nan", so the position needs its own test for
        // finite numbers.
        return Parse(w[2], input.position.x) && Parse(w[3], input.position.y) && std::isfinite(input.position.x) &&
               std::isfinite(input.position.y);
    }
    if ((code == "d" || code == "u") && w.size() == 3) {
        input.kind = code == "d" ? Kind::PointerDown : Kind::PointerUp;
        return Parse(w[2], input.button) && input.button >= 0 && input.button < 3;
    }
    if ((code == "kd" || code == "ku") && w.size() == 3) {
        input.kind = code == "kd" ? Kind::KeyDown : Kind::KeyUp;
        int key = 0;
        // The range is tested on the plain int, before the cast, so that no number outside the
        // known keys becomes a KeyCode. None itself is refused too.
        if (!Parse(w[2], key) || key <= static_cast<int>(engine::KeyCode::None) || key >= engine::kKeyCodeCount) {
            return false;
        }
        input.key = static_cast<engine::KeyCode>(key);
        return true;
    }
    if ((code == "f" || code == "p") && w.size() == 3) {
        input.kind = code == "f" ? Kind::ApplicationFocus : Kind::ApplicationPause;
        return ParseFlag(w[2], input.flag);
    }
    if (code == "q" && w.size() == 2) {
        input.kind = Kind::ApplicationQuit;
        return true;
    }
    return false;
}

Json Header(const PlayRecording& r) {
    Json header = Json::object();
    header["content"] = r.contentVersion;
    header["seed"] = r.seed;
    header["frames"] = r.frames;
    header["screen"] = Json::array({r.screenWidth, r.screenHeight});
    header["clock"] = r.clockReadings;
    Json texts = Json::object();
    for (const auto& [key, value] : r.startingTexts) texts[key] = value;
    Json floats = Json::object();
    for (const auto& [key, value] : r.startingFloats) floats[key] = value;
    header["save"] = Json{{"texts", texts}, {"floats", floats}};
    return header;
}

// `text` picks the list, so a key counts only with its own type: "UserData" passes as a text and
// "GlobalBGM" only as a float.
bool IsStartingKey(const std::string& key, bool text) {
    const auto matches = [&key](std::string_view name) { return name == key; };
    return text ? std::any_of(std::begin(PlayRecording::kStartingTexts), std::end(PlayRecording::kStartingTexts),
                              matches)
                : std::any_of(std::begin(PlayRecording::kStartingFloats), std::end(PlayRecording::kStartingFloats),
                              matches);
}

// Fills `r` while it checks, so after a false return `r` is partly filled and must be dropped, as
// FromText does. `r` must start out empty, because the clock readings are appended to it.
bool ReadHeader(const Json& header, PlayRecording& r, std::string& problem) {
    const auto fail = [&problem](std::string why) {
        problem = std::move(why);
        return false;
    };
    if (!header.is_object()) return fail("its header is not a JSON object");
    const auto content = header.find("content");
    const auto seed = header.find("seed");
    const auto frames = header.find("frames");
    const auto screen = header.find("screen");
    const auto clock = header.find("clock");
    const auto save = header.find("save");
    if (content == header.end() || !content->is_string()) return fail("its header has no content version");
    // The JSON library keeps whole numbers from 0 up as unsigned, so the full 64-bit range of
    // seeds is accepted and a negative one is refused.
    if (seed == header.end() || !seed->is_number_unsigned()) return fail("its header has no seed");
    // At least one frame is needed, and the count must fit the 32-bit field it is stored in below.
    if (frames == header.end() || !frames->is_number_integer() || frames->get<long long>() < 1 ||
        frames->get<long long>() > INT32_MAX) {
        return fail("its header has no frame count");
    }
    if (screen == header.end() || !screen->is_array() || screen->size() != 2 || !(*screen)[0].is_number_integer() ||
        !(*screen)[1].is_number_integer()) {
        return fail("its header has no screen size");
    }
    r.contentVersion = content->get<std::string>();
    r.seed = seed->get<std::uint64_t>();
    r.frames = frames->get<std::int32_t>();
    r.screenWidth = (*screen)[0].get<std::int32_t>();
    r.screenHeight = (*screen)[1].get<std::int32_t>();
    if (!ScreenSideOk(r.screenWidth) || !ScreenSideOk(r.screenHeight)) return fail("its screen size is out of range");
    if (clock == header.end() || !clock->is_array()) return fail("its header has no clock readings");
    for (const Json& reading : *clock) {
        if (!reading.is_number_integer()) return fail("a clock reading is not a whole number");
        r.clockReadings.push_back(reading.get<std::int64_t>());
    }
    if (save == header.end() || !save->is_object()) return fail("its header has no starting save");
    const auto texts = save->find("texts");
    const auto floats = save->find("floats");
    // Unlike "save" itself, "texts" and "floats" may be absent; their maps then stay empty.
    if (texts != save->end() && texts->is_object()) {
        for (const auto& [key, value] : texts->items()) {
            // A key outside the starting list refuses the whole recording, so a replay file cannot
            // bring in other preferences.
            if (!IsStartingKey(key, true) || !value.is_string()) return fail("its starting save holds \"" + key + "\"");
            r.startingTexts[key] = value.get<std::string>();
        }
    }
    if (floats != save->end() && floats->is_object()) {
        for (const auto& [key, value] : floats->items()) {
            if (!IsStartingKey(key, false) || !value.is_number())
                return fail("its starting save holds \"" + key + "\"");
            r.startingFloats[key] = value.get<float>();
        }
    }
    return true;
}

}  // namespace

std::string PlayRecording::ToText() const {
    // dump() without an indent writes a single line and escapes line breaks inside strings, so the
    // header always fills exactly the second line. It throws when a string is not valid UTF-8.
    std::string text = std::string(kMagic) + " " + std::to_string(kVersion) + "\n" + Header(*this).dump() + "\n";
    // Room for about 16 characters per event, to save reallocations in a long play; longer lines
    // still fit, as the string grows.
    text.reserve(text.size() + events.size() * 16);
    std::int32_t previous = 0;
    for (const Event& event : events) {
        AppendEvent(text, event, previous);
        previous = event.frame;
    }
    return text;
}

std::optional<PlayRecording> PlayRecording::FromText(std::string_view text, std::string& problem) {
    std::vector<std::string_view> lines;
    // For the last line find returns npos, which min turns into the text's end. "a\nb" and
    // "a\nb\n" both give two lines, so the closing line break adds no empty one.
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    const std::vector<std::string_view> first = lines.empty() ? std::vector<std::string_view>{} : Words(lines[0]);
    int version = 0;
    if (first.size() != 2 || first[0] != kMagic || !Parse(first[1], version)) {
        problem = "it is not a Gift Carver replay";
        return std::nullopt;
    }
    // Tested before the header is read, so that a file with a newer layout gets this reason and
    // not a parse error.
    if (version > kVersion) {
        problem = "it was recorded by a newer version of the game (replay version " + std::to_string(version) + ")";
        return std::nullopt;
    }
    std::string parseProblem;
    // Without a second line there is nothing to parse; parseProblem then stays empty and the
    // message below leaves out the parentheses.
    const auto header = lines.size() > 1 ? engine::ParseJson(lines[1], &parseProblem) : std::nullopt;
    PlayRecording recording;
    if (!header) {
        problem = "its header is not JSON" + (parseProblem.empty() ? "" : " (" + parseProblem + ")");
        return std::nullopt;
    }
    if (!ReadHeader(*header, recording, problem)) return std::nullopt;
    for (std::size_t i = 2; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        Event event;
        // The same starting point as in ToText: the first event counts from frame 0.
        const std::int32_t previous = recording.events.empty() ? 0 : recording.events.back().frame;
        if (!ParseEvent(lines[i], previous, event)) {
            problem = "line " + std::to_string(i + 1) + " is not an event";
            return std::nullopt;
        }
        // Frames run from 0 to frames - 1: with 600 frames an event at 599 is kept and one at 600
        // is refused.
        if (event.frame >= recording.frames) {
            problem = "line " + std::to_string(i + 1) + " is out of the recording's frames";
            return std::nullopt;
        }
        recording.events.push_back(event);
    }
    return recording;
}

std::string PlayRecording::ContentVersion(const std::filesystem::path& contentRoot) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // With an error code the walk ends instead of throwing, so a root that cannot be opened gives
    // a count of 0.
    for (auto it = std::filesystem::recursive_directory_iterator(contentRoot, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        // Paths relative to the root keep the folder's own place on the disk out of the
        // fingerprint.
        const std::filesystem::path relative = it->path().lexically_relative(contentRoot);
        // Only the "tools" folder directly under the root is skipped; one deeper down has a longer
        // relative path and is walked.
        if (it->is_directory() && relative == "tools") {
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file() && relative.extension() != ".md") files.push_back(relative);
    }
    // The order of a directory walk is unspecified, so without sorting the same content could give
    // different versions.
    std::sort(files.begin(), files.end());
    Fingerprint fingerprint;
    for (const auto& file : files) {
        // The name goes in as well as the text, so renaming a file changes the version.
        // generic_string writes "/" on every platform.
        fingerprint.Add(file.generic_string());
        const engine::TextFile text = engine::TextFile::Read(contentRoot / file);
        // A file that cannot be read still counts, by its name and a "?" in place of its text.
        fingerprint.Add(text.ok() ? std::string_view(text.text()) : std::string_view("?"));
    }
    return std::to_string(files.size()) + "-" + fingerprint.Hex();
}

#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/InputEvent.h"

// A recorded play, for a bug report: what the game started from (the content's
// version, the random seed, the screen, the saved progress) and every input
// event with the frame that applied it, the screen size changes and the clock
// readings of the game, so that a replay plays the same frames.
//
// The file is text: a first line "giftcarver-replay 1", a JSON line with the
// header, then one line per event, which starts with the frames since the event
// before it (the first: since frame 0): "<frames> m <x> <y>" (pointer move), "d <b>"
// and "u <b>" (button down, up), "kd <key>" and "ku <key>", "f <0|1>" (focus),
// "p <0|1>" (pause), "q" (quit), "s <width> <height>" (screen size).
class PlayRecording {
public:
    static constexpr std::string_view kMagic = "giftcarver-replay";
    static constexpr int kVersion = 1;
    static constexpr int kMaxScreenSide = 16384;

    // The preferences a play starts from (texts, then floats) as the store holds them.
    static constexpr std::string_view kStartingTexts[] = {"UserData",  "planeAndAwardDic", "GatherImdex",
                                                          "mLanguage", "birthDay",         "CurrentDay"};
    static constexpr std::string_view kStartingFloats[] = {"GlobalVolume", "GlobalBGM", "GlobalSound"};

    // One recorded happening, small so that a long play fits in a flat buffer.
    struct Event {
        enum class Kind : std::uint8_t { Input, Screen };
        std::int32_t frame = 0;
        Kind kind = Kind::Input;
        engine::InputEvent input;  // Kind::Input
        std::int32_t width = 0;    // Kind::Screen
        std::int32_t height = 0;
    };

    std::string contentVersion;
    std::uint64_t seed = 0;
    std::int32_t frames = 0;
    std::int32_t screenWidth = 0;
    std::int32_t screenHeight = 0;
    std::vector<std::int64_t> clockReadings;  // the device clock's readings, in order (system-clock ticks)
    std::map<std::string, std::string> startingTexts;
    std::map<std::string, float> startingFloats;
    std::vector<Event> events;  // in frame order

    [[nodiscard]] std::string ToText() const;
    // The recording of a file's text; none, with the reason in `problem`, for a malformed one.
    [[nodiscard]] static std::optional<PlayRecording> FromText(std::string_view text, std::string& problem);
    // A fingerprint of the content folder (the tables, scenes, templates and assets; not its tools):
    // a replay of other content would play another game.
    [[nodiscard]] static std::string ContentVersion(const std::filesystem::path& contentRoot);
};

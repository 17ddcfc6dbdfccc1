/*
 * Sends each message to the console and to the registered sinks, from one state shared by the
 * whole process. The public calls cut the message, pack it into a record and pass it to Emit,
 * which filters and prints under the mutex and then hands the record to the sinks. Only the
 * console has a minimum level, a switch for progress lines and the folding of repeats; sinks get
 * each record regardless.
 */
#include "engine/Log.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

namespace {

// More distinct recent lines than this and those whose window has passed are forgotten.
constexpr std::size_t kTrackedLines = 256;

// The message cut to the longest a line may be, at a UTF-8 character boundary, marked as cut.
std::string CutToLineLength(std::string_view message) {
    // A message of exactly the limit passes whole.
    if (message.size() <= Log::kMaxMessageBytes) return std::string(message);
    // message[cut] is the first byte left out. While it is a continuation byte (10xxxxxx) the cut
    // would split a character, so it moves back: a three-byte character starting at limit - 1 is
    // dropped whole.
    std::size_t cut = Log::kMaxMessageBytes;
    while (cut > 0 && (static_cast<unsigned char>(message[cut]) & 0xC0) == 0x80) --cut;
    // The mark comes on top of the limit, and the size it gives is that of the uncut message.
    return std::string(message.substr(0, cut)) + " …[cut, " + std::to_string(message.size()) + " bytes in all]";
}

// When a console line was last written and how many times it came again since, unwritten.
struct RepeatedLine {
    // Dropped repeats do not move this time, so a line that keeps coming still shows once per
    // window.
    std::chrono::steady_clock::time_point written;
    std::size_t dropped = 0;
};

}  // namespace

struct Log::State {
    std::mutex mutex;
    std::vector<LogSink*> sinks;
    LogLevel consoleLevel = LogLevel::Info;
    bool consoleEnabled = true;
    bool consoleShowsProgress = true;
    Clock clock;
    // The level is part of the key, so the same text as a warning and as an error is counted
    // apart.
    std::map<std::pair<LogLevel, std::string>, RepeatedLine> recentLines;

    [[nodiscard]] std::chrono::steady_clock::time_point Now() const {
        return clock ? clock() : std::chrono::steady_clock::now();
    }
    // The line to print for `message`, with the count of its unwritten repeats; none while it repeats
    // within the window.
    [[nodiscard]] std::optional<std::string> ConsoleLine(LogLevel level, const std::string& message);
    void ForgetOldLines(std::chrono::steady_clock::time_point now);
};

// Reads and changes recentLines, so the caller holds the mutex. A line written once and then sent
// three more times within the window yields nothing for those three; the next one after the window
// prints with "(repeated 3 times)" and starts a new window.
std::optional<std::string> Log::State::ConsoleLine(LogLevel level, const std::string& message) {
    const auto now = Now();
    const auto key = std::make_pair(level, message);
    if (const auto found = recentLines.find(key); found != recentLines.end()) {
        RepeatedLine& line = found->second;
        if (now - line.written < kRepeatWindow) {
            ++line.dropped;
            return std::nullopt;
        }
        // Taken before the entry is reset on the next line, which would lose the count.
        const std::size_t dropped = line.dropped;
        line = {now, 0};
        if (dropped == 0) return message;
        return message + " (repeated " + std::to_string(dropped) + (dropped == 1 ? " time)" : " times)");
    }
    // Pruning before the insertion keeps the map at 256 entries or fewer.
    if (recentLines.size() >= kTrackedLines) ForgetOldLines(now);
    recentLines.emplace(key, RepeatedLine{now, 0});
    return message;
}

// A forgotten line loses its count of repeats too, and prints as new when it comes again.
void Log::State::ForgetOldLines(std::chrono::steady_clock::time_point now) {
    std::erase_if(recentLines, [now](const auto& entry) { return now - entry.second.written >= kRepeatWindow; });
    // As many distinct lines within one window: their counts are lost rather than the memory.
    if (recentLines.size() >= kTrackedLines) recentLines.clear();
}

// A local static is built at the first call, so logging already works while other static objects
// are being initialised.
Log::State& Log::SharedState() {
    static State state;
    return state;
}

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) { Emit({level, CutToLineLength(message), false}); }

void Log::Progress(LogLevel level, std::string_view message) { Emit({level, CutToLineLength(message), true}); }

void Log::Emit(LogRecord record) {
    const LogLevel level = record.level;
    State& state = SharedState();
    std::vector<LogSink*> sinks;
    {
        std::lock_guard lock(state.mutex);
        // Filtered records never reach ConsoleLine, so they neither open a window nor count as
        // repeats.
        if (state.consoleEnabled && level >= state.consoleLevel && (!record.progress || state.consoleShowsProgress)) {
            if (const auto line = state.ConsoleLine(level, record.message)) {
                // The level name is a string_view, which promises no terminating zero, hence the
                // explicit lengths.
                std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(LogLevelName(level).size()),
                             LogLevelName(level).data(), static_cast<int>(line->size()), line->data());
            }
        }
        // The sinks are called from a copy after the lock is released: the mutex is not recursive,
        // so a sink that logs from its Write would otherwise deadlock.
        sinks = state.sinks;
    }
    for (LogSink* sink : sinks) sink->Write(record);
}

void Log::AddSink(LogSink* sink) {
    std::lock_guard lock(SharedState().mutex);
    SharedState().sinks.push_back(sink);
}

// Removes each registration of the sink; one that was never added changes nothing.
void Log::RemoveSink(LogSink* sink) {
    std::lock_guard lock(SharedState().mutex);
    auto& sinks = SharedState().sinks;
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void Log::SetConsoleLevel(LogLevel minimum) {
    std::lock_guard lock(SharedState().mutex);
    SharedState().consoleLevel = minimum;
}

void Log::SetConsoleEnabled(bool enabled) {
    std::lock_guard lock(SharedState().mutex);
    SharedState().consoleEnabled = enabled;
}

void Log::SetConsoleShowsProgress(bool shows) {
    std::lock_guard lock(SharedState().mutex);
    SharedState().consoleShowsProgress = shows;
}

void Log::SetClock(Clock clock) {
    std::lock_guard lock(SharedState().mutex);
    SharedState().clock = std::move(clock);
    // Times taken from the previous clock cannot be compared with those of the new one.
    SharedState().recentLines.clear();
}

}  // namespace engine

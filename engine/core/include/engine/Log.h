#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogRecord {
    LogLevel level;
    std::string message;
    // A line that tells how the run goes rather than of a problem, whatever its level.
    bool progress = false;
};

// Receives every log line; sinks are called on the thread that logs.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogRecord& record) = 0;
};

// The engine's one log. Lines go to standard error (from the console level up)
// and to every registered sink (all levels).
//
// A message longer than kMaxMessageBytes is cut there (at a character boundary)
// and marked, for the console and the sinks alike. On the console a message
// written again within kRepeatWindow of its last write is only counted; its next
// write after the window ends with " (repeated N times)". Sinks get every line:
// they are there to be counted.
class Log {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    static constexpr std::size_t kMaxMessageBytes = 4096;
    static constexpr std::chrono::steady_clock::duration kRepeatWindow = std::chrono::seconds(1);

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);
    // A progress line the game writes at `level` ("SDKSupervisorDemo" at error level):
    // sinks get it at that level, the console shows it only while it shows progress.
    static void Progress(LogLevel level, std::string_view message);

    // Sinks are borrowed; remove a sink before it dies.
    static void AddSink(LogSink* sink);
    static void RemoveSink(LogSink* sink);

    // Lines below this level are not printed to standard error (sinks still get them).
    static void SetConsoleLevel(LogLevel minimum);
    static void SetConsoleEnabled(bool enabled);
    // Whether progress lines reach the console (from the console level up); on unless turned off.
    static void SetConsoleShowsProgress(bool shows);
    // What times repeated lines; the steady clock unless a test sets its own ({} restores it).
    // Forgets the repeats counted so far.
    static void SetClock(Clock clock);

private:
    static void Emit(LogRecord record);
    struct State;
    // The sinks and the console settings of the run, made on first use (a line may be
    // written while the program starts or ends) and guarded by its own mutex.
    [[nodiscard]] static State& SharedState();
};

[[nodiscard]] std::string_view LogLevelName(LogLevel level);

}  // namespace engine

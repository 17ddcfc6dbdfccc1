#pragma once

#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogRecord {
    LogLevel level;
    std::string message;
};

// Receives every log line; sinks are called on the thread that logs.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogRecord& record) = 0;
};

// The engine's one log. Lines go to standard error (from the console level up)
// and to every registered sink (all levels).
class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Sinks are borrowed; remove a sink before it dies.
    static void AddSink(LogSink* sink);
    static void RemoveSink(LogSink* sink);

    // Lines below this level are not printed to standard error (sinks still get them).
    static void SetConsoleLevel(LogLevel minimum);
    static void SetConsoleEnabled(bool enabled);

private:
    struct State;
    // The sinks and the console settings of the run, made on first use (a line may be
    // written while the program starts or ends) and guarded by its own mutex.
    [[nodiscard]] static State& SharedState();
};

[[nodiscard]] std::string_view LogLevelName(LogLevel level);

}  // namespace engine

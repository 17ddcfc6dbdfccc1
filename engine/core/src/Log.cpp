#include "engine/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {

struct Log::State {
    std::mutex mutex;
    std::vector<LogSink*> sinks;
    LogLevel consoleLevel = LogLevel::Info;
    bool consoleEnabled = true;
};

Log::State& Log::SharedState() {
    static State state;
    return state;
}

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
    State& state = SharedState();
    std::vector<LogSink*> sinks;
    {
        std::lock_guard lock(state.mutex);
        if (state.consoleEnabled && level >= state.consoleLevel) {
            std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(LogLevelName(level).size()),
                         LogLevelName(level).data(), static_cast<int>(message.size()), message.data());
        }
        sinks = state.sinks;
    }
    const LogRecord record{level, std::string(message)};
    for (LogSink* sink : sinks) sink->Write(record);
}

void Log::AddSink(LogSink* sink) {
    std::lock_guard lock(SharedState().mutex);
    SharedState().sinks.push_back(sink);
}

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

}  // namespace engine

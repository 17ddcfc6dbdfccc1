/*
 * Keeps a copy of each log record in memory for as long as the object lives, since it registers
 * itself as a sink on construction and unregisters on destruction. Its own mutex guards the
 * records, because Log calls sinks outside its lock.
 */
#include "engine/LogCapture.h"

#include <algorithm>

namespace engine {

LogCapture::LogCapture() { Log::AddSink(this); }

LogCapture::~LogCapture() { Log::RemoveSink(this); }

void LogCapture::Write(const LogRecord& record) {
    std::lock_guard lock(mutex_);
    records_.push_back(record);
}

std::vector<LogRecord> LogCapture::Records() const {
    std::lock_guard lock(mutex_);
    // Returns a copy, so the caller can walk it while logging goes on.
    return records_;
}

std::size_t LogCapture::Count(LogLevel level, std::string_view text) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count_if(records_.begin(), records_.end(), [&](const LogRecord& r) {
        return r.level == level && r.message.find(text) != std::string::npos;
    }));
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    records_.clear();
}

}  // namespace engine

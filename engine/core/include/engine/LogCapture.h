#pragma once

#include <cstddef>
#include <mutex>
#include <string_view>
#include <vector>

#include "engine/Log.h"

namespace engine {

// Collects the log lines written while it lives; tests read them back.
class LogCapture final : public LogSink {
public:
    LogCapture();
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(const LogRecord& record) override;

    [[nodiscard]] std::vector<LogRecord> Records() const;
    // Lines of that level that contain `text`.
    [[nodiscard]] std::size_t Count(LogLevel level, std::string_view text) const;
    [[nodiscard]] bool Contains(LogLevel level, std::string_view text) const { return Count(level, text) > 0; }
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogRecord> records_;
};

}  // namespace engine

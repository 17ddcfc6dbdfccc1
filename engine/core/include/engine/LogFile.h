#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/Log.h"

namespace engine {

// Keeps every log line of the run, all levels, in a file of the data folder:
// "2026-12-25T03:41:00Z [error] SDKSupervisorDemo". A file that would grow past
// kMaxBytes is moved to "<name>.1" (replacing the older one) and a new one
// begun, so the log never takes more than twice that. Lines are flushed as they
// come, so a crash keeps what led to it. Registers itself as a sink while it lives.
class LogFile final : public LogSink {
public:
    static constexpr std::uintmax_t kMaxBytes = std::uintmax_t{2} << 20;

    // None (with `error`) when the file cannot be opened for appending.
    [[nodiscard]] static std::unique_ptr<LogFile> Open(const std::filesystem::path& file, std::string* error = nullptr);
    ~LogFile() override;
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    void Write(const LogRecord& record) override;

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    // The older file a rotation keeps.
    [[nodiscard]] std::filesystem::path OlderPath() const;

private:
    LogFile(std::filesystem::path path, std::FILE* file, std::uintmax_t size);
    void Rotate();

    std::mutex mutex_;
    std::filesystem::path path_;
    std::FILE* file_;
    std::uintmax_t size_;
};

}  // namespace engine

/*
 * Appends log records to a file as lines stamped with UTC time, and keeps the file bounded by
 * moving it aside when full. Open creates the object and registers it as a sink; from then on Log
 * drives Write, which rotates when needed. The mutex guards the handle and the running size.
 */
#include "engine/LogFile.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <system_error>

namespace engine {
namespace {

std::string UtcTimeText() {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

std::FILE* OpenForAppending(const std::filesystem::path& file) { return std::fopen(file.c_str(), "ab"); }

}  // namespace

std::unique_ptr<LogFile> LogFile::Open(const std::filesystem::path& file, std::string* error) {
    std::error_code ignored;
    // A failure here is ignored because opening the file then fails as well and reports the
    // reason.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
    std::FILE* handle = OpenForAppending(file);
    if (handle == nullptr) {
        if (error != nullptr) *error = std::strerror(errno);
        return nullptr;
    }
    std::error_code sizeError;
    // The file may hold lines from earlier runs, which count towards the limit; an unreadable size
    // counts as 0.
    const std::uintmax_t size = std::filesystem::file_size(file, sizeError);
    std::unique_ptr<LogFile> log(new LogFile(file, handle, sizeError ? 0 : size));
    Log::AddSink(log.get());
    return log;
}

LogFile::LogFile(std::filesystem::path path, std::FILE* file, std::uintmax_t size)
    : path_(std::move(path)), file_(file), size_(size) {}

LogFile::~LogFile() {
    // Unregistered first, so that records logged later do not reach a closed file.
    Log::RemoveSink(this);
    if (file_ != nullptr) std::fclose(file_);
}

std::filesystem::path LogFile::OlderPath() const {
    std::filesystem::path older = path_;
    older += ".1";
    return older;
}

void LogFile::Write(const LogRecord& record) {
    const std::string line =
        UtcTimeText() + " [" + std::string(LogLevelName(record.level)) + "] " + record.message + "\n";
    std::lock_guard lock(mutex_);
    // Checked before writing, so a line is never split between the two files.
    if (size_ + line.size() > kMaxBytes) Rotate();
    if (file_ == nullptr) return;
    if (std::fwrite(line.data(), 1, line.size(), file_) == line.size()) size_ += line.size();
    // Flushed per record, so the last lines are not left in the buffer if the process dies.
    std::fflush(file_);
}

// The caller holds the mutex. On POSIX the rename replaces an earlier ".1", so one older file is
// kept at most.
void LogFile::Rotate() {
    std::fclose(file_);
    std::error_code ignored;
    std::filesystem::rename(path_, OlderPath(), ignored);
    // When the rename failed the old file is begun anew rather than grown without bound.
    file_ = std::fopen(path_.c_str(), ignored ? "wb" : "ab");
    size_ = 0;
}

}  // namespace engine

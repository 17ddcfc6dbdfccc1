#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace testsupport {

// A named pipe (FIFO) that cannot block a reader for ever: while it lives, a
// thread keeps offering the writing side, and each time a reader has opened the
// pipe it writes `text` and closes it, so that the reader gets `text` and an end.
// A reader that should refuse the pipe shows the fault by reading it, not by
// hanging the test.
class NamedPipe {
public:
    explicit NamedPipe(std::filesystem::path path, std::string text = "[]")
        : path_(std::move(path)), text_(std::move(text)) {
        std::filesystem::create_directories(path_.parent_path());
        made_ = ::mkfifo(path_.c_str(), 0600) == 0;
        if (made_) writer_ = std::thread([this] { OfferWritingSide(); });
    }
    ~NamedPipe() {
        stop_ = true;
        if (writer_.joinable()) writer_.join();
    }
    NamedPipe(const NamedPipe&) = delete;
    NamedPipe& operator=(const NamedPipe&) = delete;

    [[nodiscard]] bool made() const { return made_; }

private:
    void OfferWritingSide() {
        while (!stop_) {
            // Without a reader a non-blocking open for writing fails at once.
            const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                continue;
            }
            (void)!::write(fd, text_.data(), text_.size());
            ::close(fd);
        }
    }

    std::filesystem::path path_;
    std::string text_;
    bool made_ = false;
    std::atomic<bool> stop_{false};
    std::thread writer_;
};

}  // namespace testsupport

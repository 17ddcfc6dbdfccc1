#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The whole text of a file, or why it was not read. Every file whose text the
// game reads goes through here. Only regular files are read (a symlink to one is
// fine): a named pipe would block the reader until something writes to it, and
// a device such as /dev/zero never ends. A file above kMaxBytes is refused too.
class TextFile {
public:
    // 32 MiB: the largest shipped file, a cube layout, is about 150 KB.
    static constexpr std::uintmax_t kMaxBytes = std::uintmax_t{32} << 20;

    [[nodiscard]] static TextFile Read(const std::filesystem::path& file);

    // For files that another reader opens itself (pictures, sounds): why `file`
    // is no regular file, in the words of problem(); none when it is one or when
    // nothing is there.
    [[nodiscard]] static std::optional<std::string> KindProblem(const std::filesystem::path& file);

    [[nodiscard]] bool ok() const { return text_.has_value(); }
    [[nodiscard]] bool missing() const { return missing_; }
    // The text; empty when the file was not read.
    [[nodiscard]] const std::string& text() const;
    [[nodiscard]] std::optional<std::string> TakeText() && { return std::move(text_); }
    // What kept the file from being read, worded to follow "the file …":
    // "is missing", "is a named pipe, not a regular file", "is larger than 32 MiB", …
    [[nodiscard]] const std::string& problem() const { return problem_; }

private:
    static TextFile Refused(std::string problem, bool missing = false);

    std::optional<std::string> text_;
    std::string problem_;
    bool missing_ = false;
};

}  // namespace engine

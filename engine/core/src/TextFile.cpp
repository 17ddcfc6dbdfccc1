/*
 * Reads a whole regular file into a string, or gives back a short phrase that says why not. Read
 * checks the path, opens it, checks the open descriptor again, then reads until the end or until
 * kMaxBytes is passed. Refusals go through Refused, which fills problem_ and leaves text_ empty,
 * so the caller finds the outcome in the returned object.
 */
#include "engine/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string KindName(fs::file_type type) {
    switch (type) {
        case fs::file_type::directory:
            return "a folder";
        case fs::file_type::fifo:
            return "a named pipe";
        case fs::file_type::character:
            return "a character device";
        case fs::file_type::block:
            return "a block device";
        case fs::file_type::socket:
            return "a socket";
        default:
            return "not a plain file";
    }
}

// The phrase starts with its verb so that it reads on after a file name, as in: is a folder, not a
// regular file.
std::string NotRegular(fs::file_type type) { return "is " + KindName(type) + ", not a regular file"; }

fs::file_type TypeOf(const struct stat& status) {
    if (S_ISREG(status.st_mode)) return fs::file_type::regular;
    if (S_ISDIR(status.st_mode)) return fs::file_type::directory;
    if (S_ISFIFO(status.st_mode)) return fs::file_type::fifo;
    if (S_ISCHR(status.st_mode)) return fs::file_type::character;
    if (S_ISBLK(status.st_mode)) return fs::file_type::block;
    if (S_ISSOCK(status.st_mode)) return fs::file_type::socket;
    return fs::file_type::unknown;
}

std::string TooLarge() { return "is larger than " + std::to_string(TextFile::kMaxBytes >> 20) + " MiB"; }

std::string CannotRead(int error) { return "cannot be read (" + std::system_category().message(error) + ")"; }

// Closes the descriptor when the read ends, however it ends.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same number twice, and the second close could hit a descriptor opened
    // in between.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    [[nodiscard]] int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

std::optional<std::string> TextFile::KindProblem(const fs::path& file) {
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    // A path that does not exist counts as no problem here, unlike in Read.
    if (!fs::exists(status) || fs::is_regular_file(status)) return std::nullopt;
    return NotRegular(status.type());
}

const std::string& TextFile::text() const {
    static const std::string kNone;
    return text_ ? *text_ : kNone;
}

TextFile TextFile::Refused(std::string problem, bool missing) {
    TextFile refused;
    refused.problem_ = std::move(problem);
    refused.missing_ = missing;
    return refused;
}

TextFile TextFile::Read(const fs::path& file) {
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    if (!fs::exists(status)) return Refused("is missing", true);
    // Looked at before opening: opening some devices already does something.
    if (!fs::is_regular_file(status)) return Refused(NotRegular(status.type()));
    // Non-blocking, in case the file was swapped for a named pipe since.
    const Descriptor in(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    // The file can vanish between the status call and the open, so ENOENT gets the same answer as
    // the first check.
    if (in.get() < 0) return errno == ENOENT ? Refused("is missing", true) : Refused(CannotRead(errno));
    struct stat opened {};
    // The path may name something else by now; fstat asks about what is really open.
    if (::fstat(in.get(), &opened) != 0) return Refused(CannotRead(errno));
    if (TypeOf(opened) != fs::file_type::regular) return Refused(NotRegular(TypeOf(opened)));
    if (static_cast<std::uintmax_t>(opened.st_size) > kMaxBytes) return Refused(TooLarge());
    // One byte more than the size finds the end in one pass; a file that grows while it is read grows the text.
    std::string text(static_cast<std::size_t>(opened.st_size) + 1, '\0');
    std::size_t length = 0;
    for (;;) {
        // length is at most kMaxBytes here, so a full buffer grows by at least one byte and read
        // is not asked for zero bytes, which would look like the end. For a 10 byte file the
        // buffer is 11: once 10 bytes are in, the next read asks for 1 and gets 0. The cap of
        // kMaxBytes + 1 leaves room to notice a file that is too long.
        if (length == text.size()) text.resize(std::min<std::size_t>(text.size() * 2, kMaxBytes + 1));
        const ssize_t got = ::read(in.get(), text.data() + length, text.size() - length);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return Refused(CannotRead(errno));
        if (got == 0) break;
        length += static_cast<std::size_t>(got);
        if (length > kMaxBytes) return Refused(TooLarge());
    }
    text.resize(length);
    TextFile read;
    read.text_ = std::move(text);
    return read;
}

}  // namespace engine

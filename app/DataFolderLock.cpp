/*
 * Holds a data folder by keeping a locked file open in it: Take opens and locks the file, and the
 * object it returns owns the descriptor until its destructor closes it.
 */
#include "app/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

std::unique_ptr<DataFolderLock> DataFolderLock::Take(const std::filesystem::path& folder, std::string& error) {
    std::error_code made;
    // A failure here is not reported itself; the open below then fails and gives the reason.
    std::filesystem::create_directories(folder, made);
    const std::filesystem::path file = folder / kFileName;
    const int descriptor = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        error = "the data folder \"" + folder.string() + "\" cannot be used (" + std::strerror(errno) + ")";
        return nullptr;
    }
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        // Kept before close, which may change errno.
        const int reason = errno;
        close(descriptor);
        error = reason == EWOULDBLOCK
                    ? "the data folder \"" + folder.string() + "\" is in use by another giftcarver"
                    : "the data folder \"" + folder.string() + "\" cannot be locked (" + std::strerror(reason) + ")";
        return nullptr;
    }
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(descriptor));
}

DataFolderLock::~DataFolderLock() { close(descriptor_); }

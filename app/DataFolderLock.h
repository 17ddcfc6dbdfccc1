#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

// An exclusive hold on a data folder for one running game: two games on the
// same saves would each write over the other's progress. The hold is a flock
// on a file in the folder, so the system lets it go with the process, even one
// that was killed.
class DataFolderLock {
public:
    static constexpr std::string_view kFileName = "giftcarver.lock";

    // Creates the folder and the lock file as needed and takes the hold; none,
    // with the reason in `error`, when another process holds it or the file
    // cannot be made.
    [[nodiscard]] static std::unique_ptr<DataFolderLock> Take(const std::filesystem::path& folder, std::string& error);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    explicit DataFolderLock(int descriptor) : descriptor_(descriptor) {}

    int descriptor_;
};

#pragma once

#include <string>

namespace engine {

// A folder whose files outlive the program. On the desktop every folder does,
// and these calls do nothing. In the browser the folder is a mount kept in the
// page's IndexedDB: its stored files are copied in once when it is mounted and
// copied out again after each change, so that a reload finds them.
class PersistentFolder {
public:
    // Mounts `path` (made as needed) and starts copying its stored files in.
    static void Mount(const std::string& path);
    // The files of the mounted folder are in place (at once on the desktop).
    [[nodiscard]] static bool Ready();
    // Copies the changed files out, without waiting; a request while a copy is
    // running is served by one more copy when it ends.
    static void Flush();
};

}  // namespace engine

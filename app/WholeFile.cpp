/*
 * Replaces a file through a sibling with .partial appended, so only the final rename touches the
 * target.
 */
#include "app/WholeFile.h"

#include <fstream>
#include <system_error>

bool WholeFile::Write(const std::filesystem::path& file, std::string_view text) {
    std::filesystem::path partial = file;
    partial += ".partial";
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes buffered text, so a late write error still shows in the stream's state
    // below.
    out.close();
    std::error_code renamed;
    if (out) std::filesystem::rename(partial, file, renamed);
    if (!out || renamed) {
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        return false;
    }
    return true;
}

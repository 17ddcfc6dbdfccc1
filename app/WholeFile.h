#pragma once

#include <filesystem>
#include <string_view>

// Files the tools write are written whole or not at all.
class WholeFile {
public:
    // Writes `text` to "<file>.partial" and renames it over `file`; a write that
    // fails half-way (a full disk) leaves the old file as it was. False then.
    static bool Write(const std::filesystem::path& file, std::string_view text);
};

/*
 * Finds and reads content files below one root folder shared by the whole program. Callers pass
 * paths relative to the root without an extension; FindTextAsset checks them and picks the file,
 * and LoadText reads it. FindContentNextToProgram only returns a folder, which takes effect once
 * it is given to SetRoot.
 */
#include "engine/Resources.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {
namespace {

std::filesystem::path& RootStorage() {
    static std::filesystem::path root = "content";
    return root;
}

// Refuses any ".." part, even one that would stay inside, such as "a/../b".
bool IsInsideRoot(const std::filesystem::path& relative) {
    if (relative.empty() || relative.is_absolute() || relative.has_root_name()) return false;
    for (const auto& part : relative) {
        if (part == "..") return false;
    }
    return true;
}

}  // namespace

void Resources::SetRoot(std::filesystem::path root) { RootStorage() = std::move(root); }

const std::filesystem::path& Resources::Root() { return RootStorage(); }

std::optional<std::filesystem::path> Resources::FindTextAsset(std::string_view resourcePath) {
    const std::filesystem::path relative{std::string(resourcePath)};
    if (!IsInsideRoot(relative)) return std::nullopt;
    // The order matters: with both files present, the .json one wins.
    for (const char* extension : {".json", ".txt"}) {
        std::filesystem::path file = Root() / relative;
        // Appends instead of replacing an extension, so "v1.2" becomes "v1.2.json".
        file += extension;
        std::error_code error;
        if (std::filesystem::is_regular_file(file, error)) return file;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view resourcePath) {
    const auto file = FindTextAsset(resourcePath);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::optional<std::filesystem::path> Resources::FindContentNextToProgram(const std::filesystem::path& programPath) {
    std::error_code error;
    std::filesystem::path folder = std::filesystem::weakly_canonical(programPath, error).parent_path();
    // Looks in the program's folder and up to three folders above it.
    for (int depth = 0; depth < 4 && !folder.empty(); ++depth) {
        const auto candidate = folder / "content";
        if (std::filesystem::is_directory(candidate / "Configs", error)) return candidate;
        // A file system root is its own parent, so the climb ends there.
        if (folder == folder.parent_path()) break;
        folder = folder.parent_path();
    }
    return std::nullopt;
}

}  // namespace engine

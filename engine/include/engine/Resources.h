#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Resource paths are relative to the content folder and carry no extension:
// the text asset "Configs/Config" is the file <root>/Configs/Config.json
// (or .txt). The root is the one process-wide resource setting.
class Resources {
public:
    static void SetRoot(std::filesystem::path root);
    [[nodiscard]] static const std::filesystem::path& Root();

    // The file a text asset path resolves to, or none when no such file exists
    // under the root. Paths that climb out of the root ("..", absolute) give none.
    [[nodiscard]] static std::optional<std::filesystem::path> FindTextAsset(std::string_view resourcePath);
    // The text of a text asset; none when the resource does not exist.
    [[nodiscard]] static std::optional<std::string> LoadText(std::string_view resourcePath);

    // content/ next to the program, or in a folder above it (a build tree);
    // none when there is no such folder.
    [[nodiscard]] static std::optional<std::filesystem::path> FindContentNextToProgram(const std::filesystem::path& programPath);
};

}  // namespace engine

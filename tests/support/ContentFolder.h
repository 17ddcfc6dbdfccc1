#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/JsonValue.h"
#include "engine/Resources.h"
#include "support/TempFolder.h"

namespace testsupport {

// A fresh content root for the resources while it lives; the previous root
// (and empty caches) come back when it goes.
class ContentFolder {
public:
    ContentFolder() : previousRoot_(engine::Resources::Root()) { engine::Resources::SetRoot(Root()); }
    ~ContentFolder() { engine::Resources::SetRoot(previousRoot_); }
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& Root() const { return folder_.Path(); }

    // Writes a file below the root; `file` carries its extension ("Prefabs/ticket.json").
    void Write(std::string_view file, std::string_view text) const {
        const auto path = Root() / std::filesystem::path(std::string(file));
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    void WriteJson(std::string_view file, const engine::Json& json) const { Write(file, json.dump(2)); }

private:
    TempFolder folder_;
    std::filesystem::path previousRoot_;
};

}  // namespace testsupport

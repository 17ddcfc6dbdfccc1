#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

// A content file as the checks read it: its JSON document, or what is wrong with it.
class ContentJsonFile {
public:
    using Json = nlohmann::ordered_json;

    [[nodiscard]] static ContentJsonFile Read(const std::filesystem::path& file);

    [[nodiscard]] bool missing() const { return missing_; }
    // Whether the text was read (it may still be no JSON).
    [[nodiscard]] bool readable() const { return readable_; }
    // The document; none when the file is missing, unreadable, no JSON or nests too deep.
    [[nodiscard]] const std::optional<Json>& json() const& { return json_; }
    [[nodiscard]] std::optional<Json> json() && { return std::move(json_); }
    // What is wrong, worded to follow "the file ": "is missing", "is a named pipe, not a regular
    // file", "is not valid JSON", …; empty when the document was read.
    [[nodiscard]] const std::string& problem() const { return problem_; }

private:
    std::optional<Json> json_;
    std::string problem_;
    bool missing_ = false;
    bool readable_ = false;
};

#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/JsonValue.h"

namespace engine {

// The deepest nesting a JSON input may have. Deeper texts are refused while they
// are parsed, before a tree that deep exists: copying or freeing one recurses once
// a level, and a hostile save or table of 100,000 levels would overflow the stack.
inline constexpr int kMaxJsonDepth = 64;

// Every JSON text the game reads (tables, scenes, clips, saves, messages) goes
// through these. None when `text` is not one JSON document or nests deeper than
// kMaxJsonDepth; `problem` (when given) then says which, in words for a log line.
[[nodiscard]] std::optional<Json> ParseJson(std::string_view text, std::string* problem = nullptr);
// The same for the unordered document kind.
[[nodiscard]] std::optional<nlohmann::json> ParsePlainJson(std::string_view text, std::string* problem = nullptr);

}  // namespace engine

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Standard Base64 (RFC 4648 alphabet, with padding) of the bytes of `bytes`.
[[nodiscard]] std::string Base64Encode(std::string_view bytes);
// The bytes back; none when `text` is not standard padded Base64 (a stray
// character, a wrong length, bits after the last byte). `problem` then says why.
[[nodiscard]] std::optional<std::string> Base64Decode(std::string_view text, std::string* problem = nullptr);

}  // namespace engine

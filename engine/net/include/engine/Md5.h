#pragma once

#include <string>
#include <string_view>

namespace engine {

// The MD5 digest of the bytes of `text` as 32 upper-case hexadecimal digits, two per byte in byte order.
[[nodiscard]] std::string Md5UpperHex(std::string_view text);

}  // namespace engine

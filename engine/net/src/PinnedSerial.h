#pragma once

#include <openssl/x509.h>

#include <string_view>

namespace engine {

// Whether the certificate's serial number is `pinned` (hexadecimal digits, letter
// case and leading zeros aside). An empty pin matches nothing.
[[nodiscard]] bool SerialMatches(X509* certificate, std::string_view pinned);

}  // namespace engine
